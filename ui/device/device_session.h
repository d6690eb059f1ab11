#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QTimer>

#include "ui/bridge/device_records.h"
#include "ui/bridge/drive_job.h"
#include "ui/bridge/journal_entry.h"

namespace kc::ui {

class BridgeClient;
class DialogState;
class MountWatcher;
class NativeDialogs;

// The connected device as the window sees it: the poll (a timer and the system's notices of changed
// mounts), what the drive holds of the hand-off, and the single write, eject and reveal of the device
// bar.
class DeviceSession final : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 1500;

    DeviceSession(BridgeClient& bridge, NativeDialogs& nativeDialogs, DialogState& dialogs, QString deviceId,
                  int pollIntervalMs = kPollIntervalMs, QObject* parent = nullptr);

    // Polls at once, then at every tick. Answers that arrive after stop() are ignored.
    void start();
    void stop();
    bool isPolling() const { return pollTimer_.isActive(); }
    int pollInterval() const { return pollTimer_.interval(); }

    const DeviceVolumeStatus& status() const { return status_; }
    bool lastPollAmbiguous() const { return lastPollAmbiguous_; }
    // What the drive holds of the hand-off (CONFIG.TXT still waiting, or INFO.TXT after the device took
    // the settings), read when a drive appears and after a write; none while no drive is connected.
    const std::optional<DeviceState>& deviceState() const { return deviceState_; }
    bool isWriting() const { return writing_; }
    bool isEjecting() const { return ejecting_; }
    // The drive was ejected and no drive has shown up since.
    bool isSafeToUnplug() const { return safeToUnplug_; }
    bool canEject() const { return status_.ready() && !writing_ && !ejecting_; }

    void poll();
    // Polls at once whenever `watcher` reports changed mounts, besides the timer; bursts of reports
    // cost at most one poll under way and one after it.
    void watchMounts(MountWatcher& watcher);
    // Writes `text` after the user confirmed, unless no single drive is there or `valid` is false (each
    // said in the notice). The profile, if the text is one unchanged, is named in the journal.
    void write(const QString& text, bool valid, std::optional<QString> profileId,
               std::optional<QString> profileName);
    // eject_device_volume; the backend waits until the drive has gone, the window does not. The drive
    // just written, still connected since, is ejected as a step of that write and journalled with it.
    void eject();
    void reveal();
    // Shows the text of INFO.TXT, when the device wrote one.
    void openInfo();

signals:
    // The status or state of the drive, writing, ejecting or safe to unplug.
    void changed();
    // Each real answer of the poll; a failed poll says nothing about whether a drive went.
    void polled(const DeviceVolumeStatus& status);
    void journalled(const JournalEntry& entry);

private:
    struct Written {
        DriveJob job;
        HandOffOutcome outcome;
    };

    void applyPollAnswer(const Answer<DeviceVolumeStatus>& answer);
    void pollForMountChange();
    void readDeviceState();
    void writeDone(const DriveJob& job, const HandOffOutcome& outcome);
    void ejectDone(bool ejected, const std::optional<QString>& notice);

    BridgeClient& bridge_;
    NativeDialogs& nativeDialogs_;
    DialogState& dialogs_;
    QString deviceId_;
    DeviceVolumeStatus status_;
    bool lastPollAmbiguous_ = false;
    std::optional<DeviceState> deviceState_;
    bool writing_ = false;
    bool ejecting_ = false;
    bool safeToUnplug_ = false;
    std::optional<Written> lastWrite_;
    bool mountPollUnderWay_ = false;
    bool mountPollAgain_ = false;
    QTimer pollTimer_;
    bool stopped_ = false;
};

} // namespace kc::ui
