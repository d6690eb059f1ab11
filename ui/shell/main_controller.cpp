/*
 * Connects the features to each other and guards the commands that involve more than one of them.
 * Device polls feed fleet mode and the loggers, fleet changes lock the form, and journal entries
 * and failures from the features go to the journal and the notice. Write, arm and eject ask
 * whyNot(), which judges a fresh snapshot of the device, fleet and form state, before anything is
 * passed on. start() and stop() bracket the controller's life, and it cannot be started again once
 * stopped.
 */
#include "ui/shell/main_controller.h"

#include "ui/fleet/fleet_roster.h"
#include "ui/shared_texts.h"

namespace kc::ui {

namespace {

QString fromUtf8(std::string_view text) {
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

MainController::MainController(BridgeClient& bridge, NativeDialogs& nativeDialogs, QObject* parent,
                               int pollIntervalMs)
    : QObject(parent), bridge_(bridge), nativeDialogs_(nativeDialogs), module_(kc::model::getDeviceModule()),
      edit_(module_, dialogs_), profiles_(bridge, fromUtf8(module_.id)),
      device_(bridge, nativeDialogs, dialogs_, fromUtf8(module_.id), pollIntervalMs),
      journal_(bridge, dialogs_), fleet_(bridge, fromUtf8(module_.id)),
      loggers_(bridge, dialogs_, fromUtf8(module_.id)) {
    // Connected before the window can connect its own slot to this signal, so the form is already
    // locked or unlocked when the window updates.
    connect(&fleet_, &FleetController::changed, this, [this] { edit_.setLocked(fleet_.armed()); });
    connect(&fleet_, &FleetController::failure, &dialogs_, &DialogState::showNotice);
    connect(&fleet_, &FleetController::journalled, &journal_, &JournalController::add);
    connect(&device_, &DeviceSession::journalled, &journal_, &JournalController::add);
    // Only real answers count for fleet mode: a failed poll says nothing about whether a drive went.
    connect(&device_, &DeviceSession::polled, &fleet_, &FleetController::onDeviceStatus);
    // "Fix the highlighted fields" goes once nothing is left to fix.
    connect(&edit_, &EditSession::canWriteChanged, this, [this] {
        // Matched by its text, so that a notice about something else stays up.
        if (edit_.canWrite() && dialogs_.notice() == validationFailedText())
            dialogs_.clearNotice();
    });
    connect(&device_, &DeviceSession::polled, &loggers_, &LoggerController::onDeviceStatus);
}

MainController::~MainController() {
    // MainWindow calls stop() before deleting the controller, so each feature's stop() runs twice
    // and has to allow that.
    stop();
}

void MainController::start() {
    if (started_ || stopped_)
        return;
    started_ = true;
    profiles_.refresh();
    device_.start();
}

void MainController::stop() {
    // Set even if start() never ran, so that a later start() does nothing.
    stopped_ = true;
    profiles_.stop();
    device_.stop();
    journal_.stop();
    loggers_.stop();
}

QString MainController::deviceId() const {
    return fromUtf8(module_.id);
}

std::optional<ProfileSummary> MainController::unchangedProfile() const {
    // With unsaved edits the form's text is no longer the selected profile's, so naming that
    // profile would be wrong. The result is also empty when none is selected.
    if (edit_.hasUnsavedChanges())
        return std::nullopt;
    return profiles_.selected();
}

ActionFacts MainController::actionFacts() const {
    return ActionFacts{.present = device_.status().present,
                       .ambiguous = device_.status().ambiguous,
                       .writing = device_.isWriting(),
                       .ejecting = device_.isEjecting(),
                       .armed = fleet_.armed(),
                       .valid = edit_.canWrite()};
}

void MainController::write() {
    // Under way already, or fleet mode writes: nothing to say. Otherwise a reason is a notice.
    const Unavailable why = whyNot(DriveAction::Write);
    if (why == Unavailable::Busy || why == Unavailable::FleetArmed)
        return;
    if (why != Unavailable::None) {
        dialogs_.showNotice(unavailableText(DriveAction::Write, why));
        return;
    }
    const auto profile = unchangedProfile();
    // The profile's id and name go together: both are given, or neither.
    device_.write(fromUtf8(edit_.serialized()), edit_.canWrite(),
                  profile ? std::optional(fromUtf8(profile->id)) : std::nullopt,
                  profile ? std::optional(fromUtf8(profile->displayName)) : std::nullopt);
}

void MainController::eject() {
    // Unlike write(), a refused eject gives no notice.
    if (canEject())
        device_.eject();
}

void MainController::ejectFromSuccessDialog() {
    dialogs_.close(Dialog::WriteSuccess);
    eject();
}

void MainController::openFleetDialog() {
    const Unavailable why = whyNot(DriveAction::Arm);
    // Only these reasons and invalid text keep the dialog shut; with any other reason it still
    // opens.
    if (dialogs_.isOpen(Dialog::Fleet) || why == Unavailable::Busy || why == Unavailable::FleetArmed)
        return;
    if (why == Unavailable::InvalidText) {
        dialogs_.showNotice(validationFailedText());
        return;
    }
    dialogs_.open(Dialog::Fleet);
}

void MainController::closeFleetDialog() {
    dialogs_.close(Dialog::Fleet);
}

void MainController::armFleet(int count) {
    closeFleetDialog();
    // Asked again although openFleetDialog() did so, because a write or eject may have begun while
    // the dialog was open. The dialog closes even if arming is then refused.
    const Unavailable why = whyNot(DriveAction::Arm);
    if (why == Unavailable::Busy || why == Unavailable::FleetArmed)
        return;
    if (why == Unavailable::InvalidText) {
        dialogs_.showNotice(validationFailedText());
        return;
    }
    const auto profile = unchangedProfile();
    // Arm before polling: the poll's answer reaches fleet_ through the polled signal, and must
    // find it armed to count as the first drive.
    fleet_.arm(fromUtf8(edit_.serialized()), count,
               profile ? std::optional(fromUtf8(profile->id)) : std::nullopt,
               profile ? std::optional(fromUtf8(profile->displayName)) : std::nullopt);
    // A drive plugged in already is the first one: look now rather than at the next tick.
    device_.poll();
}

void MainController::armFleetWithRoster(int count) {
    // whyNot() is not used here because the configurations come from the roster's profiles, so
    // errors in the form's text do not matter.
    if (fleet_.armed() || device_.isWriting() || device_.isEjecting())
        return;
    const std::optional<QString> file = nativeDialogs_.openFile(
        tr("Choose a roster"), {FileFilter{tr("Rosters (name,volumeId,profile)"), {QStringLiteral("csv")}}});
    // Cancelling the file choice leaves the fleet dialog open.
    if (!file)
        return;
    checkRoster(bridge_, fromUtf8(module_.id), *file, this, [this, count](const Answer<std::string>& roster) {
        // A rejected roster also leaves the dialog open, so the user can choose another file.
        if (!roster) {
            dialogs_.showNotice(roster.error());
            return;
        }
        closeFleetDialog();
        // The state may have changed while the file was chosen and checked, so the first test is
        // repeated before arming.
        if (fleet_.armed() || device_.isWriting() || device_.isEjecting())
            return;
        fleet_.armWithRoster(*roster, count);
        device_.poll();
    });
}

void MainController::stopFleet() {
    fleet_.stop();
}

void MainController::closeFleetPanel() {
    fleet_.dismiss();
}

DeviceActions MainController::deviceActions() {
    // The callbacks hold a pointer to this controller and must not be called after it is gone.
    // Each reads the state when it is called, so a comparison uses the form's model at that
    // moment.
    return DeviceActions{
        .write = [this] { write(); },
        .eject = [this] { eject(); },
        .ejectFromSuccessDialog = [this] { ejectFromSuccessDialog(); },
        .canEject = [this] { return canEject(); },
        .compare = [this] { loggers_.compareWith(edit_.model()); },
        .loadFromLogger = {},
    };
}

FleetActions MainController::fleetActions() {
    // The `cancel` callback only closes the dialog before a run, `stop` acts on the run itself,
    // and `dismiss` puts away the panel afterwards.
    return FleetActions{
        .arm = [this](int count) { armFleet(count); },
        .armWithRoster = [this](int count) { armFleetWithRoster(count); },
        .cancel = [this] { closeFleetDialog(); },
        .stop = [this] { stopFleet(); },
        .dismiss = [this] { closeFleetPanel(); },
    };
}

} // namespace kc::ui
