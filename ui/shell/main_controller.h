#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "model/device_module.h"
#include "ui/action_availability.h"
#include "ui/bridge/bridge_client.h"
#include "ui/bridge/profile_summary.h"
#include "ui/device/device_session.h"
#include "ui/device/device_ui.h"
#include "ui/device/logger_controller.h"
#include "ui/dialog_state.h"
#include "ui/fleet/fleet_controller.h"
#include "ui/fleet/fleet_ui.h"
#include "ui/form/edit_session.h"
#include "ui/journal/journal_controller.h"
#include "ui/native_dialogs.h"
#include "ui/profiles/profile_list.h"

namespace kc::ui {

// The main screen's features, created and connected here: the edited configuration, the profile list,
// the device, fleet mode, the journal and the in-window dialogs. It keeps only the wording and the rules that
// span features: while fleet mode is armed, the settings and the profiles stay as they were armed, and the
// single write and the eject wait. Every command goes through the bridge, every question through the dialogs.
class MainController final : public QObject {
    Q_OBJECT
public:
    MainController(BridgeClient& bridge, NativeDialogs& nativeDialogs, QObject* parent = nullptr,
                   int pollIntervalMs = DeviceSession::kPollIntervalMs);
    ~MainController() override;

    // The start of the screen: the profile refresh and the device poll (at once, then at every tick), sent
    // in that order without waiting. Runs once; later calls do nothing.
    void start();
    // Stops the poll; answers that arrive later are ignored.
    void stop();

    const kc::model::DeviceModule& module() const { return module_; }
    QString deviceId() const;

    EditSession& edit() { return edit_; }
    const EditSession& edit() const { return edit_; }
    ProfileList& profileList() { return profiles_; }
    const ProfileList& profileList() const { return profiles_; }
    DeviceSession& device() { return device_; }
    const DeviceSession& device() const { return device_; }
    LoggerController& loggers() { return loggers_; }
    const LoggerController& loggers() const { return loggers_; }
    JournalController& journal() { return journal_; }
    const JournalController& journal() const { return journal_; }
    DialogState& dialogs() { return dialogs_; }
    const DialogState& dialogs() const { return dialogs_; }
    // Fleet mode: the current configuration written to several devices, one after another.
    const FleetController& fleet() const { return fleet_; }

    // While armed, the settings and the profiles cannot be changed and the single write waits.
    bool editingBlocked() const { return fleet_.armed(); }
    void write();
    bool canEject() const { return whyNot(DriveAction::Eject) == Unavailable::None; }
    // What the rule of Write, Arm and Eject looks at, and its answer for one of them.
    ActionFacts actionFacts() const;
    Unavailable whyNot(DriveAction action) const { return unavailable(action, actionFacts()); }
    void eject();
    // The success dialog's eject: closes the dialog, then ejects.
    void ejectFromSuccessDialog();

    // "Write to several devices…": only for a configuration without errors, and not while a write, an
    // eject or a run is under way.
    void openFleetDialog();
    void closeFleetDialog();
    // Arms with the current configuration and `count`; the dialog closes.
    void armFleet(int count);
    // Arms with a roster the user chooses, checked whole first: each logger gets its row's profile and
    // name; the dialog closes, and the notice tells what is wrong with a roster that cannot be written.
    void armFleetWithRoster(int count);
    void stopFleet();
    // Closes the panel of a run that is over.
    void closeFleetPanel();

    // The device's and the fleet's actions that take these rules (loading from the logger is the
    // profiles': the window adds it).
    DeviceActions deviceActions();
    FleetActions fleetActions();

private:
    // The profile whose text the form holds, unchanged: the journal names it.
    std::optional<ProfileSummary> unchangedProfile() const;

    BridgeClient& bridge_;
    NativeDialogs& nativeDialogs_;
    const kc::model::DeviceModule& module_;
    DialogState dialogs_;
    EditSession edit_;
    ProfileList profiles_;
    DeviceSession device_;
    JournalController journal_;
    FleetController fleet_;
    LoggerController loggers_;
    bool started_ = false;
    bool stopped_ = false;
};

} // namespace kc::ui
