#include "ui/fleet/drive_job.h"

#include <memory>

#include <QPointer>

#include "model/fleet_run.h"
#include "ui/text_catalog_common.h"

namespace kc::ui {

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

nlohmann::json optionalText(const std::optional<QString>& value) {
    return value ? nlohmann::json(toUtf8(*value)) : nlohmann::json(nullptr);
}

// The steps of one job, each started by the answer of the one before.
class DriveJobRun : public std::enable_shared_from_this<DriveJobRun> {
public:
    DriveJobRun(BridgeClient& bridge, const QObject* context, DriveJob job,
                std::function<void(const DriveOutcome&)> onDone)
        : bridge_(bridge), context_(context), job_(std::move(job)), onDone_(std::move(onDone)) {
        outcome_.path = job_.path;
        outcome_.write = fromView(model::kWriteOk);
        outcome_.verification = fromView(model::kVerificationNotChecked);
        outcome_.eject = fromView(model::kEjectNotRequested);
    }

    void start() {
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
        bridge_.callCommand(
            QStringLiteral("read_device_state"), {{"deviceId", toUtf8(job_.deviceId)}}, context_,
            [self](const CommandAnswer& answer) {
                if (!answer && answer.error() == QStringLiteral("Command read_device_state not found")) {
                    self->ejectIfAsked(); // a backend that cannot read back: not checked
                    return;
                }
                if (!answer) {
                    self->outcome_.verification = fromView(model::kVerificationFailed);
                    self->outcome_.message = answer.error();
                    self->record();
                    return;
                }
                const auto config = answer->find("configText");
                const std::optional<std::string> readBack = config != answer->end() && config->is_string()
                                                                ? std::optional(config->get<std::string>())
                                                                : std::nullopt;
                const std::string_view result = model::verificationResult(toUtf8(self->job_.text), readBack);
                self->outcome_.verification = fromView(result);
                if (result == model::kVerificationFailed) {
                    const bool present = answer->value("present", false);
                    self->outcome_.message =
                        fromView(present ? common_text::kReadBackDiffers : common_text::kReadBackGone);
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
        bridge_.callCommand(QStringLiteral("eject_device_volume"), {{"deviceId", toUtf8(job_.deviceId)}},
                            context_, [self](const CommandAnswer& answer) {
                                self->outcome_.eject =
                                    fromView(answer ? model::kEjectDone : model::kEjectFailed);
                                if (!answer)
                                    self->outcome_.message = answer.error();
                                self->record();
                            });
    }

    void record() {
        auto self = shared_from_this();
        const nlohmann::json args{{"deviceId", toUtf8(job_.deviceId)},
                                  {"program", kWindowProgramName},
                                  {"path", toUtf8(job_.path)},
                                  {"profileId", optionalText(job_.profileId)},
                                  {"profileName", optionalText(job_.profileName)},
                                  {"text", toUtf8(job_.text)},
                                  {"write", toUtf8(outcome_.write)},
                                  {"verification", toUtf8(outcome_.verification)},
                                  {"eject", toUtf8(outcome_.eject)},
                                  {"message", optionalText(outcome_.message)}};
        bridge_.callCommand(
            QStringLiteral("append_journal_entry"), args, context_, [self](const CommandAnswer& answer) {
                if (answer) {
                    if (auto entry = decodeJournalEntry(*answer))
                        self->outcome_.entry = std::move(*entry);
                } else {
                    self->outcome_.journalError = fromView(common_text::kJournalFailed) + answer.error();
                }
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

bool DriveOutcome::success() const {
    return write == fromView(model::kWriteOk) && verification != fromView(model::kVerificationFailed) &&
           eject != fromView(model::kEjectFailed);
}

void runDriveJob(BridgeClient& bridge, const QObject* context, DriveJob job,
                 std::function<void(const DriveOutcome&)> onDone) {
    std::make_shared<DriveJobRun>(bridge, context, std::move(job), std::move(onDone))->start();
}

} // namespace kc::ui
