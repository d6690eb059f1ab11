#include "cli/cli_text.h"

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
  --help, -h               This text.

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

} // namespace kc::cli::text
