#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "model/fleet_run.h"
#include "ui/bridge/bridge_client.h"
#include "ui/bridge/device_records.h"
#include "ui/bridge/drive_job.h"

namespace kc::ui {

// Fleet mode of the window: armed with a configuration and a count, it writes, reads back and ejects each
// single Q-4800 drive that the device poll finds, counts it, and disarms by itself at the count, on a
// failure, or when stopped (after the drive under way). The rules are the model's FleetRun.
class FleetController final : public QObject {
    Q_OBJECT
public:
    FleetController(BridgeClient& bridge, QString deviceId, QObject* parent = nullptr);

    // Armed: a run is under way, waiting for a drive, writing one, or waiting for one to go.
    bool armed() const { return run_ && run_->active(); }
    // A drive's commands are under way.
    bool busy() const { return busy_; }
    // The current or last run; none before the first arming.
    const std::optional<model::FleetRun>& run() const { return run_; }
    const std::optional<HandOffOutcome>& lastDrive() const { return last_; }
    // The progress panel shows from the arming until the user closes it after the run.
    bool panelShown() const { return run_ && !dismissed_; }
    // Closes the panel of a run that is over.
    void dismiss();

    // Starts a run of `count` drives with the text (already validated by the caller). Does nothing while
    // armed.
    void arm(const QString& text, int count, std::optional<QString> profileId,
             std::optional<QString> profileName);
    // Starts a run of `count` loggers of a roster (as check_roster answered it, a JSON text): each gets
    // the profile and name of its row, and one the roster does not list is left alone.
    void armWithRoster(std::string roster, int count);
    // Disarms at once while waiting; during a drive, after it.
    void stop();
    // Each answer of the device poll; a failed poll counts as no drive.
    void onDeviceStatus(const DeviceVolumeStatus& status);

signals:
    // Armed, disarmed, a drive started or ended.
    void changed();
    // A drive failed (the run is over) or the journal could not record it: a text for the notice.
    void failure(const QString& message);
    // A drive was recorded in the journal.
    void journalled(const JournalEntry& entry);

private:
    void driveDone(const HandOffOutcome& outcome);

    BridgeClient& bridge_;
    QString deviceId_;
    QString text_;
    std::optional<QString> profileId_;
    std::optional<QString> profileName_;
    std::optional<std::string> roster_;
    std::optional<model::FleetRun> run_;
    std::optional<HandOffOutcome> last_;
    bool busy_ = false;
    bool dismissed_ = false;
};

} // namespace kc::ui
