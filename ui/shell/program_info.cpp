/*
 * Turns the command line into an exit code and the text to print, or into nothing when the window
 * should open. One pass over the arguments only records what was seen; the answer is chosen
 * afterwards, so `--version --help` and `--help --version` give the same result. Nothing is
 * printed here: the caller gets the text for each stream.
 */
#include "ui/shell/program_info.h"

#include <QCoreApplication>

namespace kc::ui {

namespace {

// Gives the free functions below a tr(); translations are looked up under the context
// "ProgramInfo", so a new name there loses them.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(ProgramInfo)
};

} // namespace

QString programVersion() {
    // KC_VERSION has to be a string literal, since QStringLiteral builds the string at compile
    // time.
    return QStringLiteral(KC_VERSION);
}

std::optional<CommandLineAnswer> answerCommandLine(std::span<const std::string> args) {
    // Keeps the first unknown argument only: `--foo --bar` names `--foo`.
    std::optional<std::string> unknown;
    bool help = false;
    bool version = false;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h")
            help = true;
        else if (arg == "--version")
            version = true;
        // Older macOS hands a program started from the Finder its process serial number: no request.
        else if (!arg.starts_with("-psn_") && !unknown)
            unknown = arg;
    }
    // Checked first, so `--help --foo` ends with 2 and leaves `out` empty.
    if (unknown)
        return CommandLineAnswer{2,
                                 {},
                                 Words::tr("Unknown option %1. Try 'kalvorne-config --help'.")
                                         .arg(QString::fromStdString(*unknown))
                                         .toStdString() +
                                     '\n'};
    if (help)
        return CommandLineAnswer{
            0,
            Words::tr("Usage: kalvorne-config [--help | --version]\n"
                      "\n"
                      "Opens the Kalvorne Q-4800 Config Toolkit window: edit the settings of a Q-4800 GNSS "
                      "track logger,\n"
                      "keep them as profiles and write them to the device.\n"
                      "\n"
                      "Options:\n"
                      "  --help, -h    This text.\n"
                      "  --version     The program's name and version.\n"
                      "\n"
                      "In the window, F1 shows how to apply the settings; its About tells where the profiles "
                      "are kept.\n"
                      "To write to many loggers from a terminal, see 'kalvorne-cli --help'.\n"
                      "\n"
                      "Exit status:\n"
                      "  0    the window was closed, or the text asked for was printed\n"
                      "  1    the window could not be opened\n"
                      "  2    the command line is not understood\n")
                .toStdString(),
            {}};
    if (version)
        return CommandLineAnswer{
            0, QStringLiteral("kalvorne-config %1").arg(programVersion()).toStdString() + '\n', {}};
    // Also reached when `-psn_` arguments are all there is.
    return std::nullopt;
}

} // namespace kc::ui
