#pragma once

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "backend/command_answer.h"
#include "backend/hand_off.h"
#include "backend/logger_list.h"
#include "backend/profile_store.h"
#include "backend/write_journal.h"
#include "device/device_volume_answer.h"
#include "ui/bridge/bridge_client.h"

namespace kc::ui::testing {

// Records every call and answers only when told: either one pending call at a time (answer), or every
// call of a name automatically from the event loop (setAutoAnswer). Answers are never delivered inside
// callCommand, as with the real bridge.
class FakeBridge final : public BridgeClient {
public:
    struct Call {
        QString name;
        nlohmann::json args;
        QPointer<const QObject> context;
        Handler handler;
        bool answered = false;

        std::string arg(const char* key) const {
            return args.contains(key) && args[key].is_string() ? args[key].get<std::string>() : std::string();
        }
    };

    void callCommand(const QString& name, nlohmann::json args, const QObject* context,
                     Handler onAnswer) override {
        calls_.push_back(Call{name, std::move(args), context, std::move(onAnswer)});
        if (auto it = autoAnswers_.find(name); it != autoAnswers_.end()) {
            const std::size_t index = calls_.size() - 1;
            QTimer::singleShot(0, [this, index, answer = it->second] { deliver(index, answer); });
        }
    }

    // Every later call of `name` is answered with `answer` as soon as the event loop runs.
    void setAutoAnswer(const QString& name, CommandAnswer answer) { autoAnswers_[name] = std::move(answer); }
    void clearAutoAnswer(const QString& name) { autoAnswers_.erase(name); }

    // Answers the oldest unanswered call of `name`; false when there is none.
    bool answer(const QString& name, const CommandAnswer& answer) {
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            if (!calls_[i].answered && calls_[i].name == name) {
                deliver(i, answer);
                return true;
            }
        }
        return false;
    }
    bool answerValue(const QString& name, Json value) {
        return answer(name, CommandAnswer(std::move(value)));
    }
    bool answerError(const QString& name, const QString& message) {
        return answer(name, CommandAnswer(std::unexpected(message)));
    }

    const std::vector<Call>& calls() const { return calls_; }
    QStringList callNames() const {
        QStringList names;
        for (const Call& c : calls_)
            names << c.name;
        return names;
    }
    int count(const QString& name) const {
        int n = 0;
        for (const Call& c : calls_)
            n += c.name == name ? 1 : 0;
        return n;
    }
    int pending(const QString& name) const {
        int n = 0;
        for (const Call& c : calls_)
            n += (c.name == name && !c.answered) ? 1 : 0;
        return n;
    }
    const Call* last(const QString& name) const {
        for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }
    void clearCalls() { calls_.clear(); }

private:
    void deliver(std::size_t index, const CommandAnswer& answer) {
        if (index >= calls_.size() || calls_[index].answered)
            return;
        calls_[index].answered = true;
        // Copy first: the handler may make new calls and so grow the list.
        const Call call = calls_[index];
        if (call.context)
            call.handler(answer);
    }

    std::vector<Call> calls_;
    std::map<QString, CommandAnswer> autoAnswers_;
};

// Profiles and the logger plugged in as list_profiles, save_profile, import_profile and
// read_logger_identity answer them, made by the backend's own encoders like the drive's answers below.
inline backend::ProfileSummary storedProfile(const std::string& id, const std::string& name,
                                             std::optional<std::string> updatedAt = "1700000000") {
    return backend::ProfileSummary{
        .id = id, .displayName = name, .path = "/p/" + id + ".txt", .builtIn = false, .updatedAt = updatedAt};
}
inline Json profileAnswer(const backend::ProfileSummary& profile) {
    return backend::toAnswer(profile);
}
inline Json profileListAnswer(const std::vector<backend::ProfileSummary>& profiles) {
    return backend::toAnswer(profiles);
}
inline Json identityAnswer(const std::string& path, std::optional<std::string> volumeId,
                           std::optional<std::string> name) {
    return backend::toAnswer(backend::LoggerIdentity{.path = path, .volumeId = volumeId, .name = name});
}

// A drive answer as a cell of a data-driven test. Wrapped, because Qt's meta-type checks look into the JSON
// type's comparison templates, which do not compile with MinGW's headers.
struct JsonCell {
    Json json;
};

// A find_device_volume answer of the three shapes, made by the backend's own encoder: the window's tests
// read what the backend writes, so a member renamed on one side fails them.
inline Json volumeNone() {
    return device::toAnswer(device::DeviceVolumeStatus{});
}
inline Json volumeOne(const char* path = "E:\\") {
    return device::toAnswer(device::DeviceVolumeStatus{
        .present = true, .path = path, .label = "Q-4800", .matchCount = 1, .ambiguous = false});
}
inline Json volumeMany(int count = 2) {
    return device::toAnswer(device::DeviceVolumeStatus{.present = false,
                                                       .path = std::nullopt,
                                                       .label = "Q-4800",
                                                       .matchCount = static_cast<std::uint32_t>(count),
                                                       .ambiguous = true});
}

// A result as a test names it, in the journal's word; a word that names none fails the test.
template <typename Result> Result resultNamed(const char* word) {
    const auto result = model::resultOfWord<Result>(word);
    if (!result)
        throw std::invalid_argument(std::string("no such result: ") + word);
    return *result;
}

inline std::optional<std::string> textOrNone(const Json& value) {
    return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

// The journal entry the backend records for the hand-off asked by `call`: its record as it went in, with the
// outcome, the time and the digest; made by the backend's own encoder, as every answer below.
inline backend::JournalEntry handOffJournalEntry(const FakeBridge::Call& call, const char* write,
                                                 const char* verification, const char* eject,
                                                 const Json& message = nullptr) {
    return backend::JournalEntry{
        .time = "2026-05-17T09:30:00Z",
        .program = call.arg("program"),
        .deviceId = call.arg("deviceId"),
        .path = call.arg("path"),
        .volumeId = textOrNone(call.args.value("volumeId", Json())),
        .profileId = textOrNone(call.args.value("profileId", Json())),
        .profileName = textOrNone(call.args.value("profileName", Json())),
        .sha256 = "ab",
        .write = resultNamed<model::WriteResult>(write),
        .verification = resultNamed<model::Verification>(verification),
        .eject = resultNamed<model::EjectResult>(eject),
        .message = textOrNone(message),
        .loggerName = std::nullopt,
    };
}
inline Json handOffEntry(const FakeBridge::Call& call, const char* write, const char* verification,
                         const char* eject, const Json& message = nullptr) {
    return backend::toAnswer(handOffJournalEntry(call, write, verification, eject, message));
}

// A hand_off_to_device or eject_after_hand_off answer; `entry` is one of handOffEntry, or null.
inline Json handOffAnswer(const char* write, const char* verification, const char* eject,
                          const Json& message = nullptr, const Json& entry = nullptr,
                          const Json& journalError = nullptr) {
    backend::HandOffOutcome outcome{.write = resultNamed<model::WriteResult>(write),
                                    .verification = resultNamed<model::Verification>(verification),
                                    .eject = resultNamed<model::EjectResult>(eject),
                                    .message = textOrNone(message),
                                    .entry = std::nullopt,
                                    .journalError = textOrNone(journalError),
                                    .drive = std::nullopt};
    if (!entry.is_null()) {
        outcome.entry = backend::journalEntryFromAnswer(entry);
        if (!outcome.entry)
            throw std::invalid_argument("no journal entry: " + entry.dump());
    }
    return backend::toAnswer(outcome);
}

// A read_journal answer.
inline Json journalAnswer(std::vector<backend::JournalEntry> entries, std::size_t unreadableLines = 0) {
    return backend::toAnswer(backend::JournalPage{std::move(entries), unreadableLines});
}

} // namespace kc::ui::testing
