#include "cli/cli_app.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "cli/arguments.h"
#include "cli/command_context.h"
#include "cli/config_source.h"
#include "cli/logger_commands.h"
#include "cli/reading_commands.h"
#include "cli/write_command.h"
#include "model/device_module.h"

namespace kc::cli {

namespace {

// A usage error, followed by where to look for help.
text::Message withTryHelp(const text::Message& error) {
    // Joins the English and the translated wording separately, so that both forms of the message
    // carry the hint.
    const text::Message help = text::message(text::kTryHelp);
    return {error.english + " " + help.english, error.shown + " " + help.shown};
}

int loggerCommand(const CommandContext& context) {
    const Options& options = context.options;
    const LoggerCommand command{
        .command = options.command,
        .operands = options.operands,
        .clear = options.clear,
        .csv = options.csv,
        .outFile = options.outFile,
        .sourceText = [&context]() -> std::expected<std::string, int> {
            auto loaded = configSource(context);
            if (!loaded) {
                return std::unexpected(loaded.error());
            }
            return std::move(loaded->first.text);
        },
    };
    return runLoggerCommand(command, context.services.dispatch, context.out);
}

// Each command's handler, by the name the command line gives.
using Handler = std::pair<std::string_view, int (*)(const CommandContext&)>;
constexpr Handler kHandlers[] = {
    {"profiles", listProfiles}, {"check", checkFile},      {"status", showStatus},
    {"write", writeDrives},     {"journal", printJournal}, {"name", loggerCommand},
    {"loggers", loggerCommand}, {"read", loggerCommand},   {"diff", loggerCommand},
};

// The command of a command line that misplacedOption found right, run; its exit status.
int runCommand(const Options& options, const CliServices& services) {
    Output out(options.json, *services.out, *services.err, services.terminalColumns);
    const model::DeviceModule& module = model::getDeviceModule();
    const CommandContext context{.options = options,
                                 .services = services,
                                 .out = out,
                                 .module = module,
                                 .deviceId = std::string(module.id)};
    const auto handler = std::ranges::find(kHandlers, options.command, &Handler::first);
    if (handler == std::end(kHandlers)) {
        // A command of the argument table without a handler here: refused as misplacedOption refuses a
        // name that is no command.
        out.error(withTryHelp(text::message(kUnknownCommand, {options.command})));
        return kExitUsage;
    }
    const int status = handler->second(context);
    // A stop that came too late to cut anything short (during the last drive, or a command that only
    // reads) still tells the caller that the program was asked to stop, so that a script stops too.
    const StopSignal stop = stopRequestOf(services);
    return status == kExitOk && stop != StopSignal::None ? stoppedStatus(stop) : status;
}

// --help, of the program or of one command.
int showHelp(const Options& options, const CliServices& services, Output& out) {
    const std::optional<std::string> help =
        options.command.empty() ? std::optional(usage()) : commandHelp(options.command);
    if (!help) {
        out.error(withTryHelp(text::message(kUnknownCommand, {options.command})));
        return kExitUsage;
    }
    if (out.json()) {
        Json record = Json::object();
        record["text"] = *help;
        out.emit("help", std::move(record), "");
    } else {
        *services.out << *help << std::flush;
    }
    return kExitOk;
}

// What the command line asks for, or why it is not understood.
int runOptions(const Options& options, const CliServices& services, Output& usageOutput) {
    if (options.version) {
        Json record = Json::object();
        record["text"] = text::version();
        usageOutput.emit("version", std::move(record), text::version());
        return kExitOk;
    }
    if (options.help) {
        return showHelp(options, services, usageOutput);
    }
    if (options.command.empty()) {
        usageOutput.error(withTryHelp(text::message(KC_TRANSLATABLE("Cli", "No command given."))));
        return kExitUsage;
    }
    if (const auto misplaced = misplacedOption(options)) {
        usageOutput.error(withTryHelp(misplaced->message));
        return kExitUsage;
    }
    return runCommand(options, services);
}

} // namespace

ExitStatus stoppedStatus(StopSignal signal) {
    // Follows the shell's convention of 128 plus the signal number: a signal with the value 2
    // gives 130.
    return static_cast<ExitStatus>(128 + static_cast<int>(signal));
}

int runCli(std::span<const std::string> args, const CliServices& services) {
    // A command line that is not understood still answers in JSON when it asks for it.
    const bool json = std::ranges::find(args, std::string("--json")) != args.end();
    text::setLanguage(services.language);
    Output usageOutput(json, *services.out, *services.err);
    const auto options = parseArguments(args);
    if (!options) {
        usageOutput.error(withTryHelp(options.error().message));
        return kExitUsage;
    }
    return runOptions(*options, services, usageOutput);
}

} // namespace kc::cli
