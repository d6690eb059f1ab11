#pragma once

#include <optional>
#include <span>
#include <string>

#include <QString>

namespace kc::ui {

// The program's version, as the build gives it ("0.1.0").
QString programVersion();

// What the command line asks for, answered before any window or display is needed.
struct CommandLineAnswer {
    int exitCode = 0;
    std::string out; // for standard output
    std::string err; // for the error output
};

// `args` without the program's own name. --version and --help (-h) print and end with 0; an argument
// the program does not know ends with 2 and a hint. None at all: nullopt, the window opens.
std::optional<CommandLineAnswer> answerCommandLine(std::span<const std::string> args);

} // namespace kc::ui
