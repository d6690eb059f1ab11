#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QTimer>

#include "model/device_module.h"
#include "ui/bridge/bridge_client.h"
#include "ui/bridge/device_state.h"
#include "ui/bridge/device_volume_status.h"
#include "ui/device/mount_watcher.h"
#include "ui/fleet/fleet_controller.h"
#include "ui/bridge/journal_entry.h"
#include "ui/native_dialogs.h"
#include "ui/bridge/profile_summary.h"
#include "ui/text_catalog.h"

namespace kc::ui {

// Owns the whole state of the main screen and runs its workflows. Widgets only show this state and
// call the actions; every command goes through the bridge, every question through the dialogs.
class MainController : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 1500;
    // How many of the journal's last entries the journal dialog shows.
    static constexpr int kJournalEntriesShown = 12;

    MainController(BridgeClient& bridge, NativeDialogs& dialogs, QObject* parent = nullptr);
    ~MainController() override;

    // The start of the screen: host query, profile refresh and the device poll (at once, then every
    // 1500 ms), sent in that order without waiting. Runs once; later calls do nothing.
    void start();
    // Stops the poll; answers that arrive later are ignored.
    void stop();

    const kc::model::DeviceModule& module() const { return module_; }
    QString deviceId() const;
    HostOs hostOs() const { return host_; }
    const TextCatalog& catalog() const { return catalog_; }
    void setHostOs(HostOs host);

    const kc::model::ConfigModel& model() const { return model_; }
    const std::vector<kc::model::ValidationIssue>& issues() const { return issues_; }
    bool canWrite() const { return canWrite_; }
    // Makes `model` the edited model, validates it once and redisplays. Does not touch the unsaved flag.
    void setEditedModel(kc::model::ConfigModel model);
    // The form's change handler: the module's edit rule, the scheduled power-on notice, the unsaved flag.
    void onFieldChange(kc::model::ConfigKey key, const QString& value);

    bool hasUnsavedChanges() const { return unsaved_; }
    void setUnsavedChanges(bool unsaved);

    // The built-in "Default" entry first, then the stored profiles.
    const std::vector<ProfileSummary>& profiles() const { return profiles_; }
    // Replaces the stored part of the list; entries marked built-in are left out.
    void setProfiles(const std::vector<ProfileSummary>& stored);
    ProfileSummary builtInProfile() const;
    const QString& selectedId() const { return selectedId_; }
    void setSelectedId(const QString& id);
    // First entry with the selected id, or none.
    std::optional<ProfileSummary> selectedProfile() const;
    // list_profiles; on failure the list holds the built-in entry alone, silently. `onDone` runs after
    // the list has been updated, whatever the answer.
    void refreshProfiles(std::function<void()> onDone = {});

    const DeviceVolumeStatus& deviceStatus() const { return device_; }
    bool lastPollAmbiguous() const { return lastPollAmbiguous_; }
    bool isWriting() const { return writing_; }
    bool isPolling() const { return pollTimer_.isActive(); }
    void pollDevice();
    // Polls at once whenever `watcher` reports changed mounts, besides the timer; bursts of reports
    // cost at most one poll under way and one after it.
    void watchMounts(MountWatcher& watcher);
    void write();
    void reveal();

    // What the drive holds of the hand-off (CONFIG.TXT still waiting, or INFO.TXT after the device took
    // the settings), read when a drive appears and after a write; none while no drive is connected.
    const std::optional<DeviceState>& deviceState() const { return deviceState_; }
    bool isEjecting() const { return ejecting_; }
    // The drive was ejected and no drive has shown up since.
    bool isSafeToUnplug() const { return safeToUnplug_; }
    bool canEject() const { return device_.ready() && !writing_ && !ejecting_ && !fleet_.armed(); }
    // eject_device_volume; the backend waits until the drive has gone, the window does not.
    void eject();
    // The success dialog's eject: closes the dialog, then ejects.
    void ejectFromSuccessDialog();
    bool infoDialogOpen() const { return infoOpen_; }
    // Shows the text of INFO.TXT, when the device wrote one.
    void openInfo();
    void closeInfo();

    // Fleet mode: the current configuration written to several devices, one after another.
    const FleetController& fleet() const { return fleet_; }
    // While armed, the settings and the profiles cannot be changed and the single write waits.
    bool editingBlocked() const { return fleet_.armed(); }
    bool fleetDialogOpen() const { return fleetDialogOpen_; }
    // "Write to several devices…": only for a configuration without errors, and not while a write, an
    // eject or a run is under way.
    void openFleetDialog();
    void closeFleetDialog();
    // Arms with the current configuration and `count`; the dialog closes.
    void armFleet(int count);
    void stopFleet();
    // Closes the panel of a run that is over.
    void closeFleetPanel();

    // The last entries of the journal of writes, read when the journal dialog opens.
    bool journalDialogOpen() const { return journalOpen_; }
    const JournalPage& journalPage() const { return journalPage_; }
    void openJournal();
    void closeJournal();

    bool successDialogOpen() const { return successOpen_; }
    void closeSuccessDialog();
    bool howToApplyOpen() const { return howToApplyOpen_; }
    void openHowToApply();
    void closeHowToApply();
    bool saveAsDialogOpen() const { return saveAsOpen_; }
    void setSaveAsDialogOpen(bool open);

    const std::optional<QString>& notice() const { return notice_; }
    // Replaces whatever the notice showed.
    void showNotice(const QString& text);
    void clearNotice();

signals:
    // Any change of state; the narrower signals below say which part changed.
    void stateChanged();
    void catalogChanged();
    void modelChanged();    // edited model or its issues
    void profilesChanged(); // list or selected id
    void deviceChanged();   // device status or state, writing, ejecting, safe to unplug, or can-write
    void dialogsChanged();  // one of the dialog flags
    void noticeChanged();
    void fleetChanged(); // armed or not, progress, the last device, the panel shown

private:
    void applyPollAnswer(const Answer<DeviceVolumeStatus>& answer);
    void pollForMountChange();
    void readDeviceState();
    void recordWrite(bool written, const std::optional<QString>& failure, const QString& path,
                     const QString& text);
    // A write recorded while the journal dialog is open joins its list.
    void addJournalEntry(const JournalEntry& entry);
    // The profile whose text the form holds, unchanged: the journal names it.
    std::optional<ProfileSummary> unchangedProfile() const;
    void changed(void (MainController::*which)());

    BridgeClient& bridge_;
    NativeDialogs& dialogs_;
    const kc::model::DeviceModule& module_;
    HostOs host_ = HostOs::Other;
    TextCatalog catalog_;
    kc::model::ConfigModel model_;
    std::vector<kc::model::ValidationIssue> issues_;
    bool canWrite_ = true;
    bool unsaved_ = false;
    std::vector<ProfileSummary> profiles_;
    QString selectedId_ = QStringLiteral("default");
    DeviceVolumeStatus device_;
    bool lastPollAmbiguous_ = false;
    bool writing_ = false;
    std::optional<DeviceState> deviceState_;
    bool ejecting_ = false;
    bool safeToUnplug_ = false;
    bool mountPollUnderWay_ = false;
    bool mountPollAgain_ = false;
    bool infoOpen_ = false;
    bool successOpen_ = false;
    bool howToApplyOpen_ = false;
    bool saveAsOpen_ = false;
    std::optional<QString> notice_;
    FleetController fleet_;
    bool fleetDialogOpen_ = false;
    bool journalOpen_ = false;
    JournalPage journalPage_;
    QTimer pollTimer_;
    bool started_ = false;
    bool stopped_ = false;
};

} // namespace kc::ui
