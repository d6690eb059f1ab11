#include "ui/shell/dialog_host.h"

#include <QPushButton>

#include <utility>

#include "ui/device/info_dialogs.h"
#include "ui/fleet/fleet_dialog.h"
#include "ui/journal/journal_dialog.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/error_notice.h"
#include "ui/shell/main_controller.h"

namespace kc::ui {

namespace {

// Opens or closes `dialog` as the state says.
void follow(OverlayDialog* dialog, bool open) {
    if (open && !dialog->isOpen())
        dialog->openDialog();
    else if (!open && dialog->isOpen())
        dialog->closeDialog();
}

} // namespace

DialogHost::DialogHost(MainController& controller, QWidget* window, QPushButton* writeButton,
                       QList<QWidget*> bars)
    : QObject(window), controller_(controller), window_(window), writeButton_(writeButton),
      bars_(std::move(bars)) {}

void DialogHost::buildNotice() {
    if (notice_)
        return;
    notice_ = new ErrorNotice(window_);
    for (QWidget* bar : bars_)
        notice_->keepAbove(bar);
    connect(notice_, &ErrorNotice::closeRequested, &controller_.dialogs(), &DialogState::clearNotice);
    showNotice();
}

WriteSuccessDialog* DialogHost::buildSuccessDialog() {
    if (success_)
        return success_;
    success_ = new WriteSuccessDialog(window_);
    connect(success_, &WriteSuccessDialog::closeRequested, &controller_.dialogs(),
            [this] { controller_.dialogs().close(Dialog::WriteSuccess); });
    connect(success_, &WriteSuccessDialog::ejectRequested, &controller_,
            &MainController::ejectFromSuccessDialog);
    success_->setTexts(controller_.catalog());
    success_->setEjectEnabled(controller_.canEject());
    return success_;
}

void DialogHost::prepareSuccessDialog() {
    buildSuccessDialog()->prepareShadow();
}

void DialogHost::showDialogs() {
    DialogState& dialogs = controller_.dialogs();
    const DialogState& state = dialogs;
    if (state.isOpen(Dialog::WriteSuccess))
        buildSuccessDialog();
    if (success_) {
        const bool wasOpen = success_->isOpen();
        if (!wasOpen && state.isOpen(Dialog::WriteSuccess))
            success_->setLoggerName(controller_.loggers().name());
        success_->setEjectEnabled(controller_.canEject());
        follow(success_, state.isOpen(Dialog::WriteSuccess));
        // The write button lost the focus while it was disabled for writing; after the success dialog the
        // keyboard user goes on from it.
        if (wasOpen && !success_->isOpen() && writeButton_->isEnabled() && writeButton_->isVisible())
            writeButton_->setFocus(Qt::OtherFocusReason);
    }

    if (state.isOpen(Dialog::HowToApply) && !howToApply_) {
        howToApply_ = new HowToApplyDialog(window_);
        connect(howToApply_, &HowToApplyDialog::closeRequested, &dialogs,
                [&dialogs] { dialogs.close(Dialog::HowToApply); });
        // One dialog at a time: About takes the place of the steps.
        connect(howToApply_, &HowToApplyDialog::aboutRequested, &dialogs, [&dialogs] {
            dialogs.close(Dialog::HowToApply);
            dialogs.open(Dialog::About);
        });
        howToApply_->setTexts(controller_.catalog());
    }
    if (howToApply_)
        follow(howToApply_, state.isOpen(Dialog::HowToApply));

    if (state.isOpen(Dialog::InfoText) && !info_) {
        info_ = new InfoTextDialog(window_);
        connect(info_, &InfoTextDialog::closeRequested, &dialogs,
                [&dialogs] { dialogs.close(Dialog::InfoText); });
        info_->setTexts(controller_.catalog());
    }
    if (info_) {
        const auto& device = controller_.device().deviceState();
        if (device && device->infoText)
            info_->setText(QString::fromStdString(*device->infoText));
        follow(info_, state.isOpen(Dialog::InfoText));
    }

    if (state.isOpen(Dialog::Fleet) && !fleet_) {
        fleet_ = new FleetDialog(window_);
        connect(fleet_, &FleetDialog::cancelRequested, &controller_, &MainController::closeFleetDialog);
        connect(fleet_, &FleetDialog::startRequested, &controller_, &MainController::armFleet);
        connect(fleet_, &FleetDialog::rosterRequested, &controller_, &MainController::armFleetWithRoster);
        fleet_->setTexts(controller_.catalog());
    }
    // Each opening of the fleet dialog starts again from its initial count.
    if (fleet_ && state.isOpen(Dialog::Fleet) && !fleet_->isOpen())
        fleet_->open();
    else if (fleet_ && !state.isOpen(Dialog::Fleet) && fleet_->isOpen())
        fleet_->closeDialog();

    if (state.isOpen(Dialog::Journal) && !journal_) {
        journal_ = new JournalDialog(window_);
        connect(journal_, &JournalDialog::closeRequested, &controller_.journal(), &JournalController::close);
        journal_->setTexts(controller_.catalog());
        connect(&controller_.journal(), &JournalController::pageChanged, journal_,
                [this] { journal_->setPage(controller_.journal().page()); });
        journal_->setPage(controller_.journal().page());
    }
    if (journal_)
        follow(journal_, state.isOpen(Dialog::Journal));

    if (state.isOpen(Dialog::About) && !about_) {
        about_ = new AboutDialog(window_);
        connect(about_, &AboutDialog::closeRequested, &dialogs, [&dialogs] { dialogs.close(Dialog::About); });
        connect(about_, &AboutDialog::journalRequested, &controller_, [this] {
            controller_.dialogs().close(Dialog::About);
            controller_.journal().open();
        });
    }
    if (about_) {
        // Where the profiles are may have become known since it was last shown.
        if (state.isOpen(Dialog::About) && !about_->isOpen())
            about_->setTexts(controller_.catalog(), controller_.profileList().folder());
        follow(about_, state.isOpen(Dialog::About));
    }
}

void DialogHost::showNotice() {
    if (!notice_) {
        if (!controller_.dialogs().notice())
            return;
        buildNotice();
        return;
    }
    notice_->display(controller_.dialogs().notice(), controller_.catalog().close);
}

void DialogHost::showDevice() {
    if (success_)
        success_->setEjectEnabled(controller_.canEject());
}

} // namespace kc::ui
