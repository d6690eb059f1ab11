#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/command_error.h"
#include "backend/host_services.h"

namespace kc::backend {

// One write of a configuration to a drive, by either program. Fields in the order of the journal line.
struct JournalEntry {
    std::string time;    // UTC, "2026-05-17T09:30:00Z"
    std::string program; // "kalvorne-config" or "kalvorne-cli"
    std::string deviceId;
    std::string path; // the drive's root as the program saw it before writing
    std::optional<std::string> profileId;
    std::optional<std::string> profileName;
    std::string sha256;                 // of the text sent to the drive
    std::string write;                  // "ok" or "failed"
    std::string verification;           // "passed", "failed" or "not checked"
    std::string eject;                  // "ejected", "failed" or "not requested"
    std::optional<std::string> message; // why a step failed
    bool operator==(const JournalEntry&) const = default;
};

// What a program knows after writing one drive; the journal adds the time and the text's digest.
struct JournalRecord {
    std::string program;
    std::string deviceId;
    std::string path;
    std::optional<std::string> profileId;
    std::optional<std::string> profileName;
    std::string text;
    std::string write;
    std::string verification;
    std::string eject;
    std::optional<std::string> message;
};

struct JournalPage {
    std::vector<JournalEntry> entries; // oldest first
    std::size_t unreadableLines = 0;   // lines that hold no entry (torn, edited by hand, far too long)
};

nlohmann::ordered_json toAnswer(const JournalEntry& entry);
nlohmann::ordered_json toAnswer(const JournalPage& page);
// An entry from one line of the journal; nullopt when the line is no JSON object.
std::optional<JournalEntry> journalEntryFromLine(std::string_view line);

// "2026-05-17T09:30:00Z"
std::string utcTimeText(std::chrono::system_clock::time_point time);

// <base>/KalvorneConfig/journal.jsonl, beside the profiles; the base folder as the profile store finds it.
std::expected<std::filesystem::path, CommandError> journalFile(const HostServices& host);

// Appends the record as one JSON line and answers the entry written.
std::expected<JournalEntry, CommandError> append_journal_entry(const JournalRecord& record,
                                                               const HostServices& host);
// The last `limit` entries (all when nullopt), oldest first. A journal that does not exist yet is empty.
std::expected<JournalPage, CommandError> read_journal(std::optional<std::size_t> limit,
                                                      const HostServices& host);

// The argument of read_journal as it crosses the bridge: decimal digits, or nothing for all entries.
std::expected<std::optional<std::size_t>, CommandError> journalLimit(const std::optional<std::string>& text);

} // namespace kc::backend
