#include "ui/device/info_dialogs.h"

#include <QLayout>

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
    shown = steps;
}

} // namespace

WriteSuccessDialog::WriteSuccessDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("writeSuccessDialog"));
    lead_ = addLeadLine(QString());
    close_ = addButton(QString(), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("successCloseButton"));
    connect(close_, &QPushButton::clicked, this, &WriteSuccessDialog::closeRequested);
    setTexts(buildCatalog(HostOs::Other));
}

void WriteSuccessDialog::setTexts(const TextCatalog& catalog) {
    setTitle(catalog.successTitle);
    lead_->setText(catalog.nextSteps);
    showSteps(*this, list_, steps_, catalog.writeNextSteps);
    close_->setText(catalog.close);
}

HowToApplyDialog::HowToApplyDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("howToApplyDialog"));
    close_ = addButton(QString(), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("howToApplyCloseButton"));
    connect(close_, &QPushButton::clicked, this, &HowToApplyDialog::closeRequested);
    setTexts(buildCatalog(HostOs::Other));
}

void HowToApplyDialog::setTexts(const TextCatalog& catalog) {
    setTitle(catalog.howToApply);
    close_->setText(catalog.close);
    showSteps(*this, list_, steps_, catalog.aboutApply);
}

} // namespace kc::ui
