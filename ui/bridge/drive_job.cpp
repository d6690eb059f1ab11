#include "ui/bridge/drive_job.h"

#include "backend/hand_off_texts.h"
#include "ui/translation.h"

namespace kc::ui {

std::optional<QString> shownMessage(const HandOffOutcome& outcome) {
    if (!outcome.message)
        return std::nullopt;
    return shownRecordedText(std::string_view(*outcome.message));
}

std::optional<QString> journalErrorText(const HandOffOutcome& outcome) {
    if (!outcome.journalError)
        return std::nullopt;
    return shownText(backend::hand_off_text::kJournalFailed)
        .arg(QString::fromStdString(*outcome.journalError));
}

void runDriveJob(BridgeClient& bridge, const QObject* context, const DriveJob& job,
                 std::function<void(const HandOffOutcome&)> onDone) {
    bridge.handOffToDevice(job, context, [onDone = std::move(onDone)](const Answer<HandOffOutcome>& answer) {
        if (answer) {
            onDone(*answer);
            return;
        }
        // The command itself failed: nothing is known to have reached the drive.
        HandOffOutcome failed;
        failed.write = model::WriteResult::Failed;
        failed.message = toUtf8(answer.error());
        onDone(failed);
    });
}

void runDriveEject(BridgeClient& bridge, const QObject* context, const DriveJob& job, HandOffOutcome written,
                   std::function<void(const HandOffOutcome&)> onDone) {
    const HandOffOutcome before = written;
    bridge.ejectAfterHandOff(
        job, before, context,
        [written = std::move(written), onDone = std::move(onDone)](const Answer<HandOffOutcome>& answer) {
            if (answer) {
                onDone(*answer);
                return;
            }
            HandOffOutcome failed = written;
            failed.eject = model::EjectResult::Failed;
            failed.message = toUtf8(answer.error());
            failed.entry.reset();
            failed.journalError.reset();
            onDone(failed);
        });
}

} // namespace kc::ui
