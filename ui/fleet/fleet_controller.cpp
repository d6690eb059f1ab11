#include "ui/fleet/fleet_controller.h"

namespace kc::ui {

FleetController::FleetController(BridgeClient& bridge, QString deviceId, QObject* parent)
    : QObject(parent), bridge_(bridge), deviceId_(std::move(deviceId)) {}

void FleetController::arm(const QString& text, int count, std::optional<QString> profileId,
                          std::optional<QString> profileName) {
    if (armed())
        return;
    text_ = text;
    profileId_ = std::move(profileId);
    profileName_ = std::move(profileName);
    roster_.reset();
    run_.emplace(count);
    last_.reset();
    dismissed_ = false;
    emit changed();
}

void FleetController::armWithRoster(std::string roster, int count) {
    if (armed())
        return;
    arm(QString(), count, std::nullopt, std::nullopt);
    roster_ = std::move(roster);
}

void FleetController::dismiss() {
    if (armed() || dismissed_ || !run_)
        return;
    dismissed_ = true;
    emit changed();
}

void FleetController::stop() {
    if (!run_ || !armed())
        return;
    run_->stop();
    emit changed();
}

void FleetController::onDeviceStatus(const DeviceVolumeStatus& status) {
    if (!run_ || !armed() || busy_)
        return;
    const model::FleetPhase before = run_->phase();
    if (!run_->onSighting(model::DriveSighting{status.matchCount, status.path.value_or(std::string())})) {
        if (run_->phase() != before)
            emit changed();
        return;
    }
    busy_ = true;
    emit changed();
    DriveJob job{deviceId_,  drivePath(status.path), text_,           true,
                 profileId_, profileName_,           run_->written(), roster_};
    runDriveJob(bridge_, this, job, [this](const HandOffOutcome& outcome) { driveDone(outcome); });
}

void FleetController::driveDone(const HandOffOutcome& outcome) {
    busy_ = false;
    last_ = outcome;
    if (!run_)
        return;
    const model::DriveEnd end = model::driveEnd(outcome.write, outcome.verification, outcome.eject);
    run_->onDriveEnd(end, outcome.drive);
    if (end == model::DriveEnd::Busy || end == model::DriveEnd::AlreadyWritten ||
        end == model::DriveEnd::NotListed) {
        // Another program is writing this drive, or the run wrote this logger before: the run goes on
        // with the next one.
        emit changed();
        const auto message = shownMessage(outcome);
        if ((end == model::DriveEnd::AlreadyWritten || end == model::DriveEnd::NotListed) && message)
            emit failure(*message);
        return;
    }
    // A write that the journal could not record ends the run like a failed one.
    if (outcome.journalError)
        run_->fail();
    if (outcome.entry)
        emit journalled(*outcome.entry);
    emit changed();
    if (const auto message = shownMessage(outcome); message && !outcome.success())
        emit failure(*message);
    if (const auto journalError = journalErrorText(outcome))
        emit failure(*journalError);
}

} // namespace kc::ui
