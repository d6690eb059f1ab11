#include "ui/device/info_dialogs.h"

#include <QLayout>

#include "ui/main_controller.h"

namespace kc::ui {

WriteSuccessDialog::WriteSuccessDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("writeSuccessDialog"));
    lead_ = addLeadLine(QString());
    addNumberedList(writeNextSteps());
    close_ = addButton(QString(), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("successCloseButton"));
    connect(close_, &QPushButton::clicked, this, &WriteSuccessDialog::closeRequested);
    setCopy(buildCatalog(HostOs::Other));
}

void WriteSuccessDialog::setCopy(const TextCatalog& copy) {
    setTitle(copy.successTitle);
    lead_->setText(copy.nextSteps);
    close_->setText(copy.close);
}

HowToApplyDialog::HowToApplyDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("howToApplyDialog"));
    close_ = addButton(QString(), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("howToApplyCloseButton"));
    connect(close_, &QPushButton::clicked, this, &HowToApplyDialog::closeRequested);
    setCopy(buildCatalog(HostOs::Other));
}

void HowToApplyDialog::setCopy(const TextCatalog& copy) {
    setTitle(copy.howToApply);
    close_->setText(copy.close);
    if (list_) {
        bodyLayout()->removeWidget(list_);
        delete list_;
    }
    list_ = addNumberedList(copy.aboutApply);
}

} // namespace kc::ui
