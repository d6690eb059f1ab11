/*
 * Builds one form field around a control supplied by the caller: label and help button on top, the
 * control, a short help line, then four notes that start hidden. The constructor creates all the
 * widgets once; afterwards setState only switches their visibility, text and styling. The long
 * help is separate from that state and follows the checkable help button alone. Object names come
 * from the field key, so key "port" gives "portFrame", "portLabel" and "portHelpButton".
 */
#include "field_frame.h"

#include "field_dictionary.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kc::ui {

namespace {

constexpr double kDisabledOpacity = 0.55;
constexpr int kControlWidth = 420;
constexpr int kTextWidth = 520;

QLabel* makeNote(const QString& objectName, const QString& role, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setProperty("role", role);
    label->setWordWrap(true);
    label->setMaximumWidth(kTextWidth);
    label->setTextFormat(Qt::PlainText);
    // An explicit hide keeps the note hidden when the parent frame is shown later; showNote or the
    // help button has to show it.
    label->hide();
    return label;
}

// No value hides the label and leaves its old text in place. A value that is present but empty
// still shows the label.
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
    // An unset property reads as false, so clearing a control that was never invalid returns here
    // without the cost of polishing.
    if (widget->property("invalid").toBool() == invalid)
        return;
    widget->setProperty("invalid", invalid);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    // Direct children get the same flag, so that rules for the inner widgets of a composite
    // control match too; deeper descendants are not touched.
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setProperty("invalid", invalid);
        child->style()->unpolish(child);
        child->style()->polish(child);
    }
}

} // namespace

FieldFrame::FieldFrame(const QString& key, const FieldInfo& info, QWidget* control, QWidget* parent)
    : QFrame(parent), control_(control) {
    setObjectName(key + QStringLiteral("Frame"));
    setProperty("role", QStringLiteral("field"));

    auto* label = new QLabel(info.label, this);
    label->setObjectName(key + QStringLiteral("Label"));
    label->setProperty("role", QStringLiteral("fieldLabel"));
    label->setBuddy(control);

    helpButton_ = new QPushButton(QStringLiteral("?"), this);
    helpButton_->setObjectName(key + QStringLiteral("HelpButton"));
    helpButton_->setProperty("role", QStringLiteral("help"));
    helpButton_->setAccessibleName(QStringLiteral("Help for %1").arg(info.label));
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
    // A name the control already carries wins over the field label.
    control_->setAccessibleName(control_->accessibleName().isEmpty() ? info.label
                                                                     : control_->accessibleName());
    control_->setMaximumWidth(kControlWidth);
    control_->setSizePolicy(QSizePolicy::Expanding, control_->sizePolicy().verticalPolicy());
    // The effect is installed once and then only switched on and off. While it is off, the control
    // is drawn at full opacity.
    dimmed_ = new QGraphicsOpacityEffect(control_);
    dimmed_->setOpacity(kDisabledOpacity);
    dimmed_->setEnabled(false);
    control_->setGraphicsEffect(dimmed_);

    auto* shortHelp = new QLabel(info.l1, this);
    shortHelp->setObjectName(key + QStringLiteral("ShortHelp"));
    shortHelp->setProperty("role", QStringLiteral("shortHelp"));
    shortHelp->setWordWrap(true);
    shortHelp->setMaximumWidth(kTextWidth);
    shortHelp->setTextFormat(Qt::PlainText);

    longHelp_ = makeNote(key + QStringLiteral("LongHelp"), QStringLiteral("longHelp"), this);
    longHelp_->setText(info.l3);
    reason_ = makeNote(key + QStringLiteral("Reason"), QStringLiteral("reason"), this);
    info_ = makeNote(key + QStringLiteral("Info"), QStringLiteral("info"), this);
    error_ = makeNote(key + QStringLiteral("Error"), QStringLiteral("error"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(labelRow);
    layout->addSpacing(4);
    layout->addWidget(control_);
    layout->addSpacing(4);
    layout->addWidget(shortHelp);
    // Each box carries its 6 px gap as a style-sheet margin, so a hidden box leaves no space behind.
    for (QLabel* note : {longHelp_, reason_, info_, error_})
        layout->addWidget(note);

    connect(helpButton_, &QPushButton::toggled, longHelp_, &QWidget::setVisible);
}

// Reads the button, not the label's visibility, which would be false whenever the frame itself is
// not on screen.
bool FieldFrame::isLongHelpShown() const {
    return helpButton_->isChecked();
}

// Reason and info exclude each other: the reason appears only on a disabled field, the info only
// on an enabled one. The error ignores the enabled flag, so a disabled field can still be marked
// invalid.
void FieldFrame::setState(const State& state) {
    control_->setEnabled(state.enabled);
    dimmed_->setEnabled(!state.enabled);
    showNote(reason_, state.enabled ? std::nullopt : state.reason);
    showNote(info_, state.enabled ? state.info : std::nullopt);
    showNote(error_, state.error);
    setInvalid(control_, state.error.has_value());
}

} // namespace kc::ui
