#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/command_error.h"
#include "backend/host_services.h"
#include "model/drive_results.h"

namespace kc::backend {

// One write of a configuration to a drive, by either program. Fields in the order of the journal line.
struct JournalEntry {
    std::string time;    // UTC, "2026-05-17T09:30:00Z"
    std::string program; // "kalvorne-config" or "kalvorne-cli"
    std::string deviceId;
    std::string path; // the drive's root as the program saw it before writing
    // The file system's serial number or UUID, which tells apart the loggers of a fleet that all mount at
    // the same path; null where the system does not tell it, and in entries written before it was kept.
    std::optional<std::string> volumeId;
    std::optional<std::string> profileId;
    std::optional<std::string> profileName;
    std::string sha256;                                // of the text sent to the drive
    model::WriteResult write = model::WriteResult::Ok; // Ok or Failed
    model::Verification verification = model::Verification::NotChecked;
    model::EjectResult eject = model::EjectResult::NotRequested; // Ejected, Failed or NotRequested
    std::optional<std::string> message;                          // why a step failed
    // The name the user gave that logger (loggers.json) when it was written; null for none, and in
    // entries written before names were kept. Last here, first after volumeId in the line.
    std::optional<std::string> loggerName;
    bool operator==(const JournalEntry&) const = default;
};

// What a program knows after writing one drive; the journal adds the time and the text's digest.
struct JournalRecord {
    std::string program;
    std::string deviceId;
    std::string path;
    std::optional<std::string> volumeId;
    std::optional<std::string> profileId;
    std::optional<std::string> profileName;
    std::string text;
    model::WriteResult write = model::WriteResult::Ok;
    model::Verification verification = model::Verification::NotChecked;
    model::EjectResult eject = model::EjectResult::NotRequested;
    std::optional<std::string> message;
};

struct JournalPage {
    std::vector<JournalEntry> entries; // oldest first
    // Lines that hold no entry (torn, edited by hand, far too long): in the whole journal when all entries
    // are read, among the lines read (those after the oldest entry answered) for the last entries.
    std::size_t unreadableLines = 0;
    bool operator==(const JournalPage&) const = default;
};

// Bridge encoding of an entry, which is also its line in the journal: the members in the order of the
// line. A page: entries, unreadableLines.
nlohmann::ordered_json toAnswer(const JournalEntry& entry);
nlohmann::ordered_json toAnswer(const JournalPage& page);
// Whether two entries are of one write: the same time, program, path, volume id and digest, by which a
// line that completes an entry names it (completeJournalEntry). The eject and its message may differ.
bool isSameWrite(const JournalEntry& a, const JournalEntry& b);

// The decoders of these answers, for the programs that read them: nullopt for a value of any other shape
// (a member missing or of another type, a result's word that names none). A member that may be null may
// also be absent.
std::optional<JournalEntry> journalEntryFromAnswer(const nlohmann::json& value);
std::optional<JournalPage> journalPageFromAnswer(const nlohmann::json& value);

// "2026-05-17T09:30:00Z"
std::string utcTimeText(std::chrono::system_clock::time_point time);

// <base>/KalvorneConfig/journal.jsonl, beside the profiles; the base folder as the profile store finds it.
std::expected<std::filesystem::path, CommandError> journalFile(const HostServices& host);

// Why nothing may be written to the drive at `root`: the folder of the profiles and the journal is on that
// drive (hand_off_text::kDataFolderOnDrive), so the journal would be written onto the logger, or after an
// eject into the empty folder it was mounted on. nullopt when the folder is elsewhere, or where the
// system cannot tell.
std::optional<std::string> dataFolderOnDrive(const std::string& root, const HostServices& host);

// How many entries may stand between a write and the line that completes it (other programs' writes
// meanwhile); one further away is left as the write's own line said.
inline constexpr std::size_t kCompletionReach = 256;

// The longest line the journal reads back as an entry, its line feed not counted.
inline constexpr std::size_t kMaxJournalLineBytes = 64 * 1024;

// The journal's entry of a record: its fields as they are, the text's digest in place of the text, with
// the time it was journalled and the logger's name then. The one place that copies a record's fields.
JournalEntry journalEntryOf(const JournalRecord& record, std::string time,
                            std::optional<std::string> loggerName = std::nullopt);

// Appends the record as one JSON line and answers the entry written. Free-text fields too long for one
// line are shortened with "…" until the line fits, so that every entry accepted can be read back.
std::expected<JournalEntry, CommandError> append_journal_entry(const JournalRecord& record,
                                                               const HostServices& host);
// Completes the entry `written` with a later eject of its drive (the window's eject after the success
// dialog), so that the journal keeps one entry per hand-off: a line of its own names the write by its time,
// program, path, volume id and digest and holds the eject's outcome (`eject`: Ejected or Failed, and why),
// and readers merge it into that entry. Answers the entry as readers now see it.
std::expected<JournalEntry, CommandError> completeJournalEntry(const JournalEntry& written,
                                                               model::EjectResult eject,
                                                               const std::optional<std::string>& message,
                                                               const HostServices& host);
// The last `limit` entries (all when nullopt), oldest first. A journal that does not exist yet is empty.
// Each line that is a JSON object is an entry, read leniently where the decoders are strict, as lines may
// be old or edited by hand: a member missing or not a text reads as empty (none where it may be null),
// and a result's word that names none as Failed for the write, NotChecked for the read-back and
// NotRequested for the eject.
// The last entries are read from the end of the file, so their cost does not grow with the journal.
std::expected<JournalPage, CommandError> read_journal(std::optional<std::size_t> limit,
                                                      const HostServices& host);

// As read_journal, handing each entry to `visit` in turn, oldest first, instead of gathering them: the
// whole journal, or any number of its last entries, is read in constant memory (up to
// kHeldJournalEntries last entries are held, to be read from the end alone). Answers the number of
// unreadable lines, as JournalPage. A completion (completeJournalEntry) is merged into its entry when it
// comes within kCompletionReach entries after it; it is no entry and no unreadable line.
std::expected<std::size_t, CommandError> visitJournal(std::optional<std::size_t> limit,
                                                      const std::function<void(const JournalEntry&)>& visit,
                                                      const HostServices& host);
inline constexpr std::size_t kHeldJournalEntries = 4096;
// As visitJournal, with each entry's line when it is exactly the entry's JSON as this program writes it
// (toAnswer, compact) and no later line completed it, so that a program can pass it on as it is without
// decoding and encoding it again; empty otherwise.
using JournalLineVisitor = std::function<void(const JournalEntry& entry, std::string_view written)>;
std::expected<std::size_t, CommandError> visitJournalLines(std::optional<std::size_t> limit,
                                                           const JournalLineVisitor& visit,
                                                           const HostServices& host);

// The argument of read_journal as it crosses the bridge: decimal digits, or nothing for all entries.
std::expected<std::optional<std::size_t>, CommandError> journalLimit(const std::optional<std::string>& text);

} // namespace kc::backend
