/*
 * Builds the three overlay dialogs around a written configuration: the next steps after a write,
 * the text of INFO.TXT and the steps to apply settings. Each constructor creates its widgets
 * without words and then calls showTexts, which fills in the translated ones. The dialogs do not
 * close themselves: their buttons only emit signals, and the owner decides what follows. The two
 * dialogs with numbered steps share showSteps, which rebuilds a list only when its wording
 * changed.
 */
#include "ui/device/info_dialogs.h"

#include <QFontDatabase>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kc::ui {

namespace {

// Puts `steps` in place of the list `list` shows, unless it shows them already.
void showSteps(OverlayDialog& dialog, QWidget*& list, QStringList& shown, const QStringList& steps) {
    // Both tests are needed: before the first call there is no list, whatever `shown` holds.
    if (list && shown == steps)
        return;
    if (list) {
        dialog.bodyLayout()->removeWidget(list);
        // Deleted at once and not later, so the old list is gone before the new one joins the
        // panel. `list` is a reference to the dialog's member, which the next assignment points at
        // the new widget.
        delete list;
    }
    list = dialog.addNumberedList(steps);
    // Screen readers read the panel's children in order: the steps come before the buttons.
    if (auto* firstButton = dialog.panel()->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        list->stackUnder(firstButton);
    shown = steps;
}

} // namespace

WriteSuccessDialog::WriteSuccessDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("writeSuccessDialog"));
    lead_ = addLeadLine(QString());
    // Unplugging comes first among the steps, and ejecting makes it safe: the recommended action.
    eject_ = addButton(QString(), ButtonStyle::Primary);
    eject_->setObjectName(QStringLiteral("successEjectButton"));
    close_ = addButton(QString(), ButtonStyle::Secondary);
    close_->setObjectName(QStringLiteral("successCloseButton"));
    connect(eject_, &QPushButton::clicked, this, &WriteSuccessDialog::ejectRequested);
    connect(close_, &QPushButton::clicked, this, &WriteSuccessDialog::closeRequested);
    // Comes last because showTexts writes to the lead line and both buttons, and showSteps needs a
    // button in the panel to place the list before.
    showTexts();
}

// With the name "Barn 2" the title reads "Configuration written to Barn 2"; with none it ends
// after "written". The name is kept so that showTexts can build the same title again.
void WriteSuccessDialog::setLoggerName(const std::optional<QString>& name) {
    loggerName_ = name;
    setTitle(loggerName_ ? tr("Configuration written to %1").arg(*loggerName_) : tr("Configuration written"));
}

void WriteSuccessDialog::showTexts() {
    setTitle(loggerName_ ? tr("Configuration written to %1").arg(*loggerName_) : tr("Configuration written"));
    lead_->setText(tr("Next steps (required order):"));
    showSteps(*this, list_, steps_,
              {
                  tr("Unplug USB \u2014 do not power on while the drive is still connected to the computer."),
                  tr("Long-press the power button on the device."),
                  tr("Blue LED blinks 3\u00d7 = success; red = rejected."),
                  tr("On success the device deletes CONFIG.TXT and creates INFO.TXT."),
              });
    eject_->setText(tr("Eject Q-4800"));
    close_->setText(tr("Close"));
}

void WriteSuccessDialog::setEjectEnabled(bool enabled) {
    eject_->setEnabled(enabled);
}

InfoTextDialog::InfoTextDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("infoTextDialog"));
    text_ = new QPlainTextEdit(panel());
    text_->setObjectName(QStringLiteral("infoText"));
    text_->setReadOnly(true);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A longer text scrolls inside the field instead of stretching the dialog.
    text_->setMaximumHeight(240);
    bodyLayout()->addWidget(text_);
    close_ = addButton(QString(), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("infoCloseButton"));
    connect(close_, &QPushButton::clicked, this, &InfoTextDialog::closeRequested);
    showTexts();
}

void InfoTextDialog::showTexts() {
    setTitle(tr("INFO.TXT on Q-4800"));
    text_->setAccessibleName(tr("INFO.TXT on Q-4800"));
    close_->setText(tr("Close"));
}

void InfoTextDialog::setText(const QString& text) {
    // The owner passes the text again at each change of the dialog state while a drive has one.
    // Setting an equal text would throw away the reader's selection and scroll position.
    if (text_->toPlainText() != text)
        text_->setPlainText(text);
}

HowToApplyDialog::HowToApplyDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("howToApplyDialog"));
    // About is the first button added, so showSteps puts the list before it in the reading order.
    about_ = addButton(QString(), ButtonStyle::Secondary);
    about_->setObjectName(QStringLiteral("aboutButton"));
    connect(about_, &QPushButton::clicked, this, &HowToApplyDialog::aboutRequested);
    close_ = addButton(QString(), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("howToApplyCloseButton"));
    connect(close_, &QPushButton::clicked, this, &HowToApplyDialog::closeRequested);
    showTexts();
}

void HowToApplyDialog::showTexts() {
    setTitle(tr("How to apply"));
    about_->setText(tr("About"));
    close_->setText(tr("Close"));
    showSteps(*this, list_, steps_,
              {
                  tr("Plug in Q-4800 so it mounts as a drive with volume label Q-4800."),
                  tr("Edit settings and click Write CONFIG.TXT to Q-4800."),
                  tr("Unplug USB (required)."),
                  tr("Long-press power. Blue LED \u00d7"
                     "3 = success; red = rejected."),
              });
}

} // namespace kc::ui
