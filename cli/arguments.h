#pragma once

#include <cstddef>
#include <expected>
#include <initializer_list>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_text.h"

namespace kc::cli {

inline constexpr std::string_view kUnknownCommand = KC_TRANSLATABLE("Cli", "Unknown command %1.");

// Arguments that are not understood: what to tell the user.
struct UsageError {
    text::Message message;
};

// A command line, read.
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

// A number of digits only, as --count and --last and the store's times write it.
std::optional<std::size_t> wholeNumber(std::string_view text);

// The options and operands, each option's value read and checked; whether they go with the command is
// misplacedOption's to say.
std::expected<Options, UsageError> parseArguments(std::span<const std::string> args);

// Why the options and operands do not fit the command, or nullopt when they do.
std::optional<UsageError> misplacedOption(const Options& options);

// --help: the program's commands, options and exit statuses.
std::string usage();
// COMMAND --help: its synopsis, options and the exit statuses it can end with; nullopt for a name that is
// no command.
std::optional<std::string> commandHelp(std::string_view command);

} // namespace kc::cli
