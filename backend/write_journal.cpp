#include "backend/write_journal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <vector>

#include "backend/file_io.h"
#include "backend/hand_off_texts.h"
#include "backend/journal_file.h"
#include "backend/logger_names.h"
#include "backend/profile_store.h"
#include "backend/sha256.h"
#include "model/fleet_run.h"
#include "platform/file.h"
#include "platform/system_error_text.h"

namespace kc::backend {

using platform::systemErrorText;

namespace {

constexpr std::string_view kJournalFileName = "journal.jsonl";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6"; // …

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

std::string journalText(const std::string& text) {
    return nlohmann::ordered_json(text).dump(-1, ' ', false,
                                             nlohmann::ordered_json::error_handler_t::replace);
}

std::string journalLine(const JournalEntry& entry) {
    // Compact JSON never holds a raw line feed, so the entry stays on its one line.
    return toAnswer(entry).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Cuts `text` to at most `bytes` bytes, at a character's start, and marks the cut.
void shorten(std::string& text, std::size_t bytes) {
    std::size_t keep = bytes > kEllipsis.size() ? bytes - kEllipsis.size() : 0;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) {
        --keep;
    }
    text.resize(keep);
    text += kEllipsis;
}

// The entry's line, its longest free-text fields shortened until it fits what the reader accepts; the
// results and the digest are short and kept whole.
std::string fittedLine(JournalEntry& entry) {
    std::string line = journalLine(entry);
    while (line.size() > kMaxJournalLineBytes) {
        std::string* fields[] = {&entry.program,
                                 &entry.deviceId,
                                 &entry.path,
                                 entry.volumeId ? &*entry.volumeId : nullptr,
                                 entry.loggerName ? &*entry.loggerName : nullptr,
                                 entry.profileId ? &*entry.profileId : nullptr,
                                 entry.profileName ? &*entry.profileName : nullptr,
                                 entry.message ? &*entry.message : nullptr};
        std::string* longest = nullptr;
        std::size_t longestBytes = 0; // as written in the line, escapes included
        for (std::string* field : fields) {
            const std::size_t bytes = field == nullptr ? 0 : journalText(*field).size();
            if (bytes > longestBytes) {
                longest = field;
                longestBytes = bytes;
            }
        }
        // Cut in proportion, as escapes make some bytes longer in the line than others; repeat if short.
        const std::size_t excess = line.size() - kMaxJournalLineBytes;
        const std::size_t target = longestBytes > excess ? longestBytes - excess : 0;
        shorten(*longest,
                static_cast<std::size_t>(static_cast<double>(longest->size()) * static_cast<double>(target) /
                                         static_cast<double>(longestBytes)));
        line = journalLine(entry);
    }
    return line;
}

} // namespace

nlohmann::ordered_json toAnswer(const JournalEntry& entry) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["time"] = entry.time;
    record["program"] = entry.program;
    record["deviceId"] = entry.deviceId;
    record["path"] = entry.path;
    record["volumeId"] = optionalText(entry.volumeId);
    record["loggerName"] = optionalText(entry.loggerName);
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
        .volumeId = optionalMember(document, "volumeId"),
        .profileId = optionalMember(document, "profileId"),
        .profileName = optionalMember(document, "profileName"),
        .sha256 = textMember(document, "sha256"),
        .write = textMember(document, "write"),
        .verification = textMember(document, "verification"),
        .eject = textMember(document, "eject"),
        .message = optionalMember(document, "message"),
        .loggerName = optionalMember(document, "loggerName"),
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

std::optional<std::string> dataFolderOnDrive(const std::string& root, const HostServices& host) {
    const auto folder = configFolder(host);
    if (root.empty() || !folder) {
        return std::nullopt;
    }
    const auto drive = platform::fileSystemOf(pathFromUtf8(root));
    if (!drive) {
        return std::nullopt;
    }
    // A folder not made yet would be made where its nearest existing parent is.
    std::filesystem::path existing = *folder;
    std::optional<std::uint64_t> data = platform::fileSystemOf(existing);
    while (!data && existing.has_relative_path()) {
        existing = existing.parent_path();
        data = platform::fileSystemOf(existing);
    }
    if (data != drive) {
        return std::nullopt;
    }
    const std::u8string folderText = folder->u8string();
    return model::withValues(
        hand_off_text::kDataFolderOnDrive,
        {std::string_view(reinterpret_cast<const char*>(folderText.data()), folderText.size()), root});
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
        .volumeId = record.volumeId,
        .profileId = record.profileId,
        .profileName = record.profileName,
        .sha256 = sha256Hex(record.text),
        .write = record.write,
        .verification = record.verification,
        .eject = record.eject,
        .message = record.message,
        .loggerName = loggerName(record.volumeId, host),
    };
    std::string line = fittedLine(entry);
    line += '\n';
    if (auto appended = appendWholeLine(*file, line); !appended) {
        return std::unexpected(appended.error());
    }
    return entry;
}

std::expected<std::size_t, CommandError> visitJournal(std::optional<std::size_t> limit,
                                                      const std::function<void(const JournalEntry&)>& visit,
                                                      const HostServices& host) {
    auto file = journalFile(host);
    if (!file) {
        return std::unexpected(file.error());
    }
    std::size_t unreadable = 0;
    if (!limit) {
        const auto read = readLines(*file, kMaxJournalLineBytes, [&](std::optional<std::string_view> line) {
            if (line && line->empty()) {
                return;
            }
            const auto entry = line ? journalEntryFromLine(*line) : std::nullopt;
            if (!entry) {
                ++unreadable;
                return;
            }
            visit(*entry);
        });
        if (!read) {
            return std::unexpected(read.error());
        }
        return unreadable;
    }
    std::vector<JournalEntry> newestFirst;
    if (*limit > 0) {
        const auto read =
            readLinesBackward(*file, kMaxJournalLineBytes, [&](std::optional<std::string_view> line) {
                if (line && line->empty()) {
                    return true;
                }
                auto entry = line ? journalEntryFromLine(*line) : std::nullopt;
                if (!entry) {
                    ++unreadable;
                    return true;
                }
                newestFirst.push_back(std::move(*entry));
                return newestFirst.size() < *limit;
            });
        if (!read) {
            return std::unexpected(read.error());
        }
    }
    for (auto entry = newestFirst.rbegin(); entry != newestFirst.rend(); ++entry) {
        visit(*entry);
    }
    return unreadable;
}

std::expected<JournalPage, CommandError> read_journal(std::optional<std::size_t> limit,
                                                      const HostServices& host) {
    JournalPage page;
    const auto unreadable = visitJournal(
        limit, [&](const JournalEntry& entry) { page.entries.push_back(entry); }, host);
    if (!unreadable) {
        return std::unexpected(unreadable.error());
    }
    page.unreadableLines = *unreadable;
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
