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

// The command of a checked command line, run.
int runCommand(const Options& options, const CliServices& services) {
    Output out(options.json, *services.out, *services.err, services.terminalColumns);
    const model::DeviceModule& module = model::getDeviceModule();
    const CommandContext context{.options = options,
                                 .services = services,
                                 .out = out,
                                 .module = module,
                                 .deviceId = std::string(module.id)};
    if (options.command == "profiles") {
        return listProfiles(context);
    }
    if (options.command == "check") {
        return checkFile(context);
    }
    if (options.command == "status") {
        return showStatus(context);
    }
    if (options.command == "journal") {
        return printJournal(context);
    }
    if (isLoggerCommand(options.command)) {
        return loggerCommand(context);
    }
    return writeDrives(context);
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
    const int status = runCommand(*options, services);
    // A stop that came too late to cut anything short (during the last drive, or a command that only
    // reads) still tells the caller that the program was asked to stop, so that a script stops too.
    const StopSignal stop = stopRequestOf(services);
    return status == kExitOk && stop != StopSignal::None ? stoppedStatus(stop) : status;
}

} // namespace kc::cli
