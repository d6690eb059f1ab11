/*
 * Builds the device bar and wires its buttons to the session, the logger controller and the
 * caller's actions, then ties three dialogs to the dialog state. A button or an answer opens or
 * closes an entry in DialogState; its dialogsChanged signal runs showDialogs, which makes a
 * missing dialog and brings each existing one in line with the state. The dialogs' own close
 * buttons change only the state, so closing takes the same path back. The functions handed out in
 * DeviceUi look at the same shared set of dialogs.
 */
#include "ui/device/device_ui.h"

#include <memory>

#include <QPointer>
#include <QPushButton>

#include "ui/device/device_bar.h"
#include "ui/device/device_session.h"
#include "ui/device/info_dialogs.h"
#include "ui/device/logger_controller.h"
#include "ui/dialog_state.h"

namespace kc::ui {

namespace {

// Shared by the lambdas below and the returned functions, so it outlives attachDeviceUi. A
// QPointer turns null when its dialog is destroyed, so a later call finds null instead of a
// dangling pointer.
struct Made {
    QPointer<WriteSuccessDialog> success;
    QPointer<HowToApplyDialog> howToApply;
    QPointer<InfoTextDialog> info;
};

} // namespace

DeviceUi attachDeviceUi(DeviceSession& device, LoggerController& loggers, DialogState& dialogs,
                        const DeviceActions& actions, QWidget* window) {
    auto* bar = new DeviceBar(window);
    // The bar is the context object: the connections to the plain functions end with it.
    QObject::connect(bar, &DeviceBar::writeRequested, bar, actions.write);
    QObject::connect(bar, &DeviceBar::revealRequested, &device, &DeviceSession::reveal);
    QObject::connect(bar, &DeviceBar::ejectRequested, bar, actions.eject);
    QObject::connect(bar, &DeviceBar::showInfoRequested, &device, &DeviceSession::openInfo);
    QObject::connect(bar, &DeviceBar::nameRequested, &loggers, &LoggerController::openNameDialog);
    QObject::connect(bar, &DeviceBar::compareRequested, bar, actions.compare);
    QObject::connect(bar, &DeviceBar::loadFromLoggerRequested, bar, actions.loadFromLogger);

    auto made = std::make_shared<Made>();
    // Makes the dialog on the first call and returns that one afterwards, whether the call comes
    // from prepareSuccessDialog or from showDialogs.
    const auto successDialog = [&dialogs, actions, window, made]() -> WriteSuccessDialog* {
        if (!made->success) {
            made->success = new WriteSuccessDialog(window);
            QObject::connect(made->success, &WriteSuccessDialog::closeRequested, &dialogs,
                             [&dialogs] { dialogs.close(Dialog::WriteSuccess); });
            QObject::connect(made->success, &WriteSuccessDialog::ejectRequested, made->success,
                             actions.ejectFromSuccessDialog);
            // showEjectable passes over a dialog that does not exist yet, so a new one has to
            // fetch the current answer itself.
            made->success->setEjectEnabled(actions.canEject());
        }
        return made->success;
    };
    const auto showDialogs = [&device, &loggers, &dialogs, actions, window, bar, made, successDialog] {
        const DialogState& state = dialogs;
        if (state.isOpen(Dialog::WriteSuccess))
            successDialog();
        if (WriteSuccessDialog* success = made->success) {
            const bool wasOpen = success->isOpen();
            // The dialog may have been prepared while hidden, before the name was known or for an
            // earlier logger. The name is therefore set at each change from closed to open and
            // stays put while the dialog is open.
            if (!wasOpen && state.isOpen(Dialog::WriteSuccess))
                success->setLoggerName(loggers.name());
            success->setEjectEnabled(actions.canEject());
            success->setOpen(state.isOpen(Dialog::WriteSuccess));
            // The write button lost the focus while it was disabled for writing; after the success dialog
            // the keyboard user goes on from it.
            QPushButton* write = bar->writeButton();
            // Only the change from open to closed moves the focus. Without the wasOpen test, each
            // change of some other dialog would pull the focus to the write button.
            if (wasOpen && !success->isOpen() && write->isEnabled() && write->isVisible())
                write->setFocus(Qt::OtherFocusReason);
        }

        if (state.isOpen(Dialog::HowToApply) && !made->howToApply) {
            made->howToApply = new HowToApplyDialog(window);
            QObject::connect(made->howToApply, &HowToApplyDialog::closeRequested, &dialogs,
                             [&dialogs] { dialogs.close(Dialog::HowToApply); });
            // One dialog at a time: About takes the place of the steps.
            QObject::connect(made->howToApply, &HowToApplyDialog::aboutRequested, &dialogs, [&dialogs] {
                dialogs.close(Dialog::HowToApply);
                dialogs.open(Dialog::About);
            });
        }
        if (made->howToApply)
            made->howToApply->setOpen(state.isOpen(Dialog::HowToApply));

        if (state.isOpen(Dialog::InfoText) && !made->info) {
            made->info = new InfoTextDialog(window);
            QObject::connect(made->info, &InfoTextDialog::closeRequested, &dialogs,
                             [&dialogs] { dialogs.close(Dialog::InfoText); });
        }
        if (made->info) {
            const auto& drive = device.deviceState();
            // With no drive or no INFO.TXT the last text stays, so a dialog left open does not go
            // blank when the drive is unplugged.
            if (drive && drive->infoText)
                made->info->setText(QString::fromStdString(*drive->infoText));
            made->info->setOpen(state.isOpen(Dialog::InfoText));
        }
    };
    // The window as context ends the connection with it. The lambda holds device, loggers and
    // dialogs by reference, so these must live as long as the connection can fire.
    QObject::connect(&dialogs, &DialogState::dialogsChanged, window, showDialogs);
    return DeviceUi{
        .bar = bar,
        .successDialog = [made] { return made->success.data(); },
        .howToApplyDialog = [made] { return made->howToApply.data(); },
        .infoDialog = [made] { return made->info.data(); },
        .prepareSuccessDialog = [successDialog] { successDialog()->prepareShadow(); },
        .showEjectable =
            [made, actions] {
                if (made->success)
                    made->success->setEjectEnabled(actions.canEject());
            },
    };
}

} // namespace kc::ui
