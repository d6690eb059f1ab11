#include "cli/cli_text.h"

#include <algorithm>
#include <iterator>

namespace kc::cli::text {

std::string usage() {
    return R"(Usage: kalvorne-cli COMMAND [OPTIONS] [--json]

Configures Kalvorne Q-4800 track loggers from the command line, with the profiles and the journal
of the Kalvorne Q-4800 Config Toolkit window.

Commands:
  profiles                 List the stored profiles (id, name, last update).
  check FILE               Read a CONFIG.TXT and list its warnings and validation issues.
  status [--info]          Tell the state of the Q-4800 drive: none, several, connected, waiting
                           (CONFIG.TXT not yet taken by the device) or taken (the device took the
                           settings and left INFO.TXT); --info also prints INFO.TXT.
  write (--profile NAME-OR-ID | --file FILE) [--eject] [--wait] [--count N]
                           Validate the configuration, refuse it when it has errors, then write
                           CONFIG.TXT to the single Q-4800 drive, read it back, and eject the drive
                           with --eject. --wait waits for the drive to appear. --count N writes N
                           drives one after another (and waits for each): after each drive, the
                           next is taken only once the previous one is gone. Two drives at once
                           are never written. Ctrl+C stops between two drives, never during one;
                           so do SIGTERM and SIGHUP.
  journal [--last N]       Print the journal of writes (all entries, or the last N), one line
                           each, in local time, with the drive's volume serial number or UUID.

Options:
  --json                   One JSON object per line on standard output, errors included.
  --help, -h               This text; after a command, the help of that command.
  --version                The program's name and version.

Every write, from this program or the window, adds one line to the journal of writes in
KalvorneConfig/journal.jsonl beside the profiles (times in UTC).

In the text output, names, paths and lines of files print with control characters escaped, so
that each record stays on its line: \n, \r and \t; others as \u and four hex digits (\u001B,
\u0085); bytes that are no UTF-8 as \x and two hex digits. --json prints the texts themselves.

Exit statuses:
  0    success (for check: the file has no error)
  1    a file, profile, write, verification, eject or the journal failed
  2    the command line is not understood
  3    the configuration has errors: nothing was written
  4    no Q-4800 drive, or several (status; write without --wait)
  129  stopped by SIGHUP (the terminal went away) between two drives
  130  stopped with Ctrl+C between two drives
  143  stopped by SIGTERM between two drives
)";
}

std::string tryHelp() {
    return "Try 'kalvorne-cli --help'.";
}

std::string version() {
    return "kalvorne-cli " KC_VERSION;
}

std::optional<std::string> commandHelp(std::string_view command) {
    constexpr std::string_view kCommonOptions =
        "  --json                   One JSON object per line on standard output, errors included.\n"
        "  --help, -h               This text.\n";
    constexpr std::string_view kUsageStatus = "  2    the command line is not understood\n";
    struct Help {
        std::string_view name;
        std::string_view synopsis;    // with what the command does
        std::string_view options;     // its own, before the common ones
        std::string_view success;     // exit status 0
        std::string_view failure;     // exit status 1
        std::string_view laterStatus; // the statuses above 2
    };
    static constexpr Help kHelps[] = {
        {"profiles", "kalvorne-cli profiles [--json]\n\nList the stored profiles (id, name, last update).\n",
         "", "success", "the profiles could not be read", ""},
        {"check",
         "kalvorne-cli check FILE [--json]\n\nRead a CONFIG.TXT and list its warnings and validation "
         "issues.\n",
         "", "the file has no error", "the file could not be read", "  3    the configuration has errors\n"},
        {"status",
         "kalvorne-cli status [--info] [--json]\n\nTell the state of the Q-4800 drive once: none, several, "
         "connected, waiting\n(CONFIG.TXT not yet taken by the device) or taken (the device took the "
         "settings\nand left INFO.TXT).\n",
         "  --info                   Also print INFO.TXT.\n", "one Q-4800 drive, its state told",
         "the drive could not be looked at", "  4    no Q-4800 drive, or several\n"},
        {"write",
         "kalvorne-cli write (--profile NAME-OR-ID | --file FILE) [--eject] [--wait] [--count N]\n"
         "                   [--json]\n\n"
         "Validate the configuration, refuse it when it has errors, then write CONFIG.TXT to\n"
         "the single Q-4800 drive, read it back, and eject the drive with --eject. Every\n"
         "write adds one line to the journal of writes.\n",
         "  --profile NAME-OR-ID     The stored profile with that id or name.\n"
         "  --file FILE              The configuration in FILE.\n"
         "  --eject                  Eject the drive once written and read back.\n"
         "  --wait                   Wait for the drive to appear.\n"
         "  --count N                Write N drives one after another (and wait for each): after\n"
         "                           each drive, the next is taken only once the previous one is\n"
         "                           gone. Two drives at once are never written. Ctrl+C, SIGTERM\n"
         "                           and SIGHUP stop between two drives, never during one.\n",
         "every drive written", "a file, profile, write, verification, eject or the journal failed",
         "  3    the configuration has errors: nothing was written\n"
         "  4    no Q-4800 drive, or several (without --wait)\n"
         "  129  stopped by SIGHUP (the terminal went away) between two drives\n"
         "  130  stopped with Ctrl+C between two drives\n"
         "  143  stopped by SIGTERM between two drives\n"},
        {"journal", "kalvorne-cli journal [--last N] [--json]\n\nPrint the journal of writes.\n",
         "  --last N                 Only the last N entries.\n", "success", "the journal could not be read",
         ""},
    };
    const auto help = std::ranges::find(kHelps, command, &Help::name);
    if (help == std::end(kHelps)) {
        return std::nullopt;
    }
    return "Usage: " + std::string(help->synopsis) + "\nOptions:\n" + std::string(help->options) +
           std::string(kCommonOptions) + "\nExit statuses:\n  0    " + std::string(help->success) +
           "\n  1    " + std::string(help->failure) + "\n" + std::string(kUsageStatus) +
           std::string(help->laterStatus);
}

} // namespace kc::cli::text
