/*
 * Turns the CSV text of a roster into rows, problems and JSON answers, and finds a row or logger
 * by its identity. readRoster drives the reading: it drops a byte-order mark, checks the UTF-8,
 * has records split the text, finds the columns through the header and then checks the rows one by
 * one. Trouble with the encoding, the quoting or the header ends the reading with no rows, while
 * trouble in a row costs only that row. Identities and header names are compared through folded,
 * and the line numbers counted in records are carried into rows and problems alike.
 */
#include "backend/roster.h"

#include <algorithm>
#include <array>
#include <map>

#include "backend/logger_names.h"
#include "backend/logger_texts.h"
#include "model/plain_text.h"
#include "platform/utf8.h"

namespace kc::backend {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One CSV record; line is where it starts, since a quoted field can carry it over several lines.
struct Record {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// Makes keys for comparing only: the rows and messages keep the spelling of the file.
std::string folded(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), model::asciiLower);
    return out;
}

// An empty line, or one of blanks alone, reads as one empty field, and so does a lone pair of
// quotes. A line of commas has several fields and is not blank.
bool blankRecord(const Record& record) {
    return record.fields.size() == 1 && record.fields.front().empty();
}

// The records of the text, or the first problem of its quoting.
std::expected<std::vector<Record>, RosterError> records(std::string_view text) {
    std::vector<Record> all;
    std::size_t line = 1;
    // The next unread byte; line moves with it and is the line that byte is on.
    std::size_t i = 0;
    while (i < text.size()) {
        Record record{line, {}};
        bool recordDone = false;
        while (!recordDone) {
            std::string field;
            bool quoted = false;
            // Blanks before a quote belong to no field.
            std::size_t start = i;
            while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) {
                ++start;
            }
            // A quote opens a quoted field only as the first character after blanks; in ab"c it is
            // an ordinary character.
            if (start < text.size() && text[start] == '"') {
                quoted = true;
                i = start + 1;
                // An unclosed quote is reported where it opened, as line has moved past every
                // break the field swallowed by the time the text ends.
                const std::size_t opened = line;
                for (;;) {
                    if (i >= text.size()) {
                        return std::unexpected(RosterError{RosterProblem::UnclosedQuote, opened, {}, {}});
                    }
                    if (text[i] == '"') {
                        // A doubled quote stands for one and the field goes on, so "a ""b""" gives
                        // a "b"; a single quote closes it.
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // A break inside quotes belongs to the field but still counts, so the records
                    // after it keep their true line.
                    if (text[i] == '\n') {
                        ++line;
                    }
                    field += text[i++];
                }
                while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
                    ++i;
                }
                if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    return std::unexpected(RosterError{RosterProblem::TextAfterQuote, line, {}, {}});
                }
            } else {
                // After a comma that ends the text, i equals the size: nothing is found and the
                // field is empty, so "a," gives two fields.
                const std::size_t end = text.find_first_of(",\r\n", i);
                field =
                    trimmed(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
                i = end == std::string_view::npos ? text.size() : end;
            }
            // Blanks inside quotes are part of the value and stay.
            record.fields.push_back(quoted ? field : trimmed(field));
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            // CR LF, LF and a lone CR each end the record and count as one line.
            if (i < text.size() && text[i] == '\r') {
                ++i;
            }
            if (i < text.size() && text[i] == '\n') {
                ++i;
            }
            ++line;
            recordDone = true;
        }
        // The line has been counted already, so leaving out a blank record does not shift the
        // numbers of later ones.
        if (!blankRecord(record)) {
            all.push_back(std::move(record));
        }
    }
    return all;
}

// Control characters are those below 0x20 and from 0x7F to 0x9F, so a tab or line break kept by a
// quoted field makes the name bad. An empty name passes, as it means no name.
bool badName(std::string_view name) {
    if (name.size() > kMaxLoggerNameBytes) {
        return true;
    }
    for (std::size_t i = 0; i < name.size();) {
        char32_t c = 0;
        const std::size_t length = platform::decodeUtf8(name.substr(i), &c);
        // A length of 0 means bytes that do not decode; returning here also keeps the loop from
        // standing still.
        if (length == 0 || c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            return true;
        }
        i += length;
    }
    return false;
}

} // namespace

std::string_view rosterProblemText(RosterProblem problem) {
    switch (problem) {
    case RosterProblem::NotUtf8:
        return KC_TRANSLATABLE("HandOff", "Roster line %1: the file is not UTF-8 text.");
    case RosterProblem::Empty:
        return KC_TRANSLATABLE("HandOff", "Roster line %1: the header name,volumeId,profile is missing.");
    case RosterProblem::MissingColumn:
        return KC_TRANSLATABLE("HandOff", "Roster line %1: the header has no column %2.");
    case RosterProblem::UnclosedQuote:
        return KC_TRANSLATABLE("HandOff", "Roster line %1: a quoted field is never closed.");
    case RosterProblem::TextAfterQuote:
        return KC_TRANSLATABLE("HandOff", "Roster line %1: text follows a quoted field.");
    case RosterProblem::WrongFieldCount:
        return KC_TRANSLATABLE("HandOff", "Roster line %1: %2 field(s) where the header has %3.");
    case RosterProblem::EmptyIdentity:
        return KC_TRANSLATABLE("HandOff", "Roster line %1: no volumeId.");
    case RosterProblem::EmptyProfile:
        return KC_TRANSLATABLE("HandOff", "Roster line %1: no profile.");
    case RosterProblem::DuplicateIdentity:
        return KC_TRANSLATABLE("HandOff",
                               "Roster line %1: the logger %2 is in the roster already, on line %3.");
    case RosterProblem::UnknownProfile:
        return KC_TRANSLATABLE("HandOff", "Roster line %1: no profile is named %2 or has that id.");
    case RosterProblem::AmbiguousProfile:
        return KC_TRANSLATABLE("HandOff",
                               "Roster line %1: several profiles are named %2; give the id of one.");
    case RosterProblem::InvalidProfile:
        return KC_TRANSLATABLE("HandOff", "Roster line %1: the profile %2 has errors.");
    case RosterProblem::UnreadableProfile:
        return KC_TRANSLATABLE("HandOff", "Roster line %1: the profile %2 could not be read: %3");
    case RosterProblem::BadName:
        return KC_TRANSLATABLE(
            "HandOff", "Roster line %1: the name holds a control character or is longer than 200 bytes.");
    }
    // Reached only for a value that is no enumerator; rosterErrorText then returns an empty
    // string.
    return {};
}

std::string rosterErrorText(const RosterError& error) {
    std::string out;
    const std::string_view pattern = rosterProblemText(error.problem);
    const std::array<std::string, 3> values{std::to_string(error.line), error.detail, error.detail2};
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '3') {
            out += values[static_cast<std::size_t>(pattern[i + 1] - '1')];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// All or nothing: a single problem discards the good rows too, where readRoster keeps them.
std::expected<std::vector<RosterRow>, std::vector<RosterError>> parseRoster(std::string_view text) {
    RosterParse parsed = readRoster(text);
    if (!parsed.problems.empty()) {
        return std::unexpected(std::move(parsed.problems));
    }
    // Moved explicitly, as returning a member of a local would copy it.
    return std::move(parsed.rows);
}

RosterParse readRoster(std::string_view text) {
    // Left in place, the mark would become part of the first header name, and that column would
    // not be recognized.
    if (text.starts_with(kBom)) {
        text.remove_prefix(kBom.size());
    }
    if (!platform::isValidUtf8(text)) {
        // The line of the first byte that is no part of UTF-8.
        std::size_t good = 0;
        char32_t ignored = 0;
        // Decodes forward until a length of 0 leaves good at the first bad byte; the line is one
        // more than the LFs before it. For a, LF, b and then a bad byte, good is 3 and the line is
        // 2.
        for (std::size_t length = 0;
             good < text.size() && (length = platform::decodeUtf8(text.substr(good), &ignored)) > 0;) {
            good += length;
        }
        const auto line = static_cast<std::size_t>(std::count(
                              text.begin(), text.begin() + static_cast<std::ptrdiff_t>(good), '\n')) +
                          1;
        return {{}, {RosterError{RosterProblem::NotUtf8, line, {}, {}}}};
    }
    auto parsed = records(text);
    if (!parsed) {
        // After broken quoting the borders of later records cannot be relied on, so this one
        // problem is the whole answer.
        return {{}, {parsed.error()}};
    }
    if (parsed->empty()) {
        return {{}, {RosterError{RosterProblem::Empty, 1, {}, {}}}};
    }
    const Record& header = parsed->front();
    std::map<std::string, std::size_t> columns;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        // emplace keeps an existing entry, so when the header repeats a name, its leftmost column
        // counts.
        columns.emplace(folded(header.fields[i]), i);
    }
    std::vector<RosterError> errors;
    // Field positions in the order of wanted: the header profile,note,volumeId,name gives 3, 2, 0.
    std::array<std::size_t, 3> at{};
    const std::array<std::string_view, 3> wanted{"name", "volumeId", "profile"};
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const auto found = columns.find(folded(wanted[i]));
        if (found == columns.end()) {
            errors.push_back({RosterProblem::MissingColumn, header.line, std::string(wanted[i]), {}});
        } else {
            at[i] = found->second;
        }
    }
    // A missing column leaves its position at 0, which would read the wrong field, so no row is
    // looked at; every missing column has been reported by now.
    if (!errors.empty()) {
        return {{}, std::move(errors)};
    }
    std::vector<RosterRow> rows;
    std::map<std::string, std::size_t> seen; // folded identity -> its first line
    for (auto record = parsed->begin() + 1; record != parsed->end(); ++record) {
        // Must come before the fields are indexed through at, since a short row could be read past
        // its end. The identity of such a row is not entered in seen.
        if (record->fields.size() != header.fields.size()) {
            errors.push_back({RosterProblem::WrongFieldCount, record->line,
                              std::to_string(record->fields.size()), std::to_string(header.fields.size())});
            continue;
        }
        RosterRow row{record->line, record->fields[at[0]], record->fields[at[1]], record->fields[at[2]]};
        // A row can add several problems; it is kept only if the count is still this one after all
        // checks.
        const std::size_t before = errors.size();
        if (row.volumeId.empty()) {
            errors.push_back({RosterProblem::EmptyIdentity, row.line, {}, {}});
        } else if (const auto [first, added] = seen.emplace(folded(row.volumeId), row.line); !added) {
            errors.push_back(
                {RosterProblem::DuplicateIdentity, row.line, row.volumeId, std::to_string(first->second)});
        }
        if (row.profile.empty()) {
            errors.push_back({RosterProblem::EmptyProfile, row.line, {}, {}});
        }
        if (badName(row.name)) {
            errors.push_back({RosterProblem::BadName, row.line, {}, {}});
        }
        if (errors.size() == before) {
            rows.push_back(std::move(row));
        }
    }
    return {std::move(rows), std::move(errors)};
}

// The pointer leads into rows and holds only while that vector lives unchanged. Should an identity
// repeat, the first row is answered.
const RosterRow* rosterRowFor(const std::vector<RosterRow>& rows, std::string_view volumeId) {
    const std::string wanted = folded(volumeId);
    const auto found =
        std::ranges::find_if(rows, [&](const RosterRow& row) { return folded(row.volumeId) == wanted; });
    return found == rows.end() ? nullptr : &*found;
}

// The pointer is borrowed from loggers in the same way as in rosterRowFor.
const RosterLogger* rosterLoggerFor(const std::vector<RosterLogger>& loggers, std::string_view volumeId) {
    const std::string wanted = folded(volumeId);
    const auto found = std::ranges::find_if(
        loggers, [&](const RosterLogger& logger) { return folded(logger.volumeId) == wanted; });
    return found == loggers.end() ? nullptr : &*found;
}

// The keys come out in the order they are set here. A value that is not there is written as null,
// which rosterLoggersFromJson reads back as none.
nlohmann::ordered_json toAnswer(const RosterLogger& logger) {
    const auto optional = [](const std::optional<std::string>& value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    };
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["line"] = logger.line;
    record["volumeId"] = logger.volumeId;
    record["name"] = optional(logger.name);
    record["profileId"] = optional(logger.profileId);
    record["profileName"] = optional(logger.profileName);
    record["text"] = logger.text;
    return record;
}

nlohmann::ordered_json toAnswer(const RosterError& error) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    // Sent as the enumerator's position, so a new one placed anywhere but last in RosterProblem
    // changes the numbers of those after it.
    record["problem"] = static_cast<int>(error.problem);
    record["line"] = error.line;
    record["detail"] = error.detail;
    record["detail2"] = error.detail2;
    record["message"] = rosterErrorText(error);
    return record;
}

// Strict about volumeId and text, lenient about the rest: another value that is absent or of the
// wrong type becomes none, or 0 for the line. An empty array gives an empty list, not nullopt.
std::optional<std::vector<RosterLogger>> rosterLoggersFromJson(const nlohmann::json& value) {
    if (!value.is_array()) {
        return std::nullopt;
    }
    const auto text = [](const nlohmann::json& object, const char* key) -> std::optional<std::string> {
        const auto found = object.find(key);
        return found != object.end() && found->is_string() ? std::optional(found->get<std::string>())
                                                           : std::nullopt;
    };
    std::vector<RosterLogger> loggers;
    for (const nlohmann::json& item : value) {
        const auto volumeId = item.is_object() ? text(item, "volumeId") : std::nullopt;
        const auto written = item.is_object() ? text(item, "text") : std::nullopt;
        // One bad entry refuses the whole list, so a caller does not take part of a roster for all
        // of it. Past this point item is known to be an object.
        if (!volumeId || !written) {
            return std::nullopt;
        }
        const auto line = item.find("line");
        loggers.push_back(RosterLogger{
            .line = line != item.end() && line->is_number_unsigned() ? line->get<std::size_t>() : 0,
            .volumeId = *volumeId,
            .name = text(item, "name"),
            .profileId = text(item, "profileId"),
            .profileName = text(item, "profileName"),
            .text = *written,
        });
    }
    return loggers;
}

} // namespace kc::backend
