#include "backend/write_journal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <deque>

#include "backend/journal_file.h"
#include "backend/profile_store.h"
#include "backend/sha256.h"
#include "model/fleet_run.h"
#include "platform/system_error_text.h"

namespace kc::backend {

using platform::systemErrorText;

namespace {

constexpr std::string_view kJournalFileName = "journal.jsonl";
// An entry is a few hundred bytes; a longer line was not written by this program.
constexpr std::size_t kMaxLineBytes = 64 * 1024;

constexpr std::array kWriteResults{model::kWriteOk, model::kWriteFailed};
constexpr std::array kVerificationResults{model::kVerificationPassed, model::kVerificationFailed,
                                          model::kVerificationNotChecked};
constexpr std::array kEjectResults{model::kEjectDone, model::kEjectFailed, model::kEjectNotRequested};

template <std::size_t N> bool oneOf(const std::array<std::string_view, N>& allowed, std::string_view value) {
    return std::ranges::find(allowed, value) != allowed.end();
}

nlohmann::ordered_json optionalText(const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

std::string textMember(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::optional<std::string> optionalMember(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

std::optional<CommandError> refusedRecord(const JournalRecord& record) {
    if (!oneOf(kWriteResults, record.write)) {
        return CommandError{"Invalid write result for the journal: " + record.write};
    }
    if (!oneOf(kVerificationResults, record.verification)) {
        return CommandError{"Invalid verification result for the journal: " + record.verification};
    }
    if (!oneOf(kEjectResults, record.eject)) {
        return CommandError{"Invalid eject result for the journal: " + record.eject};
    }
    return std::nullopt;
}

} // namespace

nlohmann::ordered_json toAnswer(const JournalEntry& entry) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["time"] = entry.time;
    record["program"] = entry.program;
    record["deviceId"] = entry.deviceId;
    record["path"] = entry.path;
    record["profileId"] = optionalText(entry.profileId);
    record["profileName"] = optionalText(entry.profileName);
    record["sha256"] = entry.sha256;
    record["write"] = entry.write;
    record["verification"] = entry.verification;
    record["eject"] = entry.eject;
    record["message"] = optionalText(entry.message);
    return record;
}

nlohmann::ordered_json toAnswer(const JournalPage& page) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    auto entries = nlohmann::ordered_json::array();
    for (const JournalEntry& entry : page.entries) {
        entries.push_back(toAnswer(entry));
    }
    record["entries"] = std::move(entries);
    record["unreadableLines"] = page.unreadableLines;
    return record;
}

std::optional<JournalEntry> journalEntryFromLine(std::string_view line) {
    const auto document = nlohmann::json::parse(line, nullptr, false);
    if (!document.is_object()) {
        return std::nullopt;
    }
    return JournalEntry{
        .time = textMember(document, "time"),
        .program = textMember(document, "program"),
        .deviceId = textMember(document, "deviceId"),
        .path = textMember(document, "path"),
        .profileId = optionalMember(document, "profileId"),
        .profileName = optionalMember(document, "profileName"),
        .sha256 = textMember(document, "sha256"),
        .write = textMember(document, "write"),
        .verification = textMember(document, "verification"),
        .eject = textMember(document, "eject"),
        .message = optionalMember(document, "message"),
    };
}

std::string utcTimeText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss clock{seconds - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(clock.hours().count()),
                  static_cast<long long>(clock.minutes().count()),
                  static_cast<long long>(clock.seconds().count()));
    return text;
}

std::expected<std::filesystem::path, CommandError> journalFile(const HostServices& host) {
    auto folder = configFolder(host);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    return *folder / kJournalFileName;
}

std::expected<JournalEntry, CommandError> append_journal_entry(const JournalRecord& record,
                                                               const HostServices& host) {
    if (auto refused = refusedRecord(record)) {
        return std::unexpected(*refused);
    }
    auto file = journalFile(host);
    if (!file) {
        return std::unexpected(file.error());
    }
    if (const auto code = createFolderChain(file->parent_path())) {
        return std::unexpected(CommandError{systemErrorText(*code)});
    }
    JournalEntry entry{
        .time = utcTimeText(host.now()),
        .program = record.program,
        .deviceId = record.deviceId,
        .path = record.path,
        .profileId = record.profileId,
        .profileName = record.profileName,
        .sha256 = sha256Hex(record.text),
        .write = record.write,
        .verification = record.verification,
        .eject = record.eject,
        .message = record.message,
    };
    // Compact JSON never holds a raw line feed, so the entry stays on its one line.
    std::string line = toAnswer(entry).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line += '\n';
    if (auto appended = appendWholeLine(*file, line); !appended) {
        return std::unexpected(appended.error());
    }
    return entry;
}

std::expected<JournalPage, CommandError> read_journal(std::optional<std::size_t> limit,
                                                      const HostServices& host) {
    auto file = journalFile(host);
    if (!file) {
        return std::unexpected(file.error());
    }
    JournalPage page;
    std::deque<JournalEntry> kept;
    const auto read = readLines(*file, kMaxLineBytes, [&](std::optional<std::string_view> line) {
        if (line && line->empty()) {
            return;
        }
        auto entry = line ? journalEntryFromLine(*line) : std::nullopt;
        if (!entry) {
            ++page.unreadableLines;
            return;
        }
        if (limit && *limit == 0) {
            return;
        }
        kept.push_back(std::move(*entry));
        if (limit && kept.size() > *limit) {
            kept.pop_front();
        }
    });
    if (!read) {
        return std::unexpected(read.error());
    }
    page.entries.assign(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
    return page;
}

std::expected<std::optional<std::size_t>, CommandError> journalLimit(const std::optional<std::string>& text) {
    if (!text) {
        return std::optional<std::size_t>();
    }
    std::size_t value = 0;
    const char* end = text->data() + text->size();
    const auto parsed = std::from_chars(text->data(), end, value);
    if (text->empty() || parsed.ec != std::errc() || parsed.ptr != end) {
        return std::unexpected(CommandError{"Invalid number of journal entries: " + *text});
    }
    return std::optional<std::size_t>(value);
}

} // namespace kc::backend
