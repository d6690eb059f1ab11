/*
 * Keeps track of the logger plugged in and runs the requests behind the naming, list and
 * comparison dialogs. Poll answers enter through onDeviceStatus, which reads the identity when a
 * drive appears and drops it when the drive goes. Saving a name, listing and comparing share one
 * busy flag, so a request made while another is under way is dropped without a notice. Their
 * answers store the result first, then emit a signal or open the dialog, and a failure becomes a
 * notice.
 */
#include "ui/device/logger_controller.h"

#include "model/device_module.h"
#include "ui/bridge/bridge_client.h"
#include "ui/dialog_state.h"

namespace kc::ui {

LoggerController::LoggerController(BridgeClient& bridge, DialogState& dialogs, QString deviceId,
                                   QObject* parent)
    : QObject(parent), bridge_(bridge), dialogs_(dialogs), deviceId_(std::move(deviceId)) {}

void LoggerController::onDeviceStatus(const DeviceVolumeStatus& status) {
    const bool ready = status.ready();
    // Loggers of a fleet all mount at the same path: every new appearance is read again.
    if (ready && (!wasReady_ || !identity_ || identity_->path != status.path))
        readIdentity();
    if (!ready && identity_) {
        identity_.reset();
        // The name dialog speaks of the drive that has just gone, so it closes with it.
        dialogs_.close(Dialog::LoggerName);
        emit changed();
    }
    wasReady_ = ready;
}

void LoggerController::readIdentity() {
    readLoggerIdentity(bridge_, deviceId_, this, [this](const Answer<LoggerIdentity>& answer) {
        // An answer that comes after the drive went would bring back an identity that
        // onDeviceStatus has already cleared.
        if (stopped_ || !wasReady_)
            return;
        // A drive gone meanwhile answers with a failure: it is no logger to show.
        std::optional<LoggerIdentity> identity = answer ? std::optional(*answer) : std::nullopt;
        if (identity == identity_)
            return;
        identity_ = std::move(identity);
        emit changed();
    });
}

void LoggerController::openNameDialog() {
    if (canName())
        dialogs_.open(Dialog::LoggerName);
}

void LoggerController::saveName(const QString& name) {
    // "  Barn " is kept as "Barn"; three blanks become no name, the same as removeName.
    keepName(name.trimmed().isEmpty() ? std::nullopt : std::optional(name.trimmed()));
}

void LoggerController::removeName() {
    keepName(std::nullopt);
}

void LoggerController::keepName(const std::optional<QString>& name) {
    // Copied before the request, as identity_ may be reset while it runs.
    const std::optional<std::string> volumeId = identity_ ? identity_->volumeId : std::nullopt;
    if (busy_ || !volumeId)
        return;
    busy_ = true;
    setLoggerName(bridge_, QString::fromStdString(*volumeId), name, this,
                  [this, name](const Answer<Done>& answer) {
                      // Cleared before any return, or one failure would block all later requests.
                      busy_ = false;
                      if (stopped_)
                          return;
                      if (!answer) {
                          dialogs_.showNotice(answer.error());
                          return;
                      }
                      dialogs_.close(Dialog::LoggerName);
                      // The drive may have gone while the name was being saved. If an identity is
                      // there, its name is changed in place, with no second read.
                      if (identity_) {
                          identity_->name = name ? std::optional(toUtf8(*name)) : std::nullopt;
                          emit changed();
                      }
                  });
}

void LoggerController::closeNameDialog() {
    dialogs_.close(Dialog::LoggerName);
}

void LoggerController::openLoggers(const std::optional<DeviceState>& plugged) {
    if (busy_ || dialogs_.isOpen(Dialog::Loggers))
        return;
    busy_ = true;
    listLoggers(bridge_, this, [this, plugged](const Answer<LoggerList>& answer) {
        busy_ = false;
        if (stopped_)
            return;
        if (!answer) {
            dialogs_.showNotice(answer.error());
            return;
        }
        loggers_ = *answer;
        // Stored together with the list before the signal, so that a listener finds both from the
        // same request.
        pluggedState_ = plugged;
        emit loggersChanged();
        dialogs_.open(Dialog::Loggers);
    });
}

void LoggerController::closeLoggers() {
    dialogs_.close(Dialog::Loggers);
}

void LoggerController::compareWith(const kc::model::ConfigModel& form) {
    if (busy_)
        return;
    busy_ = true;
    // The form is captured by value: edits made while the drive is read do not enter the
    // comparison.
    bridge_.readDeviceState(deviceId_, this, [this, form](const Answer<DeviceState>& answer) {
        busy_ = false;
        if (stopped_)
            return;
        if (!answer) {
            dialogs_.showNotice(answer.error());
            return;
        }
        if (!answer->configPending || !answer->configText) {
            dialogs_.showNotice(
                tr("No CONFIG.TXT is waiting on the logger: the device took it, or none was written."));
            return;
        }
        const kc::model::DeviceModule& module = kc::model::getDeviceModule();
        // The logger's settings go in first and the form's second; the compare dialog relies on
        // this order for its left and right values.
        differences_ = kc::model::settingDifferences(module.parse(*answer->configText).model, form);
        emit compareChanged();
        dialogs_.open(Dialog::Compare);
    });
}

void LoggerController::closeCompare() {
    dialogs_.close(Dialog::Compare);
}

} // namespace kc::ui
