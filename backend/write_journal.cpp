#include "backend/write_journal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "backend/answer_members.h"
#include "backend/file_io.h"
#include "backend/hand_off_texts.h"
#include "backend/journal_file.h"
#include "backend/logger_names.h"
#include "backend/profile_store.h"
#include "backend/sha256.h"
#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/utf8.h"

namespace kc::backend {

using platform::systemErrorText;

namespace {

constexpr std::string_view kJournalFileName = "journal.jsonl";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6"; // …

nlohmann::ordered_json optionalText(const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// A missing member and one that is not a string both give an empty text, so callers cannot tell
// them from a stored "".
std::string textMember(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Null fails the string test, so a value written as null by optionalText comes back as nullopt,
// while a stored "" stays an empty text.
std::optional<std::string> optionalMember(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

template <auto Member> std::string_view wordMember(const JournalEntry& entry) {
    return model::wordOf(entry.*Member);
}

// Sets the result that `word` names; false, leaving the entry as it was, for a word that names none.
template <auto Member> bool setWordMember(JournalEntry& entry, std::string_view word) {
    using Result = std::remove_cvref_t<decltype(entry.*Member)>;
    const auto result = model::resultOfWord<Result>(word);
    if (result) {
        entry.*Member = *result;
    }
    return result.has_value();
}

// The members of a journal line, in the order the line holds them; each is a text, a text or null, or a
// result in its word.
struct JournalField {
    const char* key;
    std::string JournalEntry::*text = nullptr;
    std::optional<std::string> JournalEntry::*optional = nullptr;
    std::string_view (*word)(const JournalEntry&) = nullptr;
    bool (*setWord)(JournalEntry&, std::string_view) = nullptr;
};
template <auto Member> constexpr JournalField resultField(const char* key) {
    return {key, nullptr, nullptr, &wordMember<Member>, &setWordMember<Member>};
}
constexpr JournalField kJournalFields[] = {
    {"time", &JournalEntry::time},
    {"program", &JournalEntry::program},
    {"deviceId", &JournalEntry::deviceId},
    {"path", &JournalEntry::path},
    {"volumeId", nullptr, &JournalEntry::volumeId},
    {"loggerName", nullptr, &JournalEntry::loggerName},
    {"profileId", nullptr, &JournalEntry::profileId},
    {"profileName", nullptr, &JournalEntry::profileName},
    {"sha256", &JournalEntry::sha256},
    resultField<&JournalEntry::write>("write"),
    resultField<&JournalEntry::verification>("verification"),
    resultField<&JournalEntry::eject>("eject"),
    {"message", nullptr, &JournalEntry::message},
};

// The members that name a write: a line that completes an entry names it by these, in this order.
constexpr std::array<std::string_view, 5> kWriteNames{"time", "program", "path", "volumeId", "sha256"};

bool namesWrite(const JournalField& field) {
    return std::ranges::find(kWriteNames, field.key) != kWriteNames.end();
}

// What a line's result reads as when its word names none (or it has none): what the window has always
// shown for such a line.
JournalEntry lenientEntry() {
    JournalEntry entry;
    entry.write = model::WriteResult::Failed;
    entry.verification = model::Verification::NotChecked;
    entry.eject = model::EjectResult::NotRequested;
    return entry;
}

// One JSON string as this program writes it, from just after its opening quote: the escapes the writer
// uses and no other (the two-character ones, and for the other control characters a "u00" escape with
// two lower-case hex digits), into `out`; answers the position after the closing quote, or npos.
std::size_t writtenString(std::string_view line, std::size_t at, std::string& out) {
    std::size_t run = at;
    for (; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"') {
            out.append(line.substr(run, at - run));
            return at + 1;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            return std::string_view::npos;
        }
        if (c != '\\') {
            continue;
        }
        out.append(line.substr(run, at - run));
        if (++at == line.size()) {
            return std::string_view::npos;
        }
        switch (line[at]) {
        case '"':
        case '\\':
            out.push_back(line[at]);
            break;
        case 'b':
            out.push_back('\b');
            break;
        case 'f':
            out.push_back('\f');
            break;
        case 'n':
            out.push_back('\n');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 'u': {
            constexpr std::string_view kHex = "0123456789abcdef";
            if (line.size() - at < 5 || line[at + 1] != '0' || line[at + 2] != '0' || line[at + 3] > '1' ||
                line[at + 3] < '0' || kHex.find(line[at + 4]) == std::string_view::npos) {
                return std::string_view::npos;
            }
            const char value =
                static_cast<char>((line[at + 3] - '0') * 16 + static_cast<int>(kHex.find(line[at + 4])));
            // The writer gives these their short escapes.
            if (value == '\b' || value == '\f' || value == '\n' || value == '\r' || value == '\t') {
                return std::string_view::npos;
            }
            out.push_back(value);
            at += 4;
            break;
        }
        default:
            return std::string_view::npos;
        }
        run = at + 1;
    }
    return std::string_view::npos;
}

// The entry of a line exactly as this program writes it (toAnswer's members in order, compact JSON),
// read without a JSON parser; nullopt for any other form, which is left to the parser. Such a line is
// also the entry's own JSON as it would be written again, byte for byte.
std::optional<JournalEntry> entryAsWritten(std::string_view line) {
    if (!line.starts_with('{') || !line.ends_with('}') || !platform::isValidUtf8(line)) {
        return std::nullopt;
    }
    JournalEntry entry;
    std::size_t at = 1;
    for (const JournalField& field : kJournalFields) {
        if (&field != &kJournalFields[0]) {
            if (at >= line.size() || line[at] != ',') {
                return std::nullopt;
            }
            ++at;
        }
        const std::size_t keyLength = std::char_traits<char>::length(field.key);
        if (line.size() - at < keyLength + 3 || line[at] != '"' ||
            line.compare(at + 1, keyLength, field.key) != 0 || line[at + 1 + keyLength] != '"' ||
            line[at + 2 + keyLength] != ':') {
            return std::nullopt;
        }
        at += keyLength + 3;
        if (field.optional != nullptr && line.compare(at, 4, "null") == 0) {
            at += 4;
            continue;
        }
        if (at >= line.size() || line[at] != '"') {
            return std::nullopt;
        }
        std::string word;
        std::string& value = field.text != nullptr       ? entry.*field.text
                             : field.optional != nullptr ? (entry.*field.optional).emplace()
                                                         : word;
        at = writtenString(line, at + 1, value);
        // A word that names no result would be written otherwise: the parser reads that line.
        if (at == std::string_view::npos || (field.setWord != nullptr && !field.setWord(entry, word))) {
            return std::nullopt;
        }
    }
    if (at + 1 != line.size()) {
        return std::nullopt;
    }
    return entry;
}

// A line that completes an earlier entry: the write it names (its naming members alone are read) and what
// the eject after it did.
struct Completion {
    JournalEntry written;
    model::EjectResult eject = model::EjectResult::NotRequested;
    std::optional<std::string> message;

    bool completes(const JournalEntry& entry) const { return isSameWrite(written, entry); }
    void applyTo(JournalEntry& entry) const {
        entry.eject = eject;
        entry.message = message;
    }
};

constexpr const char* kCompletesKey = "completes";

JournalEntry entryOf(const nlohmann::json& document) {
    JournalEntry entry = lenientEntry();
    for (const JournalField& field : kJournalFields) {
        if (field.text != nullptr) {
            entry.*field.text = textMember(document, field.key);
        } else if (field.optional != nullptr) {
            entry.*field.optional = optionalMember(document, field.key);
        } else {
            (void)field.setWord(entry, textMember(document, field.key));
        }
    }
    return entry;
}

// One line of the journal: an entry (`written` when the line is exactly its JSON as this program writes
// it), a completion, or nothing readable.
struct JournalLine {
    std::optional<JournalEntry> entry;
    std::optional<Completion> completion;
    bool written = false;
};

JournalLine parseLine(std::string_view line) {
    if (auto written = entryAsWritten(line)) {
        return {std::move(written), std::nullopt, true};
    }
    const auto document = nlohmann::json::parse(line, nullptr, false);
    if (!document.is_object()) {
        return {};
    }
    const auto completes = document.find(kCompletesKey);
    if (completes == document.end()) {
        return {entryOf(document), std::nullopt, false};
    }
    if (!completes->is_object()) {
        return {};
    }
    return {std::nullopt,
            Completion{
                .written = entryOf(*completes),
                .eject = model::resultOfWord<model::EjectResult>(textMember(document, "eject"))
                             .value_or(lenientEntry().eject),
                .message = optionalMember(document, "message"),
            },
            false};
}

// The journal keeps what was done to a drive; a refused hand-off did nothing to record.
std::optional<CommandError> refusedRecord(const JournalRecord& record) {
    if (!model::isJournalled(record.write)) {
        return CommandError{"Invalid write result for the journal: " +
                            std::string(model::wordOf(record.write))};
    }
    if (!model::isJournalled(record.eject)) {
        return CommandError{"Invalid eject result for the journal: " +
                            std::string(model::wordOf(record.eject))};
    }
    return std::nullopt;
}

// Gives the text as it appears inside a line, quotes and escapes included. The dump settings must
// equal those of journalLine, or fittedLine would measure the wrong length.
std::string journalText(const std::string& text) {
    return nlohmann::ordered_json(text).dump(-1, ' ', false,
                                             nlohmann::ordered_json::error_handler_t::replace);
}

// Invalid UTF-8 becomes U+FFFD here; with the library's default handler, dump would throw instead
// and the entry would be lost.
std::string journalLine(const JournalEntry& entry) {
    // Compact JSON never holds a raw line feed, so the entry stays on its one line.
    return toAnswer(entry).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Cuts `text` to at most `bytes` bytes, at a character's start, and marks the cut.
void shorten(std::string& text, std::size_t bytes) {
    // The sizes are unsigned, so a limit below the ellipsis's three bytes would wrap round without
    // this test.
    std::size_t keep = bytes > kEllipsis.size() ? bytes - kEllipsis.size() : 0;
    // Bytes of the form 10xxxxxx continue a character, so step back to its first byte. With
    // "abcdé" at the front and a limit of 8, keep starts at 5, the second byte of é, and drops to
    // 4, giving "abcd…".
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
    for (const JournalField& field : kJournalFields) {
        record[field.key] = field.text != nullptr       ? nlohmann::ordered_json(entry.*field.text)
                            : field.optional != nullptr ? optionalText(entry.*field.optional)
                                                        : nlohmann::ordered_json(field.word(entry));
    }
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

bool isSameWrite(const JournalEntry& a, const JournalEntry& b) {
    return std::ranges::all_of(kJournalFields, [&](const JournalField& field) {
        if (!namesWrite(field)) {
            return true;
        }
        return field.text != nullptr ? a.*field.text == b.*field.text
                                     : a.*field.optional == b.*field.optional;
    });
}

std::optional<JournalEntry> journalEntryFromAnswer(const nlohmann::json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    JournalEntry entry;
    for (const JournalField& field : kJournalFields) {
        if (field.optional != nullptr) {
            auto text = answer_member::nullableText(value, field.key);
            if (!text) {
                return std::nullopt;
            }
            entry.*field.optional = std::move(*text);
            continue;
        }
        auto text = answer_member::text(value, field.key);
        if (!text) {
            return std::nullopt;
        }
        if (field.text != nullptr) {
            entry.*field.text = std::move(*text);
        } else if (!field.setWord(entry, *text)) {
            return std::nullopt;
        }
    }
    return entry;
}

std::optional<JournalPage> journalPageFromAnswer(const nlohmann::json& value) {
    const auto entries = value.is_object() ? value.find("entries") : value.end();
    const auto unreadable = value.is_object() ? answer_member::count(value, "unreadableLines") : std::nullopt;
    if (!value.is_object() || entries == value.end() || !entries->is_array() || !unreadable) {
        return std::nullopt;
    }
    JournalPage page{.entries = {}, .unreadableLines = *unreadable};
    page.entries.reserve(entries->size());
    for (const nlohmann::json& item : *entries) {
        auto entry = journalEntryFromAnswer(item);
        if (!entry) {
            return std::nullopt;
        }
        page.entries.push_back(std::move(*entry));
    }
    return page;
}

std::string utcTimeText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps times before 1970 right: one second before the epoch
    // falls on day -1 and gives 1969-12-31T23:59:59Z.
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

JournalEntry journalEntryOf(const JournalRecord& record, std::string time,
                            std::optional<std::string> loggerName) {
    return JournalEntry{
        .time = std::move(time),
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
        .loggerName = std::move(loggerName),
    };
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
    JournalEntry entry = journalEntryOf(record, utcTimeText(host.now()), loggerName(record.volumeId, host));
    std::string line = fittedLine(entry);
    line += '\n';
    if (auto appended = appendWholeLine(*file, line); !appended) {
        return std::unexpected(appended.error());
    }
    return entry;
}

std::expected<JournalEntry, CommandError> completeJournalEntry(const JournalEntry& written,
                                                               model::EjectResult eject,
                                                               const std::optional<std::string>& message,
                                                               const HostServices& host) {
    if (!model::isJournalled(eject)) {
        return std::unexpected(
            CommandError{"Invalid eject result for the journal: " + std::string(model::wordOf(eject))});
    }
    auto file = journalFile(host);
    if (!file) {
        return std::unexpected(file.error());
    }
    if (const auto code = createFolderChain(file->parent_path())) {
        return std::unexpected(CommandError{systemErrorText(*code)});
    }
    const nlohmann::ordered_json entry = toAnswer(written);
    nlohmann::ordered_json names = nlohmann::ordered_json::object();
    for (const std::string_view key : kWriteNames) {
        names[std::string(key)] = entry.at(std::string(key));
    }
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["time"] = utcTimeText(host.now());
    record[kCompletesKey] = std::move(names);
    record["eject"] = model::wordOf(eject);
    std::optional<std::string> kept = message;
    record["message"] = optionalText(kept);
    const auto lineOf = [&] {
        return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };
    std::string line = lineOf();
    // The names of the write fit, as they fitted in its own line; only the message may have to be cut.
    while (line.size() > kMaxJournalLineBytes && kept && !kept->empty()) {
        shorten(*kept, kept->size() > line.size() - kMaxJournalLineBytes
                           ? kept->size() - (line.size() - kMaxJournalLineBytes)
                           : 0);
        record["message"] = *kept;
        line = lineOf();
    }
    line += '\n';
    if (auto appended = appendWholeLine(*file, line); !appended) {
        return std::unexpected(appended.error());
    }
    JournalEntry completed = written;
    completed.eject = eject;
    completed.message = kept;
    return completed;
}

namespace {

// Every line of `file` from the `skip`-th on, oldest first, with `unreadable` counting the lines that are
// no entry. The last entries are held back a little, until no line can complete them any more; one
// completed is no longer its line as written.
std::expected<bool, CommandError> visitLinesFrom(const std::filesystem::path& file, std::size_t skip,
                                                 const JournalLineVisitor& visit, std::size_t& unreadable) {
    std::size_t index = 0;
    std::deque<std::pair<JournalEntry, std::string>> held;
    const auto read = readLines(file, kMaxJournalLineBytes, [&](std::optional<std::string_view> line) {
        if (index++ < skip || (line && line->empty())) {
            return;
        }
        JournalLine parsed = line ? parseLine(*line) : JournalLine{};
        if (parsed.completion) {
            const auto written = std::ranges::find_if(held.rbegin(), held.rend(), [&](const auto& kept) {
                return parsed.completion->completes(kept.first);
            });
            if (written != held.rend()) {
                parsed.completion->applyTo(written->first);
                written->second.clear();
            }
            return;
        }
        if (!parsed.entry) {
            ++unreadable;
            return;
        }
        held.emplace_back(std::move(*parsed.entry), parsed.written ? std::string(*line) : std::string());
        if (held.size() > kCompletionReach) {
            visit(held.front().first, held.front().second);
            held.pop_front();
        }
    });
    for (const auto& [entry, written] : held) {
        visit(entry, written);
    }
    return read;
}

// The newest `limit` entries (few enough to hold), read from the end and handed over oldest first.
std::expected<bool, CommandError> visitNewest(const std::filesystem::path& file, std::size_t limit,
                                              const JournalLineVisitor& visit, std::size_t& unreadable) {
    std::vector<JournalEntry> newestFirst;
    // Read from the end, a completion comes before the entry it completes; the newest one counts.
    std::deque<Completion> completions;
    const auto read =
        readLinesBackward(file, kMaxJournalLineBytes, [&](std::optional<std::string_view> line) {
            if (line && line->empty()) {
                return true;
            }
            JournalLine parsed = line ? parseLine(*line) : JournalLine{};
            if (parsed.completion) {
                completions.push_back(std::move(*parsed.completion));
                if (completions.size() > kCompletionReach) {
                    completions.pop_front();
                }
                return true;
            }
            if (!parsed.entry) {
                ++unreadable;
                return true;
            }
            const auto completion = std::ranges::find_if(
                completions, [&](const Completion& c) { return c.completes(*parsed.entry); });
            if (completion != completions.end()) {
                completion->applyTo(*parsed.entry);
                completions.erase(completion);
            }
            newestFirst.push_back(std::move(*parsed.entry));
            return newestFirst.size() < limit;
        });
    if (!read) {
        return read;
    }
    for (auto entry = newestFirst.rbegin(); entry != newestFirst.rend(); ++entry) {
        visit(*entry, std::string_view());
    }
    return read;
}

// The index of the first line that holds one of the last `limit` entries: counted from the end, then
// turned into an index from the start. 0 when the whole journal holds fewer.
std::expected<std::size_t, CommandError> firstLineOfLast(const std::filesystem::path& file,
                                                         std::size_t limit) {
    std::size_t entries = 0;
    std::size_t linesFromEnd = 0;
    const auto counted =
        readLinesBackward(file, kMaxJournalLineBytes, [&](std::optional<std::string_view> line) {
            ++linesFromEnd;
            if (line && !line->empty() && parseLine(*line).entry) {
                ++entries;
            }
            return entries < limit;
        });
    if (!counted) {
        return std::unexpected(counted.error());
    }
    if (entries < limit) {
        return 0;
    }
    std::size_t lines = 0;
    const auto total =
        readLines(file, kMaxJournalLineBytes, [&](std::optional<std::string_view>) { ++lines; });
    if (!total) {
        return std::unexpected(total.error());
    }
    return lines > linesFromEnd ? lines - linesFromEnd : 0;
}

} // namespace

std::expected<std::size_t, CommandError> visitJournalLines(std::optional<std::size_t> limit,
                                                           const JournalLineVisitor& visit,
                                                           const HostServices& host) {
    auto file = journalFile(host);
    if (!file) {
        return std::unexpected(file.error());
    }
    std::size_t unreadable = 0;
    std::expected<bool, CommandError> read = true;
    if (!limit) {
        read = visitLinesFrom(*file, 0, visit, unreadable);
    } else if (*limit == 0) {
        return unreadable;
    } else if (*limit <= kHeldJournalEntries) {
        read = visitNewest(*file, *limit, visit, unreadable);
    } else {
        // Many entries asked for: none is held. From the first line of the last `limit` entries on, entries
        // are handed over as they are read.
        const auto first = firstLineOfLast(*file, *limit);
        if (!first) {
            return std::unexpected(first.error());
        }
        read = visitLinesFrom(*file, *first, visit, unreadable);
    }
    if (!read) {
        return std::unexpected(read.error());
    }
    return unreadable;
}

std::expected<std::size_t, CommandError> visitJournal(std::optional<std::size_t> limit,
                                                      const std::function<void(const JournalEntry&)>& visit,
                                                      const HostServices& host) {
    return visitJournalLines(
        limit, [&visit](const JournalEntry& entry, std::string_view) { visit(entry); }, host);
}

std::expected<JournalPage, CommandError> read_journal(std::optional<std::size_t> limit,
                                                      const HostServices& host) {
    JournalPage page;
    // Entries gathered before a failure are dropped with the page, as the caller then gets just
    // the error.
    const auto unreadable = visitJournal(
        limit, [&](const JournalEntry& entry) { page.entries.push_back(entry); }, host);
    if (!unreadable) {
        return std::unexpected(unreadable.error());
    }
    page.unreadableLines = *unreadable;
    return page;
}

// No text means no limit, which differs from "0", a limit that yields no entries.
std::expected<std::optional<std::size_t>, CommandError> journalLimit(const std::optional<std::string>& text) {
    if (!text) {
        return std::optional<std::size_t>();
    }
    std::size_t value = 0;
    const char* end = text->data() + text->size();
    const auto parsed = std::from_chars(text->data(), end, value);
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 and is
    // caught by the end check. A sign, a leading space or a number too large for size_t sets the
    // error code.
    if (text->empty() || parsed.ec != std::errc() || parsed.ptr != end) {
        return std::unexpected(CommandError{"Invalid number of journal entries: " + *text});
    }
    return std::optional<std::size_t>(value);
}

} // namespace kc::backend
