#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "model/config_diff.h"
#include "ui/bridge/device_records.h"
#include "ui/bridge/logger_records.h"

namespace kc::ui {

class BridgeClient;
class DialogState;

// The logger plugged in as the loggers' feature knows it (its identity and name), the "Name this
// logger…" dialog, the "Loggers" dialog of the loggers this computer has written, and the comparison of
// what the logger holds with the form.
class LoggerController final : public QObject {
    Q_OBJECT
public:
    LoggerController(BridgeClient& bridge, DialogState& dialogs, QString deviceId, QObject* parent = nullptr);

    // The drive plugged in, its identity read each time a single drive appears; none while there is none.
    const std::optional<LoggerIdentity>& identity() const { return identity_; }
    std::optional<QString> name() const {
        return identity_ && identity_->name ? std::optional(QString::fromStdString(*identity_->name))
                                            : std::nullopt;
    }
    // A drive that tells its volume identity can be named.
    bool canName() const { return identity_ && identity_->volumeId; }
    // Each real answer of the device poll.
    void onDeviceStatus(const DeviceVolumeStatus& status);

    void openNameDialog();
    // Keeps the name (blanks only take it away), then reads the identity again and closes the dialog.
    void saveName(const QString& name);
    void removeName();
    void closeNameDialog();

    // Reads the logger list and opens the dialog; `plugged` is what the drive plugged in holds now.
    void openLoggers(const std::optional<DeviceState>& plugged);
    void closeLoggers();
    const LoggerList& loggers() const { return loggers_; }
    const std::optional<DeviceState>& pluggedState() const { return pluggedState_; }

    // Reads the drive's pending CONFIG.TXT and opens the comparison with `form`; without one, the notice
    // says so.
    void compareWith(const kc::model::ConfigModel& form);
    void closeCompare();
    const std::vector<kc::model::SettingDifference>& differences() const { return differences_; }

    // Answers that arrive later are ignored.
    void stop() { stopped_ = true; }

signals:
    void changed(); // the identity or name of the plugged-in logger
    void loggersChanged();
    void compareChanged();

private:
    void readIdentity();
    void keepName(const std::optional<QString>& name);

    BridgeClient& bridge_;
    DialogState& dialogs_;
    QString deviceId_;
    std::optional<LoggerIdentity> identity_;
    bool wasReady_ = false;
    LoggerList loggers_;
    std::optional<DeviceState> pluggedState_;
    std::vector<kc::model::SettingDifference> differences_;
    bool busy_ = false;
    bool stopped_ = false;
};

} // namespace kc::ui
