#pragma once

#include <cstddef>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/command_error.h"
#include "backend/host_services.h"
#include "backend/logger_names.h"
#include "backend/write_journal.h"

namespace kc::backend {

// One logger this computer has written, as the journal tells of it: its identity, its name now, and its
// last write.
struct LoggerSummary {
    std::string volumeId;
    std::optional<std::string> name; // as loggers.json names it now
    std::size_t writes = 0;          // journal entries of it, ejects after a write included
    JournalEntry last;               // its newest entry
    bool operator==(const LoggerSummary&) const = default;
};

// The loggers of the journal, newest write first; entries without a volume identity tell of no logger
// and are passed over. The journal is streamed: memory grows with the loggers, not with the entries.
struct LoggerList {
    std::vector<LoggerSummary> loggers;
    std::size_t unreadableLines = 0;
    bool operator==(const LoggerList&) const = default;
};

// Gathers the loggers of the entries that are handed over one by one, oldest first.
class LoggerListBuilder {
public:
    void add(const JournalEntry& entry);
    // The loggers, newest write first, with the names of `names` where they have one.
    std::vector<LoggerSummary> finish(const LoggerNames& names) &&;

private:
    std::map<std::string, LoggerSummary, std::less<>> byIdentity_;
};

std::expected<LoggerList, CommandError> list_loggers(const HostServices& host);

// Bridge encoding: volumeId, name, lastWrite, profileId, profileName, writes, then the outcome of the
// last entry (write, verification, eject, message) and its program and path.
nlohmann::ordered_json toAnswer(const LoggerSummary& logger);
nlohmann::ordered_json toAnswer(const LoggerList& list);
// The decoder of that answer: nullopt for a value of any other shape. Each logger's last entry comes back
// with the members that the answer holds (its volumeId the logger's); its deviceId, sha256 and
// loggerName stay empty.
std::optional<LoggerList> loggerListFromAnswer(const nlohmann::json& value);

// The drive plugged in now, as read_logger_identity answers: its root, identity and name.
struct LoggerIdentity {
    std::string path;
    std::optional<std::string> volumeId;
    std::optional<std::string> name;
    bool operator==(const LoggerIdentity&) const = default;
};

// Bridge encoding: path, volumeId, name (null where none).
nlohmann::ordered_json toAnswer(const LoggerIdentity& identity);
// Its decoder, for the window and kalvorne-cli: nullopt for a value of any other shape; a member that
// may be null may also be absent.
std::optional<LoggerIdentity> loggerIdentityFromAnswer(const nlohmann::ordered_json& value);

} // namespace kc::backend
