#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/logger_list.h"
#include "cli/cli_app.h"
#include "cli/cli_output.h"

namespace kc::cli {

// The commands about the loggers themselves: name, loggers, read and diff.
struct LoggerCommand {
    std::string command;
    std::vector<std::string> operands;
    bool clear = false;                 // name --clear
    bool csv = false;                   // loggers --csv
    std::optional<std::string> outFile; // read --out FILE
    // diff: the configuration to compare with, as write takes it (--profile or --file); on failure the
    // exit status, the reason said already.
    std::function<std::expected<std::string, int>()> sourceText;
};

int runLoggerCommand(const LoggerCommand& command, const Dispatch& dispatch, Output& out);

// The drive plugged in now, as the backend knows it: its root, identity and name; nullopt where the
// backend cannot tell (no drive, several, a backend without the command or an answer of another shape).
std::optional<backend::LoggerIdentity> pluggedLogger(const Dispatch& dispatch, std::string_view deviceId);

// "Station 3 (Q-4800) connected" for a named logger, else "Q-4800 connected"; English and shown.
text::Message connectedMessage(const std::optional<std::string>& name);

} // namespace kc::cli
