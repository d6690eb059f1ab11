#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include "backend/bridge.h"
#include "ui/bridge/device_records.h"
#include "ui/bridge/drive_outcome.h"
#include "ui/bridge/journal_entry.h"
#include "ui/bridge/profile_summary.h"

namespace kc::ui {

// JSON as the backend answers it.
using Json = kc::backend::CommandResult::value_type;

// What a command answers: its value, or the text of its failure in the window's language (shownError).
template <typename T> using Answer = std::expected<T, QString>;
using CommandAnswer = Answer<Json>;

// Success of a command whose value is null.
struct Done {};

// The interface's only way to the backend. Calls return at once; the answer arrives later on the UI
// thread, and is dropped when `context` has been destroyed by then (the screen that asked is gone).
// Answers come back in the order in which the calls were made.
class BridgeClient {
public:
    using Handler = std::function<void(const CommandAnswer&)>;
    template <typename T> using TypedHandler = std::function<void(const Answer<T>&)>;

    virtual ~BridgeClient() = default;

    // Sends one command by name with its argument record (a JSON object of strings).
    virtual void callCommand(const QString& name, nlohmann::json args, const QObject* context,
                             Handler onAnswer) = 0;

    // As callCommand, with the answer first turned by `prepare` into what `onPrepared` needs, where the
    // answer arrives: a bridge with a worker thread does it there, so that decoding and freeing a long
    // answer never holds up the window, and the UI thread receives only the result.
    using Prepared = std::shared_ptr<void>;
    using Prepare = std::function<Prepared(CommandAnswer&& answer)>;
    virtual void callPrepared(const QString& name, nlohmann::json args, const QObject* context,
                              Prepare prepare, std::function<void(Prepared)> onPrepared);

    // One thin call per command: fixes the name and the argument keys and decodes the answer. A value
    // of the wrong shape fails with a text of its own.
    void findDeviceVolume(const QString& deviceId, const QObject* context,
                          TypedHandler<DeviceVolumeStatus> onAnswer);
    void revealPath(const QString& path, const QObject* context, TypedHandler<Done> onAnswer);
    // Ejects the drive and waits until the system has let go of it (up to about four seconds).
    void ejectDeviceVolume(const QString& deviceId, const QObject* context, TypedHandler<Done> onAnswer);
    void readDeviceState(const QString& deviceId, const QObject* context, TypedHandler<DeviceState> onAnswer);
    // One drive's whole hand-off in one command: write, read back, eject when `job` asks, and the
    // journal's line of it, all under the window's program name.
    void handOffToDevice(const DriveJob& job, const QObject* context, TypedHandler<HandOffOutcome> onAnswer);
    // A later eject of the drive that `job` wrote, as `written` says (its read-back, the drive it found,
    // its journal entry): refused when another drive is there, else completing that write's entry.
    void ejectAfterHandOff(const DriveJob& job, const HandOffOutcome& written, const QObject* context,
                           TypedHandler<HandOffOutcome> onAnswer);
    // The last `limit` entries of the journal of writes, oldest first.
    void readJournal(int limit, const QObject* context, TypedHandler<JournalPage> onAnswer);
    // list_profiles has no thin call: ProfileList decodes its answer where it arrives (callPrepared).
    // No profileId means a new profile.
    void saveProfile(const QString& deviceId, const QString& displayName, const QString& text,
                     const std::optional<QString>& profileId, const QObject* context,
                     TypedHandler<ProfileSummary> onAnswer);
    void loadProfile(const QString& deviceId, const QString& profileId, const QObject* context,
                     TypedHandler<QString> onAnswer);
    void deleteProfile(const QString& deviceId, const QString& profileId, const QObject* context,
                       TypedHandler<Done> onAnswer);
    void importProfile(const QString& deviceId, const QString& displayName, const QString& text,
                       const QObject* context, TypedHandler<ProfileSummary> onAnswer);
    // read_text_file has no thin call of its own: callCommand("read_text_file", {{"path", …}}) and
    // decode with decodeText.
};

// Decoders of answer values; used by the thin calls and by direct callCommand users.
Answer<QString> decodeText(const Json& value);
Answer<DeviceVolumeStatus> decodeDeviceVolumeStatus(const Json& value);
Answer<DeviceState> decodeDeviceState(const Json& value);
Answer<JournalPage> decodeJournalPage(const Json& value);
Answer<HandOffOutcome> decodeHandOffOutcome(const Json& value);
Answer<ProfileSummary> decodeProfileSummary(const Json& value);
// A listing handed over (moved in) gives its strings to the records.
Answer<std::vector<ProfileSummary>> decodeProfileList(Json value);

std::string toUtf8(const QString& text);

} // namespace kc::ui
