#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kc::backend {

// One row of a roster: the logger known by `volumeId` gets `profile` (a profile's id or name) and
// `name` (none when empty).
struct RosterRow {
    std::size_t line = 0; // where the row starts in the file, from 1
    std::string name;
    std::string volumeId;
    std::string profile;
    bool operator==(const RosterRow&) const = default;
};

// What is wrong with a roster file, and where; each program words it from rosterProblemText.
enum class RosterProblem {
    NotUtf8,           // the file is no UTF-8 text
    Empty,             // no header line
    MissingColumn,     // %2: the column the header lacks
    UnclosedQuote,     // a quoted field runs to the end of the file
    TextAfterQuote,    // a quoted field is followed by more than a comma or the line's end
    WrongFieldCount,   // %2: the row's fields, %3: the header's
    EmptyIdentity,     // the row names no volumeId
    EmptyProfile,      // the row names no profile
    DuplicateIdentity, // %2: the identity, %3: the line that named it first
    BadName,           // the name holds a control character, or is too long
    UnknownProfile,    // %2: the profile no profile is named or has as id
    AmbiguousProfile,  // %2: the name several profiles have
    InvalidProfile,    // %2: the profile whose configuration has errors
    UnreadableProfile, // %2: the profile, %3: why it could not be read
};

struct RosterError {
    RosterProblem problem;
    std::size_t line = 0;
    std::string detail;  // %2
    std::string detail2; // %3
    bool operator==(const RosterError&) const = default;
};

// The English text of a problem, marked for translation in "HandOff": %1 is the line.
std::string_view rosterProblemText(RosterProblem problem);
// The problem in English with its values.
std::string rosterErrorText(const RosterError& error);

// The rows of a roster: CSV with the header name,volumeId,profile (in any order, other columns passed
// over), UTF-8 with or without a byte-order mark, LF or CR LF line ends, fields quoted with "" for a
// quote inside; blank lines are passed over. Identities repeat in no two rows (compared without regard to
// ASCII letter case, as FAT serials and UUIDs are written either way). Every problem found is answered,
// each with its line.
std::expected<std::vector<RosterRow>, std::vector<RosterError>> parseRoster(std::string_view text);
// The same, with the rows that have no problem of their own kept beside the problems, so that a check can
// go on to their profiles and tell every problem at once.
struct RosterParse {
    std::vector<RosterRow> rows;
    std::vector<RosterError> problems;
};
RosterParse readRoster(std::string_view text);

// The row of the logger with that identity, if the roster has one.
const RosterRow* rosterRowFor(const std::vector<RosterRow>& rows, std::string_view volumeId);

// A roster's row with its profile found and read: what the hand-off writes to that logger.
struct RosterLogger {
    std::size_t line = 0;
    std::string volumeId;
    std::optional<std::string> name;
    std::optional<std::string> profileId;
    std::optional<std::string> profileName;
    std::string text; // the profile's configuration, in the canonical form that is written
    bool operator==(const RosterLogger&) const = default;
};

// The logger of that identity in a resolved roster, if it has one.
const RosterLogger* rosterLoggerFor(const std::vector<RosterLogger>& loggers, std::string_view volumeId);

nlohmann::ordered_json toAnswer(const RosterLogger& logger);
nlohmann::ordered_json toAnswer(const RosterError& error);
// A resolved roster as toAnswer wrote it; nullopt for anything else.
std::optional<std::vector<RosterLogger>> rosterLoggersFromJson(const nlohmann::json& value);

} // namespace kc::backend
