#include "ui/device/info_dialogs.h"

#include <QFontDatabase>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kc::ui {

namespace {

// Puts `steps` in place of the list `list` shows, unless it shows them already.
void showSteps(OverlayDialog& dialog, QWidget*& list, QStringList& shown, const QStringList& steps) {
    if (list && shown == steps)
        return;
    if (list) {
        dialog.bodyLayout()->removeWidget(list);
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
    setTexts(buildCatalog(HostOs::Other));
}

void WriteSuccessDialog::setLoggerName(const std::optional<QString>& name) {
    loggerName_ = name;
    setTitle(loggerName_ ? catalog_.loggers.writtenTo.arg(*loggerName_) : catalog_.successTitle);
}

void WriteSuccessDialog::setTexts(const TextCatalog& catalog) {
    catalog_ = catalog;
    setTitle(loggerName_ ? catalog.loggers.writtenTo.arg(*loggerName_) : catalog.successTitle);
    lead_->setText(catalog.nextSteps);
    showSteps(*this, list_, steps_, catalog.writeNextSteps);
    eject_->setText(catalog.ejectDevice);
    close_->setText(catalog.close);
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
    text_->setMaximumHeight(240);
    bodyLayout()->addWidget(text_);
    close_ = addButton(QString(), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("infoCloseButton"));
    connect(close_, &QPushButton::clicked, this, &InfoTextDialog::closeRequested);
    setTexts(buildCatalog(HostOs::Other));
}

void InfoTextDialog::setTexts(const TextCatalog& catalog) {
    setTitle(catalog.infoTitle);
    text_->setAccessibleName(catalog.infoTitle);
    close_->setText(catalog.close);
}

void InfoTextDialog::setText(const QString& text) {
    if (text_->toPlainText() != text)
        text_->setPlainText(text);
}

HowToApplyDialog::HowToApplyDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("howToApplyDialog"));
    about_ = addButton(QString(), ButtonStyle::Secondary);
    about_->setObjectName(QStringLiteral("aboutButton"));
    connect(about_, &QPushButton::clicked, this, &HowToApplyDialog::aboutRequested);
    close_ = addButton(QString(), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("howToApplyCloseButton"));
    connect(close_, &QPushButton::clicked, this, &HowToApplyDialog::closeRequested);
    setTexts(buildCatalog(HostOs::Other));
}

void HowToApplyDialog::setTexts(const TextCatalog& catalog) {
    setTitle(catalog.howToApply);
    about_->setText(catalog.about);
    close_->setText(catalog.close);
    showSteps(*this, list_, steps_, catalog.aboutApply);
}

} // namespace kc::ui
