#include "ui/form/field_frame.h"

#include "ui/form/field_dictionary.h"
#include "ui/look.h"
#include "ui/text_catalog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace kc::ui {

namespace {

constexpr int kControlWidth = 420;
constexpr int kTextWidth = 520;

// A word-wrapped text no wider than its maximum width. Layouts ask for the height at the width of the
// whole column, which would give a long text too few lines; this answers for the width it will really get.
class WrappedLabel : public QLabel {
public:
    explicit WrappedLabel(QWidget* parent) : QLabel(parent) {
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setMaximumWidth(kTextWidth);
    }
    int heightForWidth(int width) const override {
        // Layouts ask the same question many times while the form is built and resized, and QLabel lays the
        // text out anew for every answer; remember the last answers for this text and font.
        width = std::min(width, maximumWidth());
        if (text() != cachedText_ || font() != cachedFont_) {
            cachedText_ = text();
            cachedFont_ = font();
            cachedHeights_.clear();
        }
        for (const auto& [cachedWidth, height] : cachedHeights_)
            if (cachedWidth == width)
                return height;
        const int height = QLabel::heightForWidth(width);
        if (cachedHeights_.size() == kCachedWidths)
            cachedHeights_.erase(cachedHeights_.begin());
        cachedHeights_.emplace_back(width, height);
        return height;
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::ContentsRectChange)
            cachedHeights_.clear();
        QLabel::changeEvent(event);
    }

private:
    static constexpr std::size_t kCachedWidths = 4;
    mutable QString cachedText_;
    mutable QFont cachedFont_;
    mutable std::vector<std::pair<int, int>> cachedHeights_;
};

// A coloured box with rounded corners, 6 px below what precedes it; the gap is part of the widget so that a
// hidden box leaves no space behind.
class NoteLabel : public WrappedLabel {
public:
    NoteLabel(const QString& objectName, const QString& role, const QColor& fill, QWidget* parent)
        : WrappedLabel(parent), fill_(fill) {
        setObjectName(objectName);
        setProperty("role", role);
        setProperty("noteText", true);
        setContentsMargins(10, kGap + 8, 10, 8);
        hide();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill_);
            painter.drawRoundedRect(QRectF(rect().adjusted(0, kGap, 0, 0)), 7, 7);
        }
        QLabel::paintEvent(event);
    }

private:
    static constexpr int kGap = 6;
    QColor fill_;
};

void showNote(QLabel* label, const std::optional<QString>& text) {
    if (text) {
        if (label->text() != *text)
            label->setText(*text);
        label->show();
    } else {
        label->hide();
    }
}

// Style sheet rules keyed on a dynamic property only apply after the widget is polished again.
void setInvalid(QWidget* widget, bool invalid) {
    if (widget->property("invalid").toBool() == invalid)
        return;
    widget->setProperty("invalid", invalid);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setProperty("invalid", invalid);
        child->style()->unpolish(child);
        child->style()->polish(child);
    }
}

} // namespace

FieldFrame::FieldFrame(const QString& key, const FieldInfo& info, const TextCatalog& catalog,
                       QWidget* control, QWidget* parent)
    : QFrame(parent), control_(control) {
    setObjectName(key + QStringLiteral("Frame"));
    setProperty("role", QStringLiteral("field"));

    auto* label = new QLabel(info.label, this);
    label->setObjectName(key + QStringLiteral("Label"));
    label->setProperty("role", QStringLiteral("fieldLabel"));
    label->setBuddy(control);

    helpButton_ = new QPushButton(catalog.helpButton, this);
    helpButton_->setObjectName(key + QStringLiteral("HelpButton"));
    helpButton_->setProperty("role", QStringLiteral("help"));
    helpButton_->setAccessibleName(catalog.helpFor.arg(info.label));
    helpButton_->setCheckable(true);
    helpButton_->setFixedSize(20, 20);
    helpButton_->setCursor(Qt::PointingHandCursor);

    auto* labelRow = new QHBoxLayout;
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(6);
    labelRow->addWidget(label);
    labelRow->addWidget(helpButton_);
    labelRow->addStretch(1);

    control_->setParent(this);
    control_->setAccessibleName(control_->accessibleName().isEmpty() ? info.label
                                                                     : control_->accessibleName());
    control_->setMaximumWidth(kControlWidth);
    control_->setSizePolicy(QSizePolicy::Expanding, control_->sizePolicy().verticalPolicy());
    look::dimWhileDisabled(control_, look::kFieldDisabledOpacity);
    shortHelp_ = info.shortHelp;

    auto* shortHelp = new WrappedLabel(this);
    shortHelp->setText(info.shortHelp);
    shortHelp->setObjectName(key + QStringLiteral("ShortHelp"));
    shortHelp->setProperty("role", QStringLiteral("shortHelp"));

    longHelp_ = new NoteLabel(key + QStringLiteral("LongHelp"), QStringLiteral("longHelp"),
                              look::qColor(look::kHelpFill), this);
    longHelp_->setText(info.longHelp);
    reason_ = new NoteLabel(key + QStringLiteral("Reason"), QStringLiteral("reason"),
                            look::qColor(look::kWarningFill), this);
    info_ = new NoteLabel(key + QStringLiteral("Info"), QStringLiteral("info"),
                          look::qColor(look::kWarningFill), this);
    error_ = new NoteLabel(key + QStringLiteral("Error"), QStringLiteral("error"),
                           look::qColor(look::kDangerFill), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(labelRow);
    layout->addSpacing(4);
    layout->addWidget(control_);
    layout->addSpacing(4);
    layout->addWidget(shortHelp);
    for (QLabel* note : {longHelp_, reason_, info_, error_})
        layout->addWidget(note);

    connect(helpButton_, &QPushButton::toggled, longHelp_, &QWidget::setVisible);
}

bool FieldFrame::isLongHelpShown() const {
    return helpButton_->isChecked();
}

void FieldFrame::setState(const State& state) {
    control_->setEnabled(state.enabled);
    showNote(reason_, state.enabled ? std::nullopt : state.reason);
    showNote(info_, state.enabled ? state.info : std::nullopt);
    showNote(error_, state.error);
    setInvalid(control_, state.error.has_value());
    // Assistive technology hears why the field is wrong or greyed out along with its name, else its short
    // help; on the control that takes the focus, also inside the speed mask's row.
    const std::optional<QString>& note =
        state.error ? state.error : (state.enabled ? state.info : state.reason);
    QList<QWidget*> targets{control_};
    for (QWidget* child : control_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->focusPolicy() & Qt::TabFocus)
            targets << child;
    for (QWidget* target : targets)
        target->setAccessibleDescription(note.value_or(shortHelp_));
}

} // namespace kc::ui
