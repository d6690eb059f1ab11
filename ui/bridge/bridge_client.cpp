#include "ui/bridge/bridge_client.h"

#include "backend/hand_off.h"
#include "device/device_volume_answer.h"

namespace kc::ui {

namespace {

// The length is passed along, so a text that contains a zero character is not cut off there.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Builds the text for a value of the wrong shape: "text expected" becomes "unexpected answer: text
// expected". `what` is read as Latin-1, so keep these literals to that character set.
QString shapeError(const char* what) {
    return QStringLiteral("unexpected answer: %1").arg(QLatin1String(what));
}

// Adapts a typed handler to the plain one that callCommand takes. The closure owns the caller's
// handler, since it runs after the thin call has returned; `decode` is a bare function pointer, so
// nothing it refers to can go out of scope. The handler is called exactly once per answer, with
// the error, the decoded value or the decoder's own error.
template <typename T>
BridgeClient::Handler decoded(BridgeClient::TypedHandler<T> onAnswer, Answer<T> (*decode)(const Json&)) {
    return [onAnswer = std::move(onAnswer), decode](const CommandAnswer& answer) {
        // There is no value to decode in a failed answer, so the backend's error text goes on as
        // it is and the decoder is not run.
        if (!answer) {
            onAnswer(std::unexpected(answer.error()));
            return;
        }
        onAnswer(decode(*answer));
    };
}

// Any successful answer counts as done: the value is ignored, not checked for null, so these
// commands can fail only through the error side of the answer.
Answer<Done> decodeNothing(const Json&) {
    return Done{};
}

} // namespace

// Counterpart of fromUtf8 for the way out: JSON strings hold UTF-8, while QString holds UTF-16.
std::string toUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// An empty string is a valid text here, but null is not: unlike optionalText, this fails on it.
Answer<QString> decodeText(const Json& value) {
    if (!value.is_string())
        return std::unexpected(shapeError("text expected"));
    return fromUtf8(value.get<std::string>());
}

Answer<DeviceVolumeStatus> decodeDeviceVolumeStatus(const Json& value) {
    if (auto status = device::volumeStatusFromAnswer(value))
        return *status;
    return std::unexpected(shapeError("device status expected"));
}

Answer<DeviceState> decodeDeviceState(const Json& value) {
    if (auto state = device::deviceStateFromAnswer(value))
        return *state;
    return std::unexpected(shapeError("device state expected"));
}

Answer<HandOffOutcome> decodeHandOffOutcome(const Json& value) {
    if (auto outcome = backend::handOffOutcomeFromAnswer(value))
        return *outcome;
    return std::unexpected(shapeError("hand-off outcome expected"));
}

Answer<ProfileSummary> decodeProfileSummary(const Json& value) {
    if (auto summary = backend::profileSummaryFromAnswer(value))
        return std::move(*summary);
    return std::unexpected(shapeError("profile expected"));
}

Answer<std::vector<ProfileSummary>> decodeProfileList(Json value) {
    if (auto list = backend::profileListFromAnswer(std::move(value)))
        return std::move(*list);
    return std::unexpected(shapeError("profile list expected"));
}

void BridgeClient::callPrepared(const QString& name, nlohmann::json args, const QObject* context,
                                Prepare prepare, std::function<void(Prepared)> onPrepared) {
    callCommand(name, std::move(args), context,
                [prepare = std::move(prepare), onPrepared = std::move(onPrepared)](
                    const CommandAnswer& answer) { onPrepared(prepare(CommandAnswer(answer))); });
}

void BridgeClient::findDeviceVolume(const QString& deviceId, const QObject* context,
                                    TypedHandler<DeviceVolumeStatus> onAnswer) {
    // In nlohmann::json a braced list of pairs that each start with a string becomes an object, so
    // this is {"deviceId": "..."} and not an array. The calls below rely on the same rule.
    callCommand(QStringLiteral("find_device_volume"), {{"deviceId", toUtf8(deviceId)}}, context,
                decoded(std::move(onAnswer), &decodeDeviceVolumeStatus));
}

void BridgeClient::revealPath(const QString& path, const QObject* context, TypedHandler<Done> onAnswer) {
    callCommand(QStringLiteral("reveal_path"), {{"path", toUtf8(path)}}, context,
                decoded(std::move(onAnswer), &decodeNothing));
}

void BridgeClient::ejectDeviceVolume(const QString& deviceId, const QObject* context,
                                     TypedHandler<Done> onAnswer) {
    callCommand(QStringLiteral("eject_device_volume"), {{"deviceId", toUtf8(deviceId)}}, context,
                decoded(std::move(onAnswer), &decodeNothing));
}

void BridgeClient::readDeviceState(const QString& deviceId, const QObject* context,
                                   TypedHandler<DeviceState> onAnswer) {
    callCommand(QStringLiteral("read_device_state"), {{"deviceId", toUtf8(deviceId)}}, context,
                decoded(std::move(onAnswer), &decodeDeviceState));
}

namespace {

// The arguments that both hand-off commands take first.
nlohmann::json handOffArgs(const DriveJob& job) {
    // Same rule as in appendJournalEntry: unset goes out as null, with the key still present.
    const auto optional = [](const std::optional<QString>& value) {
        return value ? nlohmann::json(toUtf8(*value)) : nlohmann::json(nullptr);
    };
    // The program name is fixed here, whereas appendJournalEntry takes it from its record. Callers
    // add their own further keys to the returned object.
    return {{"deviceId", toUtf8(job.deviceId)},
            {"program", kWindowProgramName},
            {"path", toUtf8(job.path)},
            {"profileId", optional(job.profileId)},
            {"profileName", optional(job.profileName)},
            {"text", toUtf8(job.text)}};
}

} // namespace

void BridgeClient::handOffToDevice(const DriveJob& job, const QObject* context,
                                   TypedHandler<HandOffOutcome> onAnswer) {
    nlohmann::json args = handOffArgs(job);
    args["eject"] = job.eject;
    nlohmann::json written = nlohmann::json::array();
    for (const model::DriveIdentity& drive : job.alreadyWritten) {
        if (drive.volumeId)
            written.push_back(*drive.volumeId);
    }
    args["alreadyWritten"] = std::move(written);
    if (job.roster)
        args["roster"] = *job.roster;
    callCommand(QStringLiteral("hand_off_to_device"), std::move(args), context,
                decoded(std::move(onAnswer), &decodeHandOffOutcome));
}

void BridgeClient::ejectAfterHandOff(const DriveJob& job, const HandOffOutcome& written,
                                     const QObject* context, TypedHandler<HandOffOutcome> onAnswer) {
    const auto optional = [](const std::optional<std::string>& value) {
        return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    };
    nlohmann::json args = handOffArgs(job);
    args["verification"] = std::string(model::wordOf(written.verification));
    // The drive that the write found, so that only that one is ejected, and the entry the eject completes.
    if (written.drive) {
        args["path"] = written.drive->path;
        args["volumeId"] = optional(written.drive->volumeId);
        args["device"] = optional(written.drive->device);
    }
    args["journalTime"] = written.entry ? nlohmann::json(written.entry->time) : nlohmann::json(nullptr);
    callCommand(QStringLiteral("eject_after_hand_off"), std::move(args), context,
                decoded(std::move(onAnswer), &decodeHandOffOutcome));
}

void BridgeClient::readJournal(int limit, const QObject* context, TypedHandler<JournalPage> onAnswer) {
    // The limit travels as decimal text, 50 as "50", in keeping with the string arguments of
    // callCommand. It is not checked here: zero or a negative number is sent as given.
    callCommand(QStringLiteral("read_journal"), {{"limit", std::to_string(limit)}}, context,
                decoded(std::move(onAnswer), &decodeJournalPage));
}

void BridgeClient::saveProfile(const QString& deviceId, const QString& displayName, const QString& text,
                               const std::optional<QString>& profileId, const QObject* context,
                               TypedHandler<ProfileSummary> onAnswer) {
    // profileId starts as null and is replaced only when one is given, so the key is present in
    // both cases and null stands for a new profile.
    nlohmann::json args{{"deviceId", toUtf8(deviceId)},
                        {"displayName", toUtf8(displayName)},
                        {"text", toUtf8(text)},
                        {"profileId", nullptr}};
    if (profileId)
        args["profileId"] = toUtf8(*profileId);
    callCommand(QStringLiteral("save_profile"), std::move(args), context,
                decoded(std::move(onAnswer), &decodeProfileSummary));
}

void BridgeClient::loadProfile(const QString& deviceId, const QString& profileId, const QObject* context,
                               TypedHandler<QString> onAnswer) {
    // The answer must be a text: an empty profile text reaches the caller as an empty string,
    // while null is reported as a shape error.
    callCommand(QStringLiteral("load_profile"),
                {{"deviceId", toUtf8(deviceId)}, {"profileId", toUtf8(profileId)}}, context,
                decoded(std::move(onAnswer), &decodeText));
}

void BridgeClient::deleteProfile(const QString& deviceId, const QString& profileId, const QObject* context,
                                 TypedHandler<Done> onAnswer) {
    callCommand(QStringLiteral("delete_profile"),
                {{"deviceId", toUtf8(deviceId)}, {"profileId", toUtf8(profileId)}}, context,
                decoded(std::move(onAnswer), &decodeNothing));
}

void BridgeClient::importProfile(const QString& deviceId, const QString& displayName, const QString& text,
                                 const QObject* context, TypedHandler<ProfileSummary> onAnswer) {
    // Sends no profileId key at all, unlike saveProfile, but its answer has the same shape and
    // goes through the same decoder.
    callCommand(
        QStringLiteral("import_profile"),
        {{"deviceId", toUtf8(deviceId)}, {"displayName", toUtf8(displayName)}, {"text", toUtf8(text)}},
        context, decoded(std::move(onAnswer), &decodeProfileSummary));
}

} // namespace kc::ui
