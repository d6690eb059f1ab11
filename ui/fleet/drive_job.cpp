/*
 * Runs the commands for one drive as a chain of asynchronous bridge calls: write, read back and
 * compare, eject if asked, append to the journal. Each answer either starts the next step or, on
 * failure, jumps straight to the journal, so every branch leads to record() and from there to the
 * caller's callback. The steps share one outcome, which is filled in as they go. A second entry
 * point skips writing and reading and only ejects a drive that was written earlier.
 */
#include "ui/fleet/drive_job.h"

#include <memory>

#include <QPointer>

#include "model/fleet_run.h"
#include "ui/text_catalog_common.h"

namespace kc::ui {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The steps of one job, each started by the answer of the one before.
class DriveJobRun : public std::enable_shared_from_this<DriveJobRun> {
public:
    DriveJobRun(BridgeClient& bridge, const QObject* context, DriveJob job,
                std::function<void(const DriveOutcome&)> onDone)
        : bridge_(bridge), context_(context), job_(std::move(job)), onDone_(std::move(onDone)) {
        // These values hold for steps not reached. A failed write therefore reports write failed,
        // verification not checked, eject not requested.
        outcome_.path = job_.path;
        outcome_.write = fromView(model::kWriteOk);
        outcome_.verification = fromView(model::kVerificationNotChecked);
        outcome_.eject = fromView(model::kEjectNotRequested);
    }

    // Keeps the write and verification results of the earlier job but clears its message, entry
    // and journal error, which this pass sets anew. Setting the eject flag stops ejectIfAsked from
    // going straight to the journal.
    void startEject(const DriveOutcome& written) {
        outcome_ = written;
        outcome_.message.reset();
        outcome_.entry.reset();
        outcome_.journalError.reset();
        job_.eject = true;
        ejectIfAsked();
    }

    void start() {
        // The callback's copy keeps the run alive until the answer comes, since the functions that
        // create it drop their own pointer at once. The object must therefore be owned by a
        // shared_ptr.
        auto self = shared_from_this();
        bridge_.writeConfigToDevice(job_.deviceId, job_.text, context_, [self](const Answer<Done>& answer) {
            if (!answer) {
                self->outcome_.write = fromView(model::kWriteFailed);
                self->outcome_.message = answer.error();
                self->record();
                return;
            }
            self->readBack();
        });
    }

private:
    void readBack() {
        auto self = shared_from_this();
        bridge_.readDeviceState(job_.deviceId, context_, [self](const Answer<DeviceState>& answer) {
            if (!answer) {
                self->outcome_.verification = fromView(model::kVerificationFailed);
                self->outcome_.message = answer.error();
                self->record();
                return;
            }
            // A missing text stays distinct from an empty one when it reaches the comparison.
            const std::optional<std::string> readBack =
                answer->configText ? std::optional(toUtf8(*answer->configText)) : std::nullopt;
            const std::string_view result = model::verificationResult(toUtf8(self->job_.text), readBack);
            self->outcome_.verification = fromView(result);
            // A mismatch ends the chain before the eject; any other result goes on to it.
            if (result == model::kVerificationFailed) {
                self->outcome_.message =
                    fromView(answer->present ? common_text::kReadBackDiffers : common_text::kReadBackGone);
                self->record();
                return;
            }
            self->ejectIfAsked();
        });
    }

    void ejectIfAsked() {
        if (!job_.eject) {
            record();
            return;
        }
        auto self = shared_from_this();
        bridge_.ejectDeviceVolume(job_.deviceId, context_, [self](const Answer<Done>& answer) {
            self->outcome_.eject = fromView(answer ? model::kEjectDone : model::kEjectFailed);
            if (!answer)
                self->outcome_.message = answer.error();
            self->record();
        });
    }

    // The record is built before the journal answers. A journal failure goes into journalError and
    // leaves the write, verification and eject results as they were.
    void record() {
        auto self = shared_from_this();
        const JournalRecord record{QString::fromLatin1(kWindowProgramName),
                                   job_.path,
                                   job_.profileId,
                                   job_.profileName,
                                   job_.text,
                                   outcome_.write,
                                   outcome_.verification,
                                   outcome_.eject,
                                   outcome_.message};
        bridge_.appendJournalEntry(
            job_.deviceId, record, context_, [self](const Answer<JournalEntry>& answer) {
                if (answer)
                    self->outcome_.entry = *answer;
                else
                    self->outcome_.journalError = fromView(common_text::kJournalFailed) + answer.error();
                self->onDone_(self->outcome_);
            });
    }

    BridgeClient& bridge_;
    const QObject* context_;
    DriveJob job_;
    std::function<void(const DriveOutcome&)> onDone_;
    DriveOutcome outcome_;
};

} // namespace

// Steps that were not checked or not requested count as success. A journal error is not considered
// here, so callers have to look at journalError themselves.
bool DriveOutcome::success() const {
    return write == fromView(model::kWriteOk) && verification != fromView(model::kVerificationFailed) &&
           eject != fromView(model::kEjectFailed);
}

void runDriveJob(BridgeClient& bridge, const QObject* context, DriveJob job,
                 std::function<void(const DriveOutcome&)> onDone) {
    std::make_shared<DriveJobRun>(bridge, context, std::move(job), std::move(onDone))->start();
}

} // namespace kc::ui

namespace kc::ui {

void runDriveEject(BridgeClient& bridge, const QObject* context, DriveJob job, DriveOutcome written,
                   std::function<void(const DriveOutcome&)> onDone) {
    std::make_shared<DriveJobRun>(bridge, context, std::move(job), std::move(onDone))->startEject(written);
}

} // namespace kc::ui
