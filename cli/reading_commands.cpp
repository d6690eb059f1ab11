/*
 * Carries out the commands that list profiles, check a configuration file, report the drive's
 * status and print the journal. Backend answers come through the command context and are turned
 * into typed values, and an answer of the wrong shape ends the command as unexpected. The journal
 * alone comes through its own service, entry by entry. Results go to the output as a JSON record
 * paired with a line for people, where the record keeps raw values and the line holds escaped or
 * translated ones. The returned number is the program's exit status.
 */
#include "cli/reading_commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "backend/bridge.h"
#include "backend/profile_store.h"
#include "cli/answers.h"
#include "cli/config_source.h"
#include "cli/logger_commands.h"
#include "platform/local_time.h"

namespace kc::cli {

namespace {

// What the listing says of it in place of a time of the last save.
constexpr std::string_view kBuiltInMark = KC_TRANSLATABLE("Cli", "built-in");

// Whether the backend answered that it has no command of that name.
bool isMissingCommand(const backend::CommandError& error, std::string_view name) {
    // The code alone is not enough: the error must also carry this one name as its only value, so
    // that a missing command of another name is not taken for it.
    return error.code == backend::kCommandNotFound && error.values.size() == 1 &&
           error.values.front().message == name;
}

// A file's text printed line by line, each line escaped; a line may end in CR LF or LF.
std::string escapedLines(std::string_view text) {
    std::string out;
    // "a\r\nb\n" gives "a\nb": the first round drops the CR and adds a line break because "b\n" is
    // left, the second adds none because nothing is left. Blank lines in the middle stay.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A CR is part of the line's end only when an LF follows; a last line without LF keeps its
        // CR for escaped() to deal with.
        if (end != std::string_view::npos && line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        out += escaped(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
        if (!text.empty()) {
            out += '\n';
        }
    }
    return out;
}

// "2023-11-14 22:13 UTC" for the plain listing of profiles.
std::string updatedText(const std::optional<std::string>& seconds) {
    if (!seconds) {
        return "-";
    }
    const auto value = wholeNumber(*seconds);
    if (!value) {
        return *seconds;
    }
    using namespace std::chrono;
    // The value counts seconds since 1970 in UTC. 1700000000 is day 19675 plus 80000 seconds,
    // which is 2023-11-14 and 22:13:20; the seconds are not printed.
    const sys_seconds time{std::chrono::seconds(static_cast<std::int64_t>(*value))};
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[48];
    // The casts fix the argument types that the format names, since the integer type behind a
    // chrono count differs between standard libraries.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld UTC", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(clock.hours().count()),
                  static_cast<long long>(clock.minutes().count()));
    return text;
}

// Escapes nothing itself: showStatus passes the raw path for the record and the escaped one for
// the printed text. An empty path leaves out the brackets as well.
std::string connectedText(std::string_view connected, std::string_view path) {
    return std::string(connected) + (path.empty() ? "" : " (" + std::string(path) + ")");
}

// status without a single drive: none, or several.
int tellNoSingleDrive(const CommandContext& context, const model::DriveSighting& sighting) {
    // The caller has already dealt with a count of exactly one, so whatever is not above one means
    // no drive.
    const bool several = sighting.matchCount > 1;
    Json record = Json::object();
    record["matchCount"] = sighting.matchCount;
    record["state"] = several ? "several" : "none";
    record["message"] = several ? text::kMultipleDrives : text::kWaitingDevice;
    // Without a drive the record and the printed line use different texts; with several they share
    // one. Both cases end with the same exit status, and "state" tells them apart.
    context.out.emit("status", std::move(record),
                     text::shown(several ? text::kMultipleDrives : text::kNoDrive));
    return kExitNoDevice;
}

// What the device did with the settings on its drive: the state's name, and the line that tells it (none
// while the drive is only connected).
std::pair<std::string_view, std::string_view> stateWords(const device::DeviceState& state) {
    // The line is returned in English, untranslated, because showStatus needs it both ways: as it
    // is for the record and translated for the printed text. An empty line means there is nothing
    // to add.
    const std::string_view name = stateName(state);
    if (name == "waiting") {
        return {name, KC_TRANSLATABLE("Cli", "CONFIG.TXT is waiting for the device: unplug it and "
                                             "long-press the power button.")};
    }
    if (name == "taken") {
        return {name, KC_TRANSLATABLE("Cli", "The device took the settings: INFO.TXT is on the drive.")};
    }
    return {name, {}};
}

// One entry on one line, in local time; the file and --json keep UTC. With --json a line already in the
// journal's own form is passed on as it is.
void printEntry(Output& out, const backend::JournalEntry& entry, std::string_view written) {
    if (out.json()) {
        out.listed("entry", written, [&entry] { return backend::toAnswer(entry); }, {});
        return;
    }
    std::string line =
        platform::localTimeText(entry.time) + "  " + escaped(entry.program) + "  " + escaped(entry.path);
    // The logger's name is printed only behind a volume id, as an addition to it.
    if (entry.volumeId) {
        line += "  volume " + escaped(*entry.volumeId);
        if (entry.loggerName) {
            line += " (" + escaped(*entry.loggerName) + ")";
        }
    }
    // Either half of the profile is enough: a missing name leaves its place empty, a missing id
    // leaves out the brackets.
    if (entry.profileName || entry.profileId) {
        line += "  profile " + escaped(entry.profileName.value_or("")) +
                (entry.profileId ? " (" + escaped(*entry.profileId) + ")" : "");
    }
    line += "  sha256 " + escaped(entry.sha256) + "  write " + std::string(model::wordOf(entry.write)) +
            ", verification " + std::string(model::wordOf(entry.verification)) + ", eject " +
            std::string(model::wordOf(entry.eject));
    if (entry.message) {
        line += "  (" + escaped(*entry.message) + ")";
    }
    out.listed("entry", {}, {}, line);
}

} // namespace

int listProfiles(const CommandContext& context) {
    // Asked before the first row is printed, so that a failed call lists nothing, not even the
    // built-in profile. Not const, because the answer is moved out further down.
    auto listed = context.call("list_profiles", {{"deviceId", context.deviceId}});
    if (!listed) {
        return context.failed(listed.error());
    }
    // The window's built-in Default first, as its list shows it: --profile takes it too.
    Json builtIn = Json::object();
    builtIn["id"] = kBuiltInId;
    builtIn["name"] = kBuiltInName;
    // Null here and builtIn set to true let a reader of the JSON tell this row from a stored
    // profile, whose updatedAt may be null too.
    builtIn["updatedAt"] = nullptr;
    builtIn["builtIn"] = true;
    context.out.emit("profile", std::move(builtIn),
                     std::string(kBuiltInId) + "\t" + std::string(kBuiltInName) + "\t" +
                         std::string(text::translated("Cli", kBuiltInMark)));
    const auto profiles = backend::profileListFromAnswer(std::move(*listed));
    if (!profiles) {
        return unexpectedAnswer(context.out, "list_profiles");
    }
    for (const backend::ProfileSummary& profile : *profiles) {
        Json record = Json::object();
        record["id"] = profile.id;
        record["name"] = profile.displayName;
        record["updatedAt"] = profile.updatedAt ? Json(*profile.updatedAt) : Json(nullptr);
        record["builtIn"] = false;
        // The same three tab-separated columns as the built-in row: id, name, time. Only the
        // printed line is escaped; the record has the texts as stored.
        context.out.emit("profile", std::move(record),
                         escaped(profile.id) + "\t" + escaped(profile.displayName) + "\t" +
                             updatedText(profile.updatedAt));
    }
    return kExitOk;
}

int checkFile(const CommandContext& context) {
    // Needs at least one operand: front() of an empty list is undefined.
    const std::string& file = context.options.operands.front();
    const auto read = context.call("read_text_file", {{"path", file}});
    // A file that could not be read is parsed as empty text, so that refusedAsEmpty below can
    // answer for both cases; it is given the read result to tell them apart. Parser warnings are
    // shown only for text that was really read.
    const model::ParseResult parsed = context.module.parse(read ? textOf(*read) : std::string());
    if (read) {
        showWarnings(context, parsed);
    }
    if (const auto refused = refusedAsEmpty(
            context, file, read, parsed,
            KC_TRANSLATABLE("Cli", "%1 sets none of the Q-4800's settings: it is empty or no CONFIG.TXT."))) {
        return *refused;
    }
    // Two separate results: the issues come from validating the parsed model, the warnings from
    // the parser. Only what reportIssues answers decides the exit status; parser warnings are
    // counted in the record and do not fail the check.
    const auto issues = context.module.validate(parsed.model);
    const bool errors = reportIssues(context, issues);
    const auto errorCount =
        std::ranges::count(issues, model::IssueLevel::Error, &model::ValidationIssue::level);
    Json record = Json::object();
    record["file"] = file;
    record["errors"] = errorCount;
    record["warnings"] = parsed.warnings.size();
    context.out.emit(
        "checked", std::move(record),
        errors ? text::message(KC_TRANSLATABLE("Cli", "%1: %2 error(s)."), {file, std::to_string(errorCount)})
                     .shown
               : text::message(KC_TRANSLATABLE("Cli", "%1: no errors."), {file}).shown);
    return errors ? kExitInvalidConfig : kExitOk;
}

int showStatus(const CommandContext& context) {
    // The drive is settled first, since the questions after it make sense for exactly one match.
    const auto found = context.call("find_device_volume", {{"deviceId", context.deviceId}});
    if (!found) {
        return context.failed(found.error());
    }
    const model::DriveSighting sighting = sightingOf(*found);
    if (sighting.matchCount != 1) {
        return tellNoSingleDrive(context, sighting);
    }
    // A backend without this command is no failure: the status then stays at "connected" and the
    // record has no configPending or infoModifiedAt. Other errors end the command.
    const auto stateAnswer = context.call("read_device_state", {{"deviceId", context.deviceId}});
    if (!stateAnswer && !isMissingCommand(stateAnswer.error(), "read_device_state")) {
        return context.failed(stateAnswer.error());
    }
    // An unknown logger is no error either; its two fields become null and the connected line goes
    // without a name.
    const auto logger = pluggedLogger(context.services.dispatch, context.deviceId);
    Json record = Json::object();
    record["matchCount"] = sighting.matchCount;
    record["path"] = sighting.path;
    record["volumeId"] = logger && logger->volumeId ? Json(*logger->volumeId) : Json(nullptr);
    record["loggerName"] = logger && logger->name ? Json(*logger->name) : Json(nullptr);
    const text::Message connected = connectedMessage(logger ? logger->name : std::nullopt);
    std::string message = connectedText(connected.english, sighting.path);
    // The text printed: the same in the user's language, with the path as one line.
    std::string shown = connectedText(connected.shown, escaped(sighting.path));
    // Holds unless the device state below gives a more exact name.
    std::string_view name = "connected";
    std::optional<std::string> infoText;
    if (stateAnswer) {
        const auto state = deviceStateOf(*stateAnswer);
        if (!state) {
            return unexpectedAnswer(context.out, "read_device_state");
        }
        record["configPending"] = state->configPending;
        record["infoModifiedAt"] = infoTimeJson(*state);
        // The local stateName hides the function of that name inside this block.
        const auto [stateName, stateText] = stateWords(*state);
        name = stateName;
        if (!stateText.empty()) {
            // Both texts grow by the same line, English in the record's message and translated in
            // the printed one.
            message += "\n" + std::string(stateText);
            shown += "\n" + text::shown(stateText);
        }
        // Copied out because the state ends with this block, while the text is needed after it.
        infoText = state->infoText;
    }
    record["state"] = name;
    record["message"] = message;
    // The record keeps the file's text whole, line ends included, and null stands for none; the
    // printed text gets it line by line, escaped.
    if (context.options.info) {
        record["infoText"] = infoText ? Json(*infoText) : Json(nullptr);
        shown += infoText ? "\nINFO.TXT:\n" + escapedLines(*infoText)
                          : "\n" + text::shown(KC_TRANSLATABLE("Cli", "No INFO.TXT on the drive."));
    }
    context.out.emit("status", std::move(record), shown);
    return kExitOk;
}

int printJournal(const CommandContext& context) {
    // Entries are printed while the journal is being read, so some may be out already when the
    // read fails. On success the result is the number of lines that held no entry.
    const auto unreadable = context.services.readJournal(
        context.options.last, [&context](const backend::JournalEntry& entry, std::string_view written) {
            printEntry(context.out, entry, written);
        });
    // Sends the entries out before an error or warning is told, so that these come after them.
    context.out.flush();
    if (!unreadable) {
        return context.failed(unreadable.error());
    }
    // Skipped lines are worth a warning but leave the exit status at success.
    if (*unreadable > 0) {
        context.out.warning(
            text::message(KC_TRANSLATABLE("Cli", "%1 line(s) of the journal hold no entry and were skipped."),
                          {std::to_string(*unreadable)}));
    }
    return kExitOk;
}

} // namespace kc::cli
