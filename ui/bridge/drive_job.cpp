#include "ui/bridge/drive_job.h"

#include "model/fleet_run.h"

namespace kc::ui {

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

bool DriveOutcome::success() const {
    return write == fromView(model::kWriteOk) && verification != fromView(model::kVerificationFailed) &&
           eject != fromView(model::kEjectFailed) && eject != fromView(model::kEjectRefused);
}

void runDriveJob(BridgeClient& bridge, const QObject* context, const DriveJob& job,
                 std::function<void(const DriveOutcome&)> onDone) {
    const QString path = job.path;
    bridge.handOffToDevice(job, context,
                           [path, onDone = std::move(onDone)](const Answer<DriveOutcome>& answer) {
                               if (answer) {
                                   onDone(*answer);
                                   return;
                               }
                               // The command itself failed: nothing is known to have reached the drive.
                               DriveOutcome failed;
                               failed.path = path;
                               failed.write = fromView(model::kWriteFailed);
                               failed.verification = fromView(model::kVerificationNotChecked);
                               failed.eject = fromView(model::kEjectNotRequested);
                               failed.message = answer.error();
                               onDone(failed);
                           });
}

void runDriveEject(BridgeClient& bridge, const QObject* context, const DriveJob& job, DriveOutcome written,
                   std::function<void(const DriveOutcome&)> onDone) {
    const DriveOutcome before = written;
    bridge.ejectAfterHandOff(
        job, before, context,
        [written = std::move(written), onDone = std::move(onDone)](const Answer<DriveOutcome>& answer) {
            if (answer) {
                onDone(*answer);
                return;
            }
            DriveOutcome failed = written;
            failed.eject = fromView(model::kEjectFailed);
            failed.message = answer.error();
            failed.entry.reset();
            failed.journalError.reset();
            onDone(failed);
        });
}

} // namespace kc::ui
