/*
 * Names the plugged-in logger, lists the known ones, reads the configuration waiting on a drive,
 * or compares it with a wanted one. run() picks the method by the command word. The methods ask
 * the backend through dispatch_, tell their results through out_ and return the exit status.
 * Helpers that return std::expected carry an exit status as their error and have already said the
 * reason, so callers pass it on or map it without printing again. Reading and comparing take the
 * same path: onlyDrive first, then pendingConfig for the text.
 */
#include "cli/logger_commands.h"

#include "backend/file_io.h"
#include "backend/logger_list.h"
#include "backend/logger_texts.h"
#include "backend/write_journal.h"
#include "cli/answers.h"
#include "model/config_diff.h"
#include "model/device_module.h"
#include "platform/local_time.h"

namespace kc::cli {

namespace {

using backend::CommandError;

// An absent value becomes null rather than a missing key, so the records and requests keep the
// same fields.
Json optionalJson(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// "2026-05-17 11:30:00 +02:00" for INFO.TXT's time as the drive's state tells it, in seconds since 1970.
std::optional<std::string> localSecondsText(const std::optional<std::int64_t>& seconds) {
    if (!seconds) {
        return std::nullopt;
    }
    // localTimeText starts from a UTC time text, hence the way through utcTimeText. For 1779010200
    // that is 09:30:00 on 2026-05-17, shown as 11:30:00 where the local time is two hours ahead.
    return platform::localTimeText(
        backend::utcTimeText(std::chrono::system_clock::time_point(std::chrono::seconds(*seconds))));
}

// A text of the drive printed as lines: its CR LF or LF line ends as line feeds, control characters
// made harmless.
std::string printedLines(std::string_view text) {
    // Every line gets a line feed, the last one too: "a", CR LF, "b" becomes "a", LF, "b", LF. A
    // line feed at the very end adds no blank line, and an empty text stays empty.
    std::string lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The CR goes before printable() sees the line, as it would otherwise be treated as a
        // control character of the text. A CR inside a line is left for printable() to deal with.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines += printable(line);
        lines += '\n';
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A field of a CSV line: quoted where it holds a separator, a quote, a line end or blanks at its ends.
std::string csvField(std::string_view value) {
    // The test for an empty value guards front() and back(), which must not be called on an empty
    // view. An empty value therefore stays an empty, unquoted field.
    const bool quote = value.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!value.empty() && (value.front() == ' ' || value.back() == ' '));
    if (!quote) {
        return std::string(value);
    }
    // A quote inside the field is doubled: a"b becomes "a""b", and Lab, 2 becomes "Lab, 2".
    std::string field = "\"";
    for (const char c : value) {
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    return field + "\"";
}

// Runs one command. The command, the dispatcher and the output are held by reference and must
// outlive the object.
class LoggerCommands {
public:
    LoggerCommands(const LoggerCommand& command, const Dispatch& dispatch, Output& out)
        : command_(command), dispatch_(dispatch), out_(out), deviceId_(model::getDeviceModule().id) {}

    int run() {
        if (command_.command == "name") {
            return name();
        }
        if (command_.command == "loggers") {
            return loggers();
        }
        if (command_.command == "read") {
            return read();
        }
        // Any other word lands here too, so a new command needs its own test above.
        return diff();
    }

private:
    // Says the error and gives the status in one step, so that a caller can return it directly or
    // wrap it in std::unexpected.
    int failed(const CommandError& error) {
        out_.error(text::failure(error));
        return kExitFailed;
    }

    // The single drive, or the exit status when there is none or several, said.
    std::expected<std::string, int> onlyDrive() {
        const auto found = dispatch_("find_device_volume", {{"deviceId", deviceId_}});
        if (!found) {
            return std::unexpected(failed(found.error()));
        }
        // An answer without a matchCount is taken as no drive.
        const unsigned matches = found->value("matchCount", 0u);
        if (matches != 1) {
            out_.error(matches == 0 ? text::kNotFound : text::kMultipleDrives);
            return std::unexpected(kExitNoDevice);
        }
        return textOf(found->value("path", Json()));
    }

    // A failed call and an answer that does not decode are both said here, so the error is a
    // status only.
    std::expected<device::DeviceState, int> driveState() {
        const auto answer = dispatch_("read_device_state", {{"deviceId", deviceId_}});
        if (!answer) {
            return std::unexpected(failed(answer.error()));
        }
        auto state = deviceStateOf(*answer);
        if (!state) {
            return std::unexpected(unexpectedAnswer(out_, "read_device_state"));
        }
        return std::move(*state);
    }

    int name() {
        const auto path = onlyDrive();
        if (!path) {
            return path.error();
        }
        const auto logger = pluggedLogger(dispatch_, deviceId_);
        // The name is set under the volume id, so a drive path alone is not enough. A failed
        // identity request ends here as well, because pluggedLogger gives nothing for it.
        if (!logger || !logger->volumeId) {
            out_.error(text::Message{std::string(backend::logger_text::kNoIdentity),
                                     text::shown(backend::logger_text::kNoIdentity)});
            return kExitFailed;
        }
        // An absent name is sent as null and takes the name away. When clear is not set there must
        // be at least one operand, as front() does not check.
        const std::optional<std::string> wanted =
            command_.clear ? std::nullopt : std::optional(command_.operands.front());
        const auto set =
            dispatch_("set_logger_name", {{"volumeId", *logger->volumeId}, {"name", optionalJson(wanted)}});
        if (!set) {
            return failed(set.error());
        }
        // The identity is read again, so that the message tells the name now reported and not
        // merely the one asked for.
        const auto now = pluggedLogger(dispatch_, deviceId_);
        const std::optional<std::string> kept = now ? now->name : std::nullopt;
        Json record = Json::object();
        record["path"] = *path;
        record["volumeId"] = *logger->volumeId;
        record["name"] = optionalJson(kept);
        const text::Message said =
            kept ? text::message(KC_TRANSLATABLE("Cli", "The logger %1 is named %2."),
                                 {escaped(*logger->volumeId), escaped(*kept)})
                 : text::message(KC_TRANSLATABLE("Cli", "The logger %1 has no name now."),
                                 {escaped(*logger->volumeId)});
        out_.emit("named", std::move(record), said.shown);
        return kExitOk;
    }

    // The state of the logger plugged in now, for its row: connected, waiting or taken, with INFO.TXT's
    // time.
    struct PluggedState {
        std::string volumeId;
        // Only a view is kept, and it is used after the decoded state is gone. The words given by
        // stateName must therefore not live inside that state.
        std::string_view state;
        std::optional<std::int64_t> infoModifiedAt;
    };

    std::optional<PluggedState> pluggedState() {
        const auto logger = pluggedLogger(dispatch_, deviceId_);
        if (!logger || !logger->volumeId) {
            return std::nullopt;
        }
        // Stays "connected" when the state cannot be read or decoded. That failure is not said, as
        // it costs the row only its detail.
        PluggedState plugged{*logger->volumeId, "connected", std::nullopt};
        if (const auto answer = dispatch_("read_device_state", {{"deviceId", deviceId_}})) {
            if (const auto state = deviceStateOf(*answer)) {
                plugged.state = stateName(*state);
                plugged.infoModifiedAt = state->infoModifiedAt;
            }
        }
        return plugged;
    }

    static std::string stateText(const PluggedState& plugged) {
        if (plugged.state == "waiting") {
            return text::shown(
                KC_TRANSLATABLE("Cli", "plugged in: waiting (CONFIG.TXT not yet taken by the device)"));
        }
        if (plugged.state == "taken") {
            const auto time = localSecondsText(plugged.infoModifiedAt);
            return time ? text::message(KC_TRANSLATABLE("Cli", "plugged in: took the settings (INFO.TXT %1)"),
                                        {*time})
                              .shown
                        : text::shown(KC_TRANSLATABLE("Cli", "plugged in: took the settings"));
        }
        // "connected" and any state word not tested above say only that the logger is there.
        return text::shown(KC_TRANSLATABLE("Cli", "plugged in"));
    }

    int loggers() {
        const auto listed = dispatch_("list_loggers", Json::object());
        if (!listed) {
            return failed(listed.error());
        }
        const auto list = backend::loggerListFromAnswer(*listed);
        if (!list) {
            return failed(backend::CommandError{"unexpected answer: logger list expected"});
        }
        // The roster needs nothing but the list, so no drive is looked at for it.
        if (command_.csv) {
            return roster(list->loggers);
        }
        // The one plugged in is looked at only when exactly one drive is there.
        std::optional<PluggedState> plugged;
        // A failed search is no error here: the loggers are then listed without a plugged-in
        // state.
        if (const auto found = dispatch_("find_device_volume", {{"deviceId", deviceId_}});
            found && found->value("matchCount", 0u) == 1) {
            plugged = pluggedState();
        }
        for (const backend::LoggerSummary& logger : list->loggers) {
            const backend::JournalEntry& last = logger.last;
            // Rows come from the list alone. A plugged-in logger that is not in the list gets no
            // row, and its state is then not shown.
            const bool here = plugged && plugged->volumeId == logger.volumeId;
            Json record = backend::toAnswer(logger);
            record["pluggedIn"] = here;
            record["state"] = here ? Json(plugged->state) : Json(nullptr);
            // The seconds go out as a string of digits, not as a JSON number.
            record["infoModifiedAt"] = here && plugged->infoModifiedAt
                                           ? Json(std::to_string(*plugged->infoModifiedAt))
                                           : Json(nullptr);
            // Six columns with tabs between them: name, volume id, time of the last write,
            // profile, results and number of writes. The profile falls back from its name to its
            // id and then to "-". The plugged-in logger gets its state as a seventh column.
            std::string line =
                escaped(logger.name.value_or("-")) + "\t" + escaped(logger.volumeId) + "\t" +
                platform::localTimeText(last.time) + "\t" +
                escaped(last.profileName.value_or(last.profileId.value_or("-"))) + "\t" +
                text::message(
                    KC_TRANSLATABLE("Cli", "write %1, verification %2, eject %3"),
                    {model::wordOf(last.write), model::wordOf(last.verification), model::wordOf(last.eject)})
                    .shown +
                "\t" +
                text::message(KC_TRANSLATABLE("Cli", "%1 write(s)"), {std::to_string(logger.writes)}).shown;
            if (here) {
                line += "\t" + stateText(*plugged);
            }
            out_.emit("logger", std::move(record), line);
        }
        const std::size_t unreadable = list->unreadableLines;
        // Skipped lines bring a warning but do not fail the command: the rows above are printed
        // and the status stays kExitOk.
        if (unreadable > 0) {
            out_.warning(text::message(
                KC_TRANSLATABLE("Cli", "%1 line(s) of the journal hold no entry and were skipped."),
                {std::to_string(unreadable)}));
        }
        return kExitOk;
    }

    // The known loggers as a roster to start from: name, identity and the profile of the last write.
    int roster(const std::vector<backend::LoggerSummary>& loggers) {
        // Missing values are left empty here, not "-" as in the list, so no dash is taken for a
        // name or a profile. A logger named Roof with the volume id 12AB and no profile gives
        // "Roof,12AB,".
        std::string text = "name,volumeId,profile\n";
        for (const backend::LoggerSummary& logger : loggers) {
            const backend::JournalEntry& last = logger.last;
            text += csvField(logger.name.value_or("")) + "," + csvField(logger.volumeId) + "," +
                    csvField(last.profileName.value_or(last.profileId.value_or(""))) + "\n";
        }
        // In JSON mode the whole CSV text travels as one string in a single record.
        if (out_.json()) {
            Json record = Json::object();
            record["text"] = text;
            out_.emit("roster", std::move(record), "");
        } else {
            out_.raw(text);
        }
        return kExitOk;
    }

    // The pending CONFIG.TXT, or the exit status when there is none (said, with INFO.TXT) or no drive.
    std::expected<std::string, int> pendingConfig(const std::string& path) {
        const auto state = driveState();
        if (!state) {
            return std::unexpected(state.error());
        }
        // Both are needed, the pending flag and the text itself. If either is missing, the drive
        // is told as having none waiting.
        if (const std::optional<std::string>& config = state->configText; state->configPending && config) {
            return *config;
        }
        // From here on nothing is waiting. INFO.TXT is shown instead, and the record carries it
        // unchanged, or null when there is none.
        const auto& info = state->infoText;
        Json record = Json::object();
        record["path"] = path;
        record["infoText"] = optionalJson(info);
        record["infoModifiedAt"] = infoTimeJson(*state);
        constexpr std::string_view kNone = KC_TRANSLATABLE(
            "Cli", "No CONFIG.TXT is waiting on the drive: the device took it, or none was written.");
        std::string shown = text::shown(kNone);
        if (info) {
            const auto time = localSecondsText(state->infoModifiedAt);
            shown += "\n" +
                     (time ? text::message(KC_TRANSLATABLE("Cli", "INFO.TXT (%1):"), {*time}).shown
                           : std::string("INFO.TXT:")) +
                     "\n" + printedLines(*info);
            // Takes off the last line feed, either from printedLines or, when INFO.TXT is empty,
            // the one after its heading. The text is never empty here, as the heading comes before
            // it.
            shown.pop_back();
        } else {
            shown += "\n" + text::shown(KC_TRANSLATABLE("Cli", "No INFO.TXT on the drive."));
        }
        // The record keeps the untranslated text, while the printed one is translated.
        record["message"] = kNone;
        out_.emit("none", std::move(record), shown);
        // A status of its own, by which diff() tells a drive with nothing waiting from a failure
        // to read it.
        return std::unexpected(kExitNoPendingConfig);
    }

    // Parses the text for its warnings only. The parsed settings are dropped, and read() goes on
    // with the text itself.
    void reportWarnings(std::string_view config) {
        for (const std::string& warning : model::getDeviceModule().parse(config).warnings) {
            out_.warning(warning);
        }
    }

    int read() {
        const auto path = onlyDrive();
        if (!path) {
            return path.error();
        }
        const auto config = pendingConfig(*path);
        if (!config) {
            return config.error();
        }
        // Warnings do not stop the read: the configuration is still saved or printed after them.
        reportWarnings(*config);
        Json record = Json::object();
        record["path"] = *path;
        if (command_.outFile) {
            // The file gets the text just as the drive's state gave it, line ends included. Only
            // the plain print further down goes through printedLines.
            if (const auto saved = backend::replaceFile(backend::pathFromUtf8(*command_.outFile), *config);
                !saved) {
                out_.error(text::failure(saved.error(), *command_.outFile + ": "));
                return kExitFailed;
            }
            record["file"] = *command_.outFile;
            out_.emit("saved", std::move(record),
                      text::message(KC_TRANSLATABLE("Cli", "The logger's CONFIG.TXT was saved to %1."),
                                    {escaped(*command_.outFile)})
                          .shown);
            return kExitOk;
        }
        // The record holds the text unchanged as well.
        if (out_.json()) {
            record["text"] = *config;
            out_.emit("config", std::move(record), "");
        } else {
            out_.raw(printedLines(*config));
        }
        return kExitOk;
    }

    int diff() {
        const auto path = onlyDrive();
        if (!path) {
            // Having no single drive keeps its own status, and any other failure becomes
            // kExitCannotCompare. A caller can so tell a failed comparison from one that found
            // differences.
            return path.error() == kExitNoDevice ? kExitNoDevice : kExitCannotCompare;
        }
        const auto config = pendingConfig(*path);
        if (!config) {
            return config.error() == kExitNoPendingConfig ? kExitNoPendingConfig : kExitCannotCompare;
        }
        // Asked for only once the drive's text is there, so the source is left alone when there is
        // nothing to compare. Nothing is said here when it is absent.
        const auto wanted = command_.sourceText();
        if (!wanted) {
            return kExitCannotCompare;
        }
        const model::DeviceModule& module = model::getDeviceModule();
        // The parsed settings are compared, not the texts, so two texts that parse to the same
        // settings show no difference. The logger's side is the left one; swapping the arguments
        // would swap the columns and the record's fields.
        const auto differences =
            model::settingDifferences(module.parse(*config).model, module.parse(*wanted).model);
        // An empty value is printed as "-" to keep its column visible, while the record keeps it
        // empty.
        const auto shownValue = [](const std::string& value) {
            return value.empty() ? std::string("-") : escaped(value);
        };
        for (const model::SettingDifference& difference : differences) {
            Json record = Json::object();
            record["key"] = model::keyName(difference.key);
            record["onLogger"] = difference.left;
            record["inProfile"] = difference.right;
            out_.emit("difference", std::move(record),
                      std::string(model::keyName(difference.key)) + "\t" + shownValue(difference.left) +
                          "\t" + shownValue(difference.right));
        }
        // The closing record comes after the rows, and also when there are none, so a reader of
        // the records gets the count in either case.
        Json record = Json::object();
        record["path"] = *path;
        record["differences"] = differences.size();
        out_.emit(
            "compared", std::move(record),
            differences.empty()
                ? text::shown(KC_TRANSLATABLE("Cli", "The logger holds the same settings."))
                : text::message(
                      KC_TRANSLATABLE("Cli", "%1 setting(s) differ (key, on the logger, in the profile)."),
                      {std::to_string(differences.size())})
                      .shown);
        return differences.empty() ? kExitOk : kExitDiffer;
    }

    const LoggerCommand& command_;
    const Dispatch& dispatch_;
    Output& out_;
    std::string deviceId_;
};

} // namespace

// The object lives for this one call, so nothing is carried over from one command to the next.
int runLoggerCommand(const LoggerCommand& command, const Dispatch& dispatch, Output& out) {
    return LoggerCommands(command, dispatch, out).run();
}

// A failed request and an answer that does not decode both give an empty result, and neither is
// said. Callers cannot tell the two apart.
std::optional<backend::LoggerIdentity> pluggedLogger(const Dispatch& dispatch, std::string_view deviceId) {
    const auto identity = dispatch("read_logger_identity", {{"deviceId", deviceId}});
    return identity ? backend::loggerIdentityFromAnswer(*identity) : std::nullopt;
}

text::Message connectedMessage(const std::optional<std::string>& name) {
    if (!name) {
        return {std::string(text::kConnected), text::shown(text::kConnected)};
    }
    // The first text is English with the name as it is, the second translated with the name
    // escaped. The pattern belongs to the backend's texts and is looked up under "HandOff", not
    // under "Cli".
    return {text::withValues(backend::logger_text::kNamedConnected, {*name}),
            text::withValues(text::translated("HandOff", backend::logger_text::kNamedConnected),
                             {escaped(*name)})};
}

} // namespace kc::cli
