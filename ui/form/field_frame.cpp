#include "ui/form/field_frame.h"

#include "ui/form/field_dictionary.h"
#include "ui/look.h"
#include "ui/wrapped_text_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace kc::ui {

namespace {

constexpr int kControlWidth = 420;
constexpr int kTextWidth = 520;

// A word-wrapped text no wider than its maximum width. Layouts ask for the height at the width of the
// whole column, which would give a long text too few lines; this answers for the width it will really get.
class WrappedLabel : public WrappedTextLabel {
public:
    explicit WrappedLabel(QWidget* parent) : WrappedTextLabel(parent) { setMaximumWidth(kTextWidth); }
    int heightForWidth(int width) const override {
        return WrappedTextLabel::heightForWidth(std::min(width, maximumWidth()));
    }
};

// A coloured box with rounded corners, 6 px below what precedes it; the gap is part of the widget so that a
// hidden box leaves no space behind.
class NoteLabel : public WrappedLabel {
public:
    NoteLabel(const QString& objectName, const QString& role, QColor look::Colors::*fill, QWidget* parent)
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
            painter.setBrush(look::colors().*fill_);
            painter.drawRoundedRect(QRectF(rect().adjusted(0, kGap, 0, 0)), 7, 7);
        }
        WrappedLabel::paintEvent(event);
    }

private:
    static constexpr int kGap = 6;
    QColor look::Colors::*fill_; // taken at each paint, as the look may change
};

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

FieldFrame::FieldFrame(const QString& key, const FieldInfo& info, const ControlMaker& makeControl,
                       QWidget* parent)
    : QFrame(parent) {
    setObjectName(key + QStringLiteral("Frame"));
    setProperty("role", QStringLiteral("field"));

    auto* label = new QLabel(info.label, this);
    label->setObjectName(key + QStringLiteral("Label"));
    label->setProperty("role", QStringLiteral("fieldLabel"));

    helpButton_ = new QPushButton(QStringLiteral("?"), this);
    helpButton_->setObjectName(key + QStringLiteral("HelpButton"));
    helpButton_->setProperty("role", QStringLiteral("help"));
    helpButton_->setAccessibleName(tr("Help for %1").arg(info.label));
    helpButton_->setCheckable(true);
    helpButton_->setFixedSize(look::fontPx(20), look::fontPx(20));
    helpButton_->setCursor(Qt::PointingHandCursor);

    auto* labelRow = new QHBoxLayout;
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(6);
    labelRow->addWidget(label);
    labelRow->addWidget(helpButton_);
    labelRow->addStretch(1);

    control_ = makeControl(this);
    label->setBuddy(control_);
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

    key_ = key;
    longHelpText_ = info.longHelp;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(labelRow);
    layout->addSpacing(4);
    layout->addWidget(control_);
    layout->addSpacing(4);
    layout->addWidget(shortHelp);

    connect(helpButton_, &QPushButton::toggled, this, [this](bool shown) {
        showNote(Note::LongHelp, shown ? std::optional(longHelpText_) : std::nullopt);
    });
}

void FieldFrame::showNote(Note which, const std::optional<QString>& text) {
    const auto index = static_cast<std::size_t>(which);
    QLabel* label = notes_[index];
    if (!text) {
        if (label)
            label->hide();
        return;
    }
    if (!label) {
        static constexpr const char* kNames[] = {"LongHelp", "Reason", "Info", "Error"};
        static constexpr const char* kRoles[] = {"longHelp", "reason", "info", "error"};
        static constexpr QColor look::Colors::*kFills[] = {
            &look::Colors::helpFill, &look::Colors::warningFill, &look::Colors::warningFill,
            &look::Colors::dangerFill};
        label = new NoteLabel(key_ + QLatin1String(kNames[index]), QLatin1String(kRoles[index]),
                              kFills[index], this);
        // In the order of the notes below the short help, on the screen and for assistive technology.
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        int position = layout->count();
        for (std::size_t later = index + 1; later < notes_.size(); ++later) {
            if (QLabel* next = notes_[later]) {
                position = layout->indexOf(next);
                label->stackUnder(next);
                break;
            }
        }
        layout->insertWidget(position, label);
        notes_[index] = label;
    }
    if (label->text() != *text)
        label->setText(*text);
    label->show();
}

bool FieldFrame::isLongHelpShown() const {
    return helpButton_->isChecked();
}

void FieldFrame::setState(const State& state) {
    control_->setEnabled(state.enabled);
    showNote(Note::Reason, state.enabled ? std::nullopt : state.reason);
    showNote(Note::Info, state.enabled ? state.info : std::nullopt);
    showNote(Note::Error, state.error);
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
