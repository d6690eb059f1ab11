#include "cli/cli_app.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include "backend/hand_off.h"
#include "backend/hand_off_texts.h"
#include "backend/profile_store.h"
#include "backend/roster.h"
#include "cli/cli_output.h"
#include "cli/cli_text.h"
#include "cli/logger_commands.h"
#include "model/device_module.h"
#include "model/fleet_run.h"
#include "model/profile_names.h"
#include "platform/local_time.h"
#include "platform/system_error_text.h"

namespace kc::cli {

namespace {

using model::DriveSighting;
using model::FleetPhase;
using model::FleetRun;

constexpr std::string_view kProgramName = "kalvorne-cli";
constexpr std::string_view kMissingCommandPrefix = "Command ";
constexpr std::string_view kMissingCommandSuffix = " not found";
constexpr int kMaxCount = 10000;
constexpr std::string_view kUnknownCommand = KC_TRANSLATABLE("Cli", "Unknown command %1.");
// The window's built-in profile, which the store does not hold.
constexpr std::string_view kBuiltInId = backend::kBuiltInProfileId;
constexpr std::string_view kBuiltInName = "Default";
// What the listing says of it in place of a time of the last save.
constexpr std::string_view kBuiltInMark = KC_TRANSLATABLE("Cli", "built-in");

struct UsageError {
    text::Message message;
};

UsageError usageError(std::string_view pattern, std::initializer_list<std::string_view> values = {}) {
    return {text::message(pattern, values)};
}

struct Options {
    std::string command;
    std::vector<std::string> operands;
    bool json = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> profile;
    std::optional<std::string> file;
    bool eject = false;
    bool wait = false;
    std::optional<int> count;
    bool info = false;
    std::optional<std::size_t> last;
    bool clear = false;
    bool csv = false;
    std::optional<std::string> outFile;
    std::optional<std::string> roster;
    std::set<std::string> given; // option names, to refuse those that do not belong to the command
};

std::optional<std::size_t> wholeNumber(std::string_view text) {
    std::size_t value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::expected<Options, UsageError> parseArguments(std::span<const std::string> args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> attached;
        if (arg.starts_with("--")) {
            if (const std::size_t equals = arg.find('='); equals != std::string::npos) {
                attached = arg.substr(equals + 1);
                arg.resize(equals);
            }
        }
        const auto value = [&]() -> std::expected<std::string, UsageError> {
            if (attached) {
                return *attached;
            }
            if (i + 1 >= args.size()) {
                return std::unexpected(usageError(KC_TRANSLATABLE("Cli", "%1 needs a value."), {arg}));
            }
            return args[++i];
        };
        const auto flag = [&](bool& target) -> std::optional<UsageError> {
            if (attached) {
                return usageError(KC_TRANSLATABLE("Cli", "%1 takes no value."), {arg});
            }
            target = true;
            return std::nullopt;
        };
        std::optional<UsageError> problem;
        if (arg == "--json") {
            problem = flag(options.json);
        } else if (arg == "--help" || arg == "-h") {
            problem = flag(options.help);
        } else if (arg == "--version") {
            problem = flag(options.version);
        } else if (arg == "--eject") {
            problem = flag(options.eject);
        } else if (arg == "--wait") {
            problem = flag(options.wait);
        } else if (arg == "--info") {
            problem = flag(options.info);
        } else if (arg == "--clear") {
            problem = flag(options.clear);
        } else if (arg == "--csv") {
            problem = flag(options.csv);
        } else if (arg == "--out" || arg == "--roster") {
            auto text = value();
            if (!text) {
                return std::unexpected(text.error());
            }
            (arg == "--out" ? options.outFile : options.roster) = *text;
        } else if (arg == "--profile" || arg == "--file" || arg == "--count" || arg == "--last") {
            auto text = value();
            if (!text) {
                return std::unexpected(text.error());
            }
            if (arg == "--profile") {
                options.profile = *text;
            } else if (arg == "--file") {
                options.file = *text;
            } else {
                const auto number = wholeNumber(*text);
                if (arg == "--count") {
                    if (!number || *number < 1 || *number > kMaxCount) {
                        return std::unexpected(
                            usageError(KC_TRANSLATABLE("Cli", "--count needs a whole number from 1 to %1."),
                                       {std::to_string(kMaxCount)}));
                    }
                    options.count = static_cast<int>(*number);
                } else {
                    if (!number) {
                        return std::unexpected(
                            usageError(KC_TRANSLATABLE("Cli", "--last needs a whole number.")));
                    }
                    options.last = number;
                }
            }
        } else if (arg.starts_with("-") && arg.size() > 1) {
            return std::unexpected(usageError(KC_TRANSLATABLE("Cli", "Unknown option %1."), {arg}));
        } else if (options.command.empty()) {
            options.command = arg;
            continue;
        } else {
            options.operands.push_back(arg);
            continue;
        }
        if (problem) {
            return std::unexpected(*problem);
        }
        options.given.insert(arg);
    }
    return options;
}

// Which options each command takes; --json and --help go with every one.
std::optional<UsageError> misplacedOption(const Options& options) {
    static const std::map<std::string, std::set<std::string>, std::less<>> kAllowed{
        {"profiles", {}},
        {"check", {}},
        {"status", {"--info"}},
        {"write", {"--profile", "--file", "--roster", "--eject", "--wait", "--count"}},
        {"journal", {"--last"}},
        {"name", {"--clear"}},
        {"loggers", {"--csv"}},
        {"read", {"--out"}},
        {"diff", {"--profile", "--file"}},
    };
    const auto allowed = kAllowed.find(options.command);
    if (allowed == kAllowed.end()) {
        return usageError(kUnknownCommand, {options.command});
    }
    for (const std::string& given : options.given) {
        if (given != "--json" && given != "--help" && given != "-h" && !allowed->second.contains(given)) {
            return usageError(KC_TRANSLATABLE("Cli", "%1 does not go with %2."), {given, options.command});
        }
    }
    const bool named = options.command == "name" && !options.clear;
    const std::size_t operands = options.command == "check" || named ? 1 : 0;
    if (options.operands.size() != operands) {
        if (named) {
            return usageError(KC_TRANSLATABLE("Cli", "name needs one NAME, or --clear."));
        }
        return options.command == "check" ? usageError(KC_TRANSLATABLE("Cli", "check needs one FILE."))
                                          : usageError(KC_TRANSLATABLE("Cli", "%1 takes no %2."),
                                                       {options.command, options.operands.front()});
    }
    if (options.command == "diff" && options.profile.has_value() == options.file.has_value()) {
        return usageError(KC_TRANSLATABLE("Cli", "diff needs either --profile NAME-OR-ID or --file FILE."));
    }
    if (options.command == "write" && options.roster && (options.profile || options.file)) {
        return usageError(KC_TRANSLATABLE("Cli", "--roster does not go with --profile or --file."));
    }
    if (options.command == "write" && !options.roster &&
        options.profile.has_value() == options.file.has_value()) {
        return usageError(KC_TRANSLATABLE("Cli", "write needs either --profile NAME-OR-ID or --file FILE."));
    }
    return std::nullopt;
}

// What a command's failure says, taken from the backend's answer.
bool isMissingCommand(const backend::CommandError& error, std::string_view name) {
    return error.message ==
           std::string(kMissingCommandPrefix) + std::string(name) + std::string(kMissingCommandSuffix);
}

// The level as the description of validation words it; --json keeps these words.
std::string_view levelName(model::IssueLevel level) {
    return level == model::IssueLevel::Error ? KC_TRANSLATABLE("Cli", "error")
                                             : KC_TRANSLATABLE("Cli", "info");
}

std::string textOf(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::optional<std::string> optionalTextOf(const Json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

// A file's text printed line by line, each line escaped; a line may end in CR LF or LF.
std::string escapedLines(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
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
    const sys_seconds time{std::chrono::seconds(static_cast<std::int64_t>(*value))};
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld UTC", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(clock.hours().count()),
                  static_cast<long long>(clock.minutes().count()));
    return text;
}

StopSignal stopRequestOf(const CliServices& services) {
    return services.stopRequested ? services.stopRequested() : StopSignal::None;
}

// The configuration to write and where it came from.
struct Source {
    std::string text;
    std::optional<std::string> profileId;
    std::optional<std::string> profileName;
};

class Cli {
public:
    Cli(const Options& options, const CliServices& services)
        : options_(options), services_(services),
          out_(options.json, *services.out, *services.err, services.terminalColumns),
          module_(model::getDeviceModule()), deviceId_(module_.id) {}

    int run() {
        if (options_.command == "profiles") {
            return profiles();
        }
        if (options_.command == "check") {
            return check();
        }
        if (options_.command == "status") {
            return status();
        }
        if (options_.command == "journal") {
            return journal();
        }
        if (isLoggerCommand(options_.command)) {
            return runLoggerCommand(loggerCommand(), services_.dispatch, out_);
        }
        return write();
    }

private:
    backend::CommandResult call(std::string_view name, const nlohmann::json& args) const {
        return services_.dispatch(name, args);
    }

    int failed(const backend::CommandError& error) {
        out_.error(error.message);
        return kExitFailed;
    }

    LoggerCommand loggerCommand() {
        return LoggerCommand{
            .command = options_.command,
            .operands = options_.operands,
            .clear = options_.clear,
            .csv = options_.csv,
            .outFile = options_.outFile,
            .sourceText = [this]() -> std::expected<std::string, int> {
                auto loaded = source();
                if (!loaded) {
                    return std::unexpected(loaded.error());
                }
                return std::move(loaded->first.text);
            },
        };
    }

    int profiles() {
        const auto listed = call("list_profiles", {{"deviceId", deviceId_}});
        if (!listed) {
            return failed(listed.error());
        }
        // The window's built-in Default first, as its list shows it: --profile takes it too.
        Json builtIn = Json::object();
        builtIn["id"] = kBuiltInId;
        builtIn["name"] = kBuiltInName;
        builtIn["updatedAt"] = nullptr;
        builtIn["builtIn"] = true;
        out_.emit("profile", std::move(builtIn),
                  std::string(kBuiltInId) + "\t" + std::string(kBuiltInName) + "\t" +
                      std::string(text::translated("Cli", kBuiltInMark)));
        for (const Json& profile : *listed) {
            const std::string id = textOf(profile.value("id", Json()));
            const std::string name = textOf(profile.value("displayName", Json()));
            const auto updated = optionalTextOf(profile, "updatedAt");
            Json record = Json::object();
            record["id"] = id;
            record["name"] = name;
            record["updatedAt"] = updated ? Json(*updated) : Json(nullptr);
            record["builtIn"] = false;
            out_.emit("profile", std::move(record),
                      escaped(id) + "\t" + escaped(name) + "\t" + updatedText(updated));
        }
        return kExitOk;
    }

    // Prints the issues of a configuration; answers whether it has an error.
    bool report(const std::vector<model::ValidationIssue>& issues) {
        for (const model::ValidationIssue& issue : issues) {
            const std::string key(model::keyName(issue.key));
            Json record = Json::object();
            record["key"] = key;
            record["level"] = levelName(issue.level);
            record["message"] = issue.message;
            out_.emit("issue", std::move(record),
                      std::string(text::translated("Cli", levelName(issue.level))) + ": " + key + ": " +
                          escaped(text::shown(issue.message)));
        }
        return model::hasErrors(issues);
    }

    // A file that is no text at all, or sets none of the settings, says nothing to check or write: it
    // is refused as a configuration with errors is, so that it never puts the factory defaults on a
    // drive.
    std::optional<int> refusedAsEmpty(const std::string& file, const backend::CommandResult& read,
                                      const model::ParseResult& parsed, std::string_view pattern) {
        if (read && !model::setsNoSetting(parsed)) {
            return std::nullopt;
        }
        if (!read && read.error().message != platform::kInvalidUtf8Text) {
            out_.error(file + ": " + read.error().message);
            return kExitFailed;
        }
        out_.error(text::message(pattern, {file}));
        return kExitInvalidConfig;
    }

    int check() {
        const std::string& file = options_.operands.front();
        const auto read = call("read_text_file", {{"path", file}});
        const model::ParseResult parsed = module_.parse(read ? textOf(*read) : std::string());
        if (read) {
            showWarnings(parsed);
        }
        if (const auto refused = refusedAsEmpty(
                file, read, parsed,
                KC_TRANSLATABLE("Cli",
                                "%1 sets none of the Q-4800's settings: it is empty or no CONFIG.TXT."))) {
            return *refused;
        }
        const auto issues = module_.validate(parsed.model);
        const bool errors = report(issues);
        const auto errorCount =
            std::ranges::count(issues, model::IssueLevel::Error, &model::ValidationIssue::level);
        Json record = Json::object();
        record["file"] = file;
        record["errors"] = errorCount;
        record["warnings"] = parsed.warnings.size();
        out_.emit("checked", std::move(record),
                  errors ? text::message(KC_TRANSLATABLE("Cli", "%1: %2 error(s)."),
                                         {file, std::to_string(errorCount)})
                               .shown
                         : text::message(KC_TRANSLATABLE("Cli", "%1: no errors."), {file}).shown);
        return errors ? kExitInvalidConfig : kExitOk;
    }

    std::expected<DriveSighting, backend::CommandError> lookForDrive() const {
        const auto found = call("find_device_volume", {{"deviceId", deviceId_}});
        if (!found) {
            return std::unexpected(found.error());
        }
        return DriveSighting{found->value("matchCount", 0u), textOf(found->value("path", Json()))};
    }

    static std::string connectedText(std::string_view connected, std::string_view path) {
        return std::string(connected) + (path.empty() ? "" : " (" + std::string(path) + ")");
    }

    int status() {
        const auto sighting = lookForDrive();
        if (!sighting) {
            return failed(sighting.error());
        }
        Json record = Json::object();
        record["matchCount"] = sighting->matchCount;
        if (sighting->matchCount != 1) {
            const bool several = sighting->matchCount > 1;
            record["state"] = several ? "several" : "none";
            record["message"] = several ? text::kMultipleDrives : text::kWaitingDevice;
            out_.emit("status", std::move(record),
                      text::shown(several ? text::kMultipleDrives : text::kNoDrive));
            return kExitNoDevice;
        }
        record["path"] = sighting->path;
        const auto state = call("read_device_state", {{"deviceId", deviceId_}});
        if (!state && !isMissingCommand(state.error(), "read_device_state")) {
            return failed(state.error());
        }
        std::string name = "connected";
        const auto logger = pluggedLogger(services_.dispatch, deviceId_);
        record["volumeId"] = logger && logger->volumeId ? Json(*logger->volumeId) : Json(nullptr);
        record["loggerName"] = logger && logger->name ? Json(*logger->name) : Json(nullptr);
        const text::Message connected = connectedMessage(logger ? logger->name : std::nullopt);
        std::string message = connectedText(connected.english, sighting->path);
        // The text printed: the same in the user's language, with the path as one line.
        std::string shown = connectedText(connected.shown, escaped(sighting->path));
        std::optional<std::string> infoText;
        if (state) {
            const bool pending = state->value("configPending", false);
            infoText = optionalTextOf(*state, "infoText");
            record["configPending"] = pending;
            record["infoModifiedAt"] = state->value("infoModifiedAt", Json());
            if (pending) {
                name = "waiting";
                constexpr std::string_view kWaiting = KC_TRANSLATABLE(
                    "Cli",
                    "CONFIG.TXT is waiting for the device: unplug it and long-press the power button.");
                message += "\n" + std::string(kWaiting);
                shown += "\n" + text::shown(kWaiting);
            } else if (infoText || !record["infoModifiedAt"].is_null()) {
                name = "taken";
                constexpr std::string_view kTaken =
                    KC_TRANSLATABLE("Cli", "The device took the settings: INFO.TXT is on the drive.");
                message += "\n" + std::string(kTaken);
                shown += "\n" + text::shown(kTaken);
            }
        }
        record["state"] = name;
        record["message"] = message;
        if (options_.info) {
            record["infoText"] = infoText ? Json(*infoText) : Json(nullptr);
            shown += infoText ? "\nINFO.TXT:\n" + escapedLines(*infoText)
                              : "\n" + text::shown(KC_TRANSLATABLE("Cli", "No INFO.TXT on the drive."));
        }
        out_.emit("status", std::move(record), shown);
        return kExitOk;
    }

    int journal() {
        const auto unreadable = services_.readJournal(
            options_.last, [this](const backend::JournalEntry& entry, std::string_view written) {
                printEntry(entry, written);
            });
        out_.flush();
        if (!unreadable) {
            return failed(unreadable.error());
        }
        if (*unreadable > 0) {
            out_.warning(text::message(
                KC_TRANSLATABLE("Cli", "%1 line(s) of the journal hold no entry and were skipped."),
                {std::to_string(*unreadable)}));
        }
        return kExitOk;
    }

    // One entry on one line, in local time; the file and --json keep UTC. With --json a line already in
    // the journal's own form is passed on as it is.
    void printEntry(const backend::JournalEntry& entry, std::string_view written) {
        if (out_.json()) {
            out_.listed("entry", written, [&entry] { return backend::toAnswer(entry); }, {});
            return;
        }
        std::string line =
            platform::localTimeText(entry.time) + "  " + escaped(entry.program) + "  " + escaped(entry.path);
        if (entry.volumeId) {
            line += "  volume " + escaped(*entry.volumeId);
            if (entry.loggerName) {
                line += " (" + escaped(*entry.loggerName) + ")";
            }
        }
        if (entry.profileName || entry.profileId) {
            line += "  profile " + escaped(entry.profileName.value_or("")) +
                    (entry.profileId ? " (" + escaped(*entry.profileId) + ")" : "");
        }
        line += "  sha256 " + escaped(entry.sha256) + "  write " + escaped(entry.write) + ", verification " +
                escaped(entry.verification) + ", eject " + escaped(entry.eject);
        if (entry.message) {
            line += "  (" + escaped(*entry.message) + ")";
        }
        out_.listed("entry", {}, {}, line);
    }

    std::expected<Source, int> profileSource(const std::string& wanted) {
        // The profile with that id, or else those of that name, without listing the whole store.
        const auto found = call("find_profiles", {{"deviceId", deviceId_}, {"nameOrId", wanted}});
        if (!found) {
            return std::unexpected(failed(found.error()));
        }
        if (found->size() > 1) {
            std::string ids;
            for (const Json& profile : *found) {
                ids += (ids.empty() ? "" : ", ") + textOf(profile.value("id", Json()));
            }
            out_.error(text::message(
                KC_TRANSLATABLE("Cli", "Several profiles are named %1; give the id of one: %2."),
                {wanted, ids}));
            return std::unexpected(kExitFailed);
        }
        if (found->empty()) {
            // The window's built-in Default entry, which the store does not hold.
            if (wanted == kBuiltInId || model::sameProfileName(wanted, kBuiltInName)) {
                return Source{module_.getDefaultText(), std::string(kBuiltInId), std::string(kBuiltInName)};
            }
            out_.error(text::message(
                KC_TRANSLATABLE("Cli",
                                "No profile is named %1 or has that id. 'kalvorne-cli profiles' lists them."),
                {wanted}));
            return std::unexpected(kExitFailed);
        }
        const Json& profile = found->front();
        const std::string id = textOf(profile.value("id", Json()));
        const auto loaded = call("load_profile", {{"deviceId", deviceId_}, {"profileId", id}});
        if (!loaded) {
            return std::unexpected(failed(loaded.error()));
        }
        return Source{textOf(*loaded), id, textOf(profile.value("displayName", Json()))};
    }

    // The configuration to write, read and with its warnings shown.
    std::expected<std::pair<Source, model::ParseResult>, int> source() {
        if (options_.profile) {
            auto loaded = profileSource(*options_.profile);
            if (!loaded) {
                return std::unexpected(loaded.error());
            }
            model::ParseResult parsed = module_.parse(loaded->text);
            showWarnings(parsed);
            return std::pair{std::move(*loaded), std::move(parsed)};
        }
        // Without --profile the arguments hold a file: the one or the other.
        const std::string file = options_.file.value_or(std::string());
        const auto read = call("read_text_file", {{"path", file}});
        model::ParseResult parsed = module_.parse(read ? textOf(*read) : std::string());
        if (read) {
            showWarnings(parsed);
        }
        if (const auto refused = refusedAsEmpty(
                file, read, parsed,
                KC_TRANSLATABLE("Cli", "%1 sets none of the Q-4800's settings: it is empty or no "
                                       "CONFIG.TXT. Nothing was written."))) {
            return std::unexpected(*refused);
        }
        return std::pair{Source{textOf(*read), std::nullopt, std::nullopt}, std::move(parsed)};
    }

    void showWarnings(const model::ParseResult& parsed) {
        for (const std::string& warning : parsed.warnings) {
            out_.warning(warning);
        }
    }

    // Hands the text to the one drive: written, read back, ejected when asked, and journalled; runs to
    // its end whatever the user presses meanwhile.
    // The loggers that `run` wrote already are named to the hand-off, which leaves them alone.
    backend::CommandResult handOff(const Source& source, const FleetRun& run, const std::string& text) {
        const auto optional = [](const std::optional<std::string>& value) {
            return value ? Json(*value) : Json(nullptr);
        };
        Json written = Json::array();
        for (const model::DriveIdentity& drive : run.written()) {
            if (drive.volumeId) {
                written.push_back(*drive.volumeId);
            }
        }
        return call("hand_off_to_device", {{"deviceId", deviceId_},
                                           {"program", kProgramName},
                                           {"path", run.drivePath()},
                                           {"profileId", optional(source.profileId)},
                                           {"profileName", optional(source.profileName)},
                                           {"text", text},
                                           {"eject", options_.eject},
                                           {"alreadyWritten", std::move(written)},
                                           {"roster", rosterJson_ ? Json(*rosterJson_) : Json(nullptr)}});
    }

    StopSignal stopRequested() const { return stopRequestOf(services_); }

    // Until the mounted drives change, or the poll interval is over; in short steps so that a stop
    // request is seen at once.
    void pause() {
        constexpr std::chrono::milliseconds kStep{100};
        for (auto left = kPollInterval; left.count() > 0 && stopRequested() == StopSignal::None;
             left -= kStep) {
            if (services_.waitForMountChange(std::min(left, kStep))) {
                return;
            }
        }
    }

    Json progress(const FleetRun& run) const {
        Json record = Json::object();
        record["done"] = run.done();
        record["count"] = run.count();
        return record;
    }

    // The roster of a roster run, checked whole before any drive is touched, as the hand-off takes it;
    // on failure the exit status, the reasons said.
    std::expected<std::string, int> checkedRoster(const std::string& file) {
        const auto read = call("read_text_file", {{"path", file}});
        if (!read) {
            out_.error(file + ": " + text::shown(read.error().message));
            return std::unexpected(kExitFailed);
        }
        const auto checked = call("check_roster", {{"deviceId", deviceId_}, {"text", textOf(*read)}});
        if (!checked) {
            return std::unexpected(failed(checked.error()));
        }
        const Json problems = checked->value("problems", Json::array());
        for (const Json& problem : problems) {
            const auto kind = static_cast<backend::RosterProblem>(problem.value("problem", 0));
            const std::string line = std::to_string(problem.value("line", 0u));
            const std::string detail = textOf(problem.value("detail", Json()));
            const std::string detail2 = textOf(problem.value("detail2", Json()));
            const std::string_view pattern = backend::rosterProblemText(kind);
            out_.error(text::Message{text::withValues(pattern, {line, detail, detail2}),
                                     text::withValues(text::translated("HandOff", pattern),
                                                      {line, escaped(detail), escaped(detail2)})});
        }
        const Json loggers = checked->value("loggers", Json::array());
        if (problems.empty() && loggers.empty()) {
            out_.error(text::message(KC_TRANSLATABLE("Cli", "%1 lists no logger."), {escaped(file)}));
        }
        if (!problems.empty() || loggers.empty()) {
            out_.error(
                std::string(KC_TRANSLATABLE("Cli", "The roster cannot be written: nothing was written.")));
            return std::unexpected(kExitInvalidConfig);
        }
        return loggers.dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    int write() {
        if (const std::optional<std::string>& file = options_.roster) {
            auto roster = checkedRoster(*file);
            if (!roster) {
                return roster.error();
            }
            rosterJson_ = std::move(*roster);
        }
        // A roster run writes each logger the text of its row, which the hand-off picks.
        auto read = rosterJson_ ? std::expected<std::pair<Source, model::ParseResult>, int>(
                                      std::pair{Source{}, module_.parse(module_.getDefaultText())})
                                : source();
        if (!read) {
            return read.error();
        }
        const Source* loaded = &read->first;
        const model::ParseResult& parsed = read->second;
        if (report(module_.validate(parsed.model))) {
            out_.error(std::string(backend::hand_off_text::kConfigurationHasErrors));
            return kExitInvalidConfig;
        }
        // What the window would write for the same configuration: the canonical text of the model.
        const std::string text = module_.serialize(parsed.model);
        const bool waiting = options_.wait || options_.count.value_or(1) > 1 || rosterJson_;
        FleetRun run(options_.count.value_or(1));
        bool shownWaiting = false;
        bool shownAmbiguous = false;
        bool shownRemoval = false;
        while (run.active()) {
            if (stopRequested() != StopSignal::None) {
                run.stop();
                break;
            }
            const auto sighting = lookForDrive();
            if (!sighting) {
                return failed(sighting.error());
            }
            if (!waiting && sighting->matchCount != 1) {
                out_.error(sighting->matchCount == 0 ? text::kNotFound : text::kMultipleDrives);
                return kExitNoDevice;
            }
            if (run.onSighting(*sighting)) {
                const int number = run.done() + 1;
                const auto outcome = handOff(*loaded, run, text);
                if (!outcome) {
                    return failed(outcome.error());
                }
                const std::string write = textOf(outcome->value("write", Json()));
                const std::string verification = textOf(outcome->value("verification", Json()));
                const std::string eject = textOf(outcome->value("eject", Json()));
                // The drive the hand-off found and wrote, which may not be the one the poll saw a moment
                // before.
                const auto drive = backend::driveIdentityFromJson(outcome->value("drive", Json()));
                const std::string path = drive ? drive->path : run.drivePath();
                const model::DriveEnd end = model::driveEnd(write, verification, eject);
                if (end == model::DriveEnd::NotListed) {
                    // Not in the roster: nothing written, and the run waits for the next logger.
                    run.onDriveEnd(end, drive);
                    Json record = progress(run);
                    record["path"] = path;
                    record["volumeId"] = drive && drive->volumeId ? Json(*drive->volumeId) : Json(nullptr);
                    record["message"] = std::string(text::kNotInRoster);
                    out_.emit("unlisted", std::move(record),
                              text::shown(std::string(text::kNotInRoster)) +
                                  (drive && drive->volumeId ? " (" + escaped(*drive->volumeId) + ")" : ""));
                    shownWaiting = shownAmbiguous = shownRemoval = false;
                    continue;
                }
                if (end == model::DriveEnd::Busy || end == model::DriveEnd::AlreadyWritten) {
                    const std::string message = optionalTextOf(*outcome, "message").value_or(std::string());
                    if (!waiting) {
                        out_.error(message);
                        return kExitFailed;
                    }
                    // Another program's drive, or a logger written before: this run waits for the next one.
                    run.onDriveEnd(end, drive);
                    Json record = progress(run);
                    record["path"] = path;
                    record["message"] = message;
                    out_.emit(end == model::DriveEnd::Busy ? "busy" : "repeated", std::move(record), message);
                    shownWaiting = shownAmbiguous = shownRemoval = false;
                    continue;
                }
                run.onDriveEnd(end, drive);
                const Json entry = outcome->value("entry", Json());
                Json record = entry.is_object() ? entry : Json::object();
                record["number"] = number;
                record["count"] = run.count();
                // A named logger is told by its name before its path.
                if (drive) {
                    record["path"] = drive->path;
                    record["volumeId"] = drive->volumeId ? Json(*drive->volumeId) : Json(nullptr);
                }
                const auto loggerName = optionalTextOf(record, "loggerName");
                const std::string where =
                    (loggerName ? escaped(*loggerName) + ", " : std::string()) + escaped(path);
                // The results stay the journal's words, as in the journal's own lines.
                const std::string line =
                    text::message(
                        KC_TRANSLATABLE("Cli", "Drive %1 of %2 (%3): write %4, verification %5, eject %6."),
                        {std::to_string(number), std::to_string(run.count()), where, write, verification,
                         eject})
                        .shown;
                out_.emit("drive", std::move(record), line);
                if (const auto message = optionalTextOf(*outcome, "message")) {
                    out_.error(*message);
                }
                if (end == model::DriveEnd::WrittenNotEjected && run.active()) {
                    out_.warning(
                        text::message(KC_TRANSLATABLE("Cli", "Drive %1 is written and read back but "
                                                             "still mounted: remove it safely by hand "
                                                             "to go on with the next one."),
                                      {std::to_string(number)}));
                }
                if (const auto journalError = optionalTextOf(*outcome, "journalError")) {
                    out_.error(text::withValues(text::kJournalFailed, {*journalError}));
                    return kExitFailed;
                }
                shownWaiting = shownAmbiguous = shownRemoval = false;
                continue;
            }
            if (sighting->matchCount >= 2) {
                if (!shownAmbiguous) {
                    Json record = progress(run);
                    record["message"] = text::kMultipleDrives;
                    out_.passing("ambiguous", std::move(record), text::kMultipleDrives);
                }
                shownAmbiguous = true;
            } else {
                shownAmbiguous = false;
            }
            if (run.phase() == FleetPhase::WaitingForDrive && sighting->matchCount == 0 && !shownWaiting) {
                Json record = progress(run);
                record["message"] = text::kWaitingDevice;
                const std::string waitingText = text::shown(text::kWaitingDevice);
                const std::string line =
                    text::message(KC_TRANSLATABLE("Cli", "%1 (drive %2 of %3)"),
                                  {waitingText, std::to_string(run.done() + 1), std::to_string(run.count())})
                        .shown;
                // On a narrow terminal the wait's text gives way, and the counter stays.
                const bool waitFirst = line.starts_with(waitingText);
                out_.passing("waiting", std::move(record), waitFirst ? waitingText : line,
                             waitFirst ? std::string_view(line).substr(waitingText.size())
                                       : std::string_view());
                shownWaiting = true;
            }
            if (run.phase() == FleetPhase::WaitingForRemoval && !shownRemoval) {
                const auto unplugText = [&](std::string_view path) {
                    return text::message(
                        KC_TRANSLATABLE("Cli", "Unplug the drive at %1 to go on with drive %2 of %3."),
                        {path, std::to_string(run.done() + 1), std::to_string(run.count())});
                };
                Json record = progress(run);
                record["message"] = unplugText(run.drivePath()).english;
                record["path"] = run.drivePath();
                out_.passing("unplug", std::move(record), unplugText(escaped(run.drivePath())).shown);
                shownRemoval = true;
            }
            pause();
        }
        const auto summary = [&run](std::string_view pattern) {
            return text::message(pattern, {std::to_string(run.done()), std::to_string(run.count())}).shown;
        };
        switch (run.phase()) {
        case FleetPhase::Finished:
            if (run.ejectFailures() > 0) {
                out_.warning(text::message(
                    KC_TRANSLATABLE("Cli", "%1 drive(s) could not be ejected: remove them safely by hand."),
                    {std::to_string(run.ejectFailures())}));
            }
            out_.emit("done", progress(run),
                      summary(KC_TRANSLATABLE("Cli", "Done: %1 of %2 drive(s) written.")));
            return run.ejectFailures() > 0 ? kExitNotEjected : kExitOk;
        case FleetPhase::Stopped:
            out_.emit("stopped", progress(run),
                      summary(KC_TRANSLATABLE("Cli", "Stopped: %1 of %2 drive(s) written.")));
            return stoppedStatus(stopRequested());
        default:
            out_.emit("failed", progress(run),
                      summary(KC_TRANSLATABLE("Cli", "Stopped after a failure: %1 of %2 drive(s) written.")));
            return kExitFailed;
        }
    }

    const Options& options_;
    const CliServices& services_;
    Output out_;
    const model::DeviceModule& module_;
    std::string deviceId_;
    std::optional<std::string> rosterJson_; // the loggers of a roster run, as check_roster answered them
};

} // namespace

namespace {

// A usage error, followed by where to look for help.
text::Message withTryHelp(const text::Message& error) {
    const text::Message help = text::message(text::kTryHelp);
    return {error.english + " " + help.english, error.shown + " " + help.shown};
}

} // namespace

ExitStatus stoppedStatus(StopSignal signal) {
    return static_cast<ExitStatus>(128 + static_cast<int>(signal));
}

int runCli(std::span<const std::string> args, const CliServices& services) {
    const bool json = std::ranges::find(args, std::string("--json")) != args.end();
    text::setLanguage(services.language);
    Output usageOutput(json, *services.out, *services.err);
    const auto options = parseArguments(args);
    if (!options) {
        usageOutput.error(withTryHelp(options.error().message));
        return kExitUsage;
    }
    if (options->version) {
        Json record = Json::object();
        record["text"] = text::version();
        usageOutput.emit("version", std::move(record), text::version());
        return kExitOk;
    }
    if (options->help) {
        std::optional<std::string> help = text::usage();
        if (!options->command.empty()) {
            help = text::commandHelp(options->command);
        }
        if (!help) {
            usageOutput.error(withTryHelp(text::message(kUnknownCommand, {options->command})));
            return kExitUsage;
        }
        if (json) {
            Json record = Json::object();
            record["text"] = *help;
            usageOutput.emit("help", std::move(record), "");
        } else {
            *services.out << *help << std::flush;
        }
        return kExitOk;
    }
    if (options->command.empty()) {
        usageOutput.error(withTryHelp(text::message(KC_TRANSLATABLE("Cli", "No command given."))));
        return kExitUsage;
    }
    if (const auto misplaced = misplacedOption(*options)) {
        usageOutput.error(withTryHelp(misplaced->message));
        return kExitUsage;
    }
    const int status = Cli(*options, services).run();
    // A stop that came too late to cut anything short (during the last drive, or a command that only
    // reads) still tells the caller that the program was asked to stop, so that a script stops too.
    const StopSignal stop = stopRequestOf(services);
    return status == kExitOk && stop != StopSignal::None ? stoppedStatus(stop) : status;
}

} // namespace kc::cli
