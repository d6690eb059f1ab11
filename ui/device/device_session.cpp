#include "ui/device/device_session.h"

#include <utility>

#include "backend/hand_off_texts.h"
#include "model/fleet_run.h"
#include "ui/bridge/bridge_client.h"
#include "ui/device/host_os.h"
#include "ui/device/mount_watcher.h"
#include "ui/dialog_state.h"
#include "ui/native_dialogs.h"
#include "ui/shared_texts.h"

namespace kc::ui {

DeviceSession::DeviceSession(BridgeClient& bridge, NativeDialogs& nativeDialogs, DialogState& dialogs,
                             QString deviceId, int pollIntervalMs, QObject* parent)
    : QObject(parent), bridge_(bridge), nativeDialogs_(nativeDialogs), dialogs_(dialogs),
      deviceId_(std::move(deviceId)) {
    // A coarse timer may shift each tick by up to 5 %.
    pollTimer_.setTimerType(Qt::PreciseTimer);
    pollTimer_.setInterval(pollIntervalMs);
    connect(&pollTimer_, &QTimer::timeout, this, &DeviceSession::poll);
}

void DeviceSession::start() {
    if (stopped_)
        return;
    poll();
    pollTimer_.start();
}

void DeviceSession::stop() {
    stopped_ = true;
    pollTimer_.stop();
}

void DeviceSession::poll() {
    if (stopped_)
        return;
    bridge_.findDeviceVolume(deviceId_, this,
                             [this](const Answer<DeviceVolumeStatus>& answer) { applyPollAnswer(answer); });
}

void DeviceSession::watchMounts(MountWatcher& watcher) {
    connect(&watcher, &MountWatcher::mountsChanged, this, &DeviceSession::pollForMountChange);
}

void DeviceSession::pollForMountChange() {
    if (stopped_)
        return;
    if (mountPollUnderWay_) {
        mountPollAgain_ = true;
        return;
    }
    mountPollUnderWay_ = true;
    bridge_.findDeviceVolume(deviceId_, this, [this](const Answer<DeviceVolumeStatus>& answer) {
        mountPollUnderWay_ = false;
        const bool sameDrive = status_.ready() && answer && answer->ready() && answer->path == status_.path;
        applyPollAnswer(answer);
        // The mounts changed, but the drive is at the same place: it may be another one now (a logger
        // swapped for the next), and the bar speaks of the one there.
        if (sameDrive)
            readDeviceState();
        if (std::exchange(mountPollAgain_, false))
            pollForMountChange();
    });
}

void DeviceSession::readDeviceState() {
    bridge_.readDeviceState(deviceId_, this, [this, path = status_.path](const Answer<DeviceState>& answer) {
        // An answer about a drive that has gone meanwhile, or another one, is stale.
        if (stopped_ || !status_.ready() || status_.path != path)
            return;
        std::optional<DeviceState> state;
        if (answer && answer->present && answer->path == path)
            state = *answer;
        if (state == deviceState_)
            return;
        deviceState_ = std::move(state);
        emit changed();
    });
}

void DeviceSession::applyPollAnswer(const Answer<DeviceVolumeStatus>& answer) {
    if (stopped_)
        return;
    const DeviceVolumeStatus status = answer ? *answer : DeviceVolumeStatus{};
    const bool appeared = status.ready() && (!status_.ready() || status_.path != status.path);
    bool deviceMoved = status != status_;
    status_ = status;
    // The drive written last counts as such only while it stays connected.
    if (lastWrite_ && (!status.ready() || drivePath(status.path) != lastWrite_->job.path))
        lastWrite_.reset();
    if (!status.ready() && deviceState_) {
        deviceState_.reset();
        dialogs_.close(Dialog::InfoText);
    }
    // A drive seen again ends the "safe to unplug" of the one ejected.
    if (status.matchCount > 0 && safeToUnplug_) {
        safeToUnplug_ = false;
        deviceMoved = true;
    }
    if (deviceMoved)
        emit changed();
    if (appeared)
        readDeviceState();
    // Once per ambiguity: only when the previous poll saw no ambiguity.
    if (status.ambiguous && !lastPollAmbiguous_)
        dialogs_.showNotice(sharedText(kc::backend::hand_off_text::kMultipleDrives));
    lastPollAmbiguous_ = status.ambiguous;
    // A notice about the drives goes once its cause has: the extra drives unplugged, the drive plugged in.
    if (const std::optional<QString>& notice = dialogs_.notice();
        notice &&
        ((*notice == sharedText(kc::backend::hand_off_text::kMultipleDrives) && !status.ambiguous) ||
         (*notice == sharedText(kc::backend::hand_off_text::kNotFound) && status.ready())))
        dialogs_.clearNotice();
    if (answer)
        emit polled(status);
}

void DeviceSession::write(const QString& text, bool valid, std::optional<QString> profileId,
                          std::optional<QString> profileName) {
    // A second write while one is under way would race the first on the device; a write during an
    // eject would find the drive going.
    if (writing_ || ejecting_)
        return;
    if (status_.ambiguous) {
        dialogs_.showNotice(sharedText(kc::backend::hand_off_text::kMultipleDrives));
        return;
    }
    if (!status_.present) {
        dialogs_.showNotice(sharedText(kc::backend::hand_off_text::kNotFound));
        return;
    }
    if (!valid) {
        dialogs_.showNotice(validationFailedText());
        return;
    }
    if (!nativeDialogs_.confirm(
            {tr("Write configuration to device?") + QStringLiteral("\n\n") +
                 tr("This will write CONFIG.TXT to the root of Q-4800, replacing any existing CONFIG.TXT."),
             tr("Write"), tr("Cancel")}))
        return;
    writing_ = true;
    lastWrite_.reset();
    emit changed();
    DriveJob job{
        deviceId_, drivePath(status_.path), text, false, std::move(profileId), std::move(profileName), {},
        {}};
    runDriveJob(bridge_, this, job, [this, job](const HandOffOutcome& outcome) { writeDone(job, outcome); });
}

void DeviceSession::writeDone(const DriveJob& job, const HandOffOutcome& outcome) {
    if (stopped_)
        return;
    if (outcome.entry)
        emit journalled(*outcome.entry);
    // Over before the success dialog opens, so that it opens with its Eject ready and focused.
    writing_ = false;
    if (outcome.success()) {
        if (status_.ready() && drivePath(status_.path) == job.path)
            lastWrite_ = Written{job, outcome};
        dialogs_.open(Dialog::WriteSuccess);
        if (const auto journalError = journalErrorText(outcome))
            dialogs_.showNotice(*journalError);
        // CONFIG.TXT is waiting on the drive now.
        if (status_.ready())
            readDeviceState();
    } else {
        // A failed write's own message stays in the notice; the journal's would hide it.
        dialogs_.showNotice(shownMessage(outcome).value_or(journalErrorText(outcome).value_or(QString())));
    }
    emit changed();
}

void DeviceSession::reveal() {
    if (!status_.path || status_.path->empty() || status_.ambiguous)
        return;
    // The system's reason alone ("No such file or directory") would not tell which program is missing or
    // where the drive is, to open it some other way.
    bridge_.revealPath(drivePath(status_.path), this,
                       [this, path = drivePath(status_.path)](const Answer<Done>& answer) {
                           if (!stopped_ && !answer)
                               dialogs_.showNotice(revealFailedText().arg(path, answer.error()));
                       });
}

void DeviceSession::eject() {
    if (!canEject())
        return;
    ejecting_ = true;
    emit changed();
    if (lastWrite_ && lastWrite_->job.path == drivePath(status_.path)) {
        Written written = std::move(*lastWrite_);
        lastWrite_.reset();
        runDriveEject(
            bridge_, this, written.job, written.outcome, [this, written](const HandOffOutcome& outcome) {
                if (stopped_)
                    return;
                if (outcome.entry)
                    emit journalled(*outcome.entry);
                const bool ejected = outcome.success();
                // Another drive is there now: nothing was done to it, and the write it
                // followed is over. Else, tried again, the eject is still a step of that write.
                const bool refused = outcome.eject == model::EjectResult::Refused;
                if (!ejected && !refused && status_.ready() && drivePath(status_.path) == written.job.path)
                    lastWrite_ = written;
                ejectDone(ejected, ejected ? journalErrorText(outcome) : shownMessage(outcome));
                if (refused && status_.ready())
                    readDeviceState();
            });
        return;
    }
    bridge_.ejectDeviceVolume(deviceId_, this, [this](const Answer<Done>& answer) {
        if (stopped_)
            return;
        ejectDone(answer.has_value(), answer ? std::nullopt : std::optional(answer.error()));
    });
}

void DeviceSession::ejectDone(bool ejected, const std::optional<QString>& notice) {
    ejecting_ = false;
    if (ejected) {
        // The drive has gone from the system's list; the next poll will say so too.
        safeToUnplug_ = true;
        status_ = DeviceVolumeStatus{};
        deviceState_.reset();
        dialogs_.close(Dialog::InfoText);
    }
    if (notice)
        dialogs_.showNotice(*notice);
    emit changed();
}

void DeviceSession::openInfo() {
    if (!deviceState_ || !deviceState_->infoText)
        return;
    dialogs_.open(Dialog::InfoText);
}

} // namespace kc::ui
