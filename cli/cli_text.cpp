#include "cli/cli_text.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "backend/message_patterns.h"
#include "cli/translation_table.h"
#include "model/device_module.h"

namespace kc::cli::text {

namespace {

std::string currentLanguage;

} // namespace

void setLanguage(std::string_view language) {
    currentLanguage = language;
}

std::string_view translated(const char* context, std::string_view english) {
    if (currentLanguage.empty()) {
        return english;
    }
    for (const TranslationEntry& entry : translationTable()) {
        if (entry.language == currentLanguage && entry.source == english && entry.context == context) {
            return entry.text;
        }
    }
    return english;
}

std::string shown(std::string_view english) {
    if (const std::string_view text = translated("Cli", english); text.data() != english.data()) {
        return std::string(text);
    }
    if (currentLanguage.empty()) {
        return std::string(english);
    }
    return kc::backend::shownMessage(
        english, [](const char* context, std::string_view source) -> std::optional<std::string> {
            const std::string_view text = translated(context, source);
            return text.data() != source.data() ? std::optional<std::string>(text) : std::nullopt;
        });
}

std::string withValues(std::string_view pattern, std::initializer_list<std::string_view> values) {
    return kc::model::withValues(pattern, values);
}

Message message(std::string_view pattern, std::initializer_list<std::string_view> values) {
    return {withValues(pattern, values), withValues(translated("Cli", pattern), values)};
}

std::string usage() {
    return std::string(translated("Cli", R"(Usage: kalvorne-cli COMMAND [OPTIONS] [--json]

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
                           so do SIGTERM and SIGHUP. --roster FILE instead gives each logger the
                           profile and name of its row in FILE (CSV: name,volumeId,profile) and
                           refuses the loggers it does not list.
  journal [--last N]       Print the journal of writes (all entries, or the last N), one line
                           each, in local time, with the drive's volume serial number or UUID.
  name (NAME | --clear)    Name the logger plugged in ("Station 3"), known by its drive's volume
                           serial number or UUID; --clear takes its name away.
  loggers [--csv]          List the loggers this computer has written: name, identity, last write,
                           profile, outcome, writes, and the state of the one plugged in. --csv
                           writes them as a roster to start from (name,volumeId,profile).
  read [--out FILE]        Print the CONFIG.TXT waiting on the logger plugged in, or save it to
                           FILE; without one, say so and what INFO.TXT says (exit status 5).
  diff (--profile NAME-OR-ID | --file FILE)
                           List the settings in which the logger's waiting CONFIG.TXT differs from
                           the configuration: key, on the logger, in the profile.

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
  0    success (for check: the file has no error; for diff: the same settings)
  1    a file, profile, write, verification, eject or the journal failed (for diff: the
       settings differ)
  2    the command line is not understood
  3    the configuration has errors or sets no setting: nothing was written
  4    no Q-4800 drive, or several (status, name, read, diff; write without --wait)
  5    no CONFIG.TXT waits on the drive: the device took it, or none was written (read, diff)
  6    the profile, the file or the drive could not be read (diff)
  7    every drive was written and read back, but one or more could not be ejected: remove
       them safely by hand (write --eject)
  129  stopped by SIGHUP (the terminal went away) between two drives
  130  stopped with Ctrl+C between two drives
  143  stopped by SIGTERM between two drives
)"));
}

std::string tryHelp() {
    return std::string(translated("Cli", kTryHelp));
}

std::string version() {
    return "kalvorne-cli " KC_VERSION;
}

std::optional<std::string> commandHelp(std::string_view command) {
    constexpr std::string_view kCommonOptions = KC_TRANSLATABLE(
        "Cli", "  --json                   One JSON object per line on standard output, errors included.\n"
               "  --help, -h               This text.\n");
    constexpr std::string_view kUsageStatus =
        KC_TRANSLATABLE("Cli", "  2    the command line is not understood\n");
    struct Help {
        std::string_view name;
        std::string_view synopsis;    // with what the command does
        std::string_view options;     // its own, before the common ones
        std::string_view success;     // exit status 0
        std::string_view failure;     // exit status 1
        std::string_view laterStatus; // the statuses above 2
    };
    static constexpr Help kHelps[] = {
        {"profiles",
         KC_TRANSLATABLE(
             "Cli",
             "kalvorne-cli profiles [--json]\n\nList the profiles (id, name, last update): the built-in "
             "Default first, then the stored ones.\n"),
         "", KC_TRANSLATABLE("Cli", "success"), KC_TRANSLATABLE("Cli", "the profiles could not be read"), ""},
        {"check",
         KC_TRANSLATABLE(
             "Cli",
             "kalvorne-cli check FILE [--json]\n\nRead a CONFIG.TXT and list its warnings and validation "
             "issues.\n"),
         "", KC_TRANSLATABLE("Cli", "the file has no error"),
         KC_TRANSLATABLE("Cli", "the file could not be read"),
         KC_TRANSLATABLE("Cli", "  3    the configuration has errors or sets no setting\n")},
        {"status",
         KC_TRANSLATABLE(
             "Cli",
             "kalvorne-cli status [--info] [--json]\n\nTell the state of the Q-4800 drive once: none, "
             "several, "
             "connected, waiting\n(CONFIG.TXT not yet taken by the device) or taken (the device took the "
             "settings\nand left INFO.TXT).\n"),
         KC_TRANSLATABLE("Cli", "  --info                   Also print INFO.TXT.\n"),
         KC_TRANSLATABLE("Cli", "one Q-4800 drive, its state told"),
         KC_TRANSLATABLE("Cli", "the drive could not be looked at"),
         KC_TRANSLATABLE("Cli", "  4    no Q-4800 drive, or several\n")},
        {"write",
         KC_TRANSLATABLE(
             "Cli", "kalvorne-cli write (--profile NAME-OR-ID | --file FILE) [--eject] [--wait] [--count N]\n"
                    "                   [--json]\n\n"
                    "Validate the configuration, refuse it when it has errors, then write CONFIG.TXT to\n"
                    "the single Q-4800 drive, read it back, and eject the drive with --eject. Every\n"
                    "write adds one line to the journal of writes.\n"),
         KC_TRANSLATABLE(
             "Cli",
             "  --profile NAME-OR-ID     The stored profile with that id or name.\n"
             "  --file FILE              The configuration in FILE.\n"
             "  --eject                  Eject the drive once written and read back.\n"
             "  --wait                   Wait for the drive to appear.\n"
             "  --count N                Write N drives one after another (and wait for each): after\n"
             "                           each drive, the next is taken only once the previous one is\n"
             "                           gone. Two drives at once are never written, and no logger\n"
             "                           twice in one run. Ctrl+C, SIGTERM and SIGHUP stop between\n"
             "                           two drives, never during one.\n"
             "  --roster FILE            Instead of --profile or --file: a roster (CSV with the header\n"
             "                           name,volumeId,profile). Each logger gets the profile and name\n"
             "                           of its row; one it does not list is refused, nothing written,\n"
             "                           and the run waits for the next. The roster is checked whole\n"
             "                           before any drive is touched (exit status 3).\n"),
         KC_TRANSLATABLE("Cli", "every drive written"),
         KC_TRANSLATABLE("Cli", "a file, profile, write, verification, eject or the journal failed"),
         KC_TRANSLATABLE("Cli",
                         "  3    the configuration has errors or sets no setting: nothing was written\n"
                         "  4    no Q-4800 drive, or several (without --wait)\n"
                         "  7    every drive written and read back, but one or more could not be ejected:\n"
                         "       remove them safely by hand\n"
                         "  129  stopped by SIGHUP (the terminal went away) between two drives\n"
                         "  130  stopped with Ctrl+C between two drives\n"
                         "  143  stopped by SIGTERM between two drives\n")},
        {"journal",
         KC_TRANSLATABLE("Cli", "kalvorne-cli journal [--last N] [--json]\n\nPrint the journal of writes.\n"),
         KC_TRANSLATABLE("Cli", "  --last N                 Only the last N entries.\n"),
         KC_TRANSLATABLE("Cli", "success"), KC_TRANSLATABLE("Cli", "the journal could not be read"), ""},
        {"name",
         KC_TRANSLATABLE("Cli",
                         "kalvorne-cli name (NAME | --clear) [--json]\n\nName the logger plugged in, known "
                         "by its drive's volume serial number or\nUUID. The device bar, fleet runs, the "
                         "journal and status use the name. Names are\nkept in KalvorneConfig/loggers.json "
                         "beside the profiles.\n"),
         KC_TRANSLATABLE("Cli", "  --clear                  Take the logger's name away.\n"),
         KC_TRANSLATABLE("Cli", "the logger named"),
         KC_TRANSLATABLE("Cli", "the drive tells no identity, or the name could not be kept"),
         KC_TRANSLATABLE("Cli", "  4    no Q-4800 drive, or several\n")},
        {"loggers",
         KC_TRANSLATABLE("Cli",
                         "kalvorne-cli loggers [--csv] [--json]\n\nList the loggers of the journal of "
                         "writes, one line each: name, volume serial\nnumber or UUID, last write (local "
                         "time), profile, outcome, number of writes, and\nfor the one plugged in its "
                         "state: waiting (CONFIG.TXT not yet taken) or took the\nsettings (INFO.TXT's "
                         "time).\n"),
         KC_TRANSLATABLE(
             "Cli", "  --csv                    A roster of the loggers to start from, for write --roster:\n"
                    "                           name,volumeId,profile.\n"),
         KC_TRANSLATABLE("Cli", "success"), KC_TRANSLATABLE("Cli", "the journal could not be read"), ""},
        {"read",
         KC_TRANSLATABLE("Cli",
                         "kalvorne-cli read [--out FILE] [--json]\n\nPrint the CONFIG.TXT waiting on the "
                         "logger plugged in, with its warnings on\nstandard error; without one, say so "
                         "and what INFO.TXT says.\n"),
         KC_TRANSLATABLE("Cli", "  --out FILE               Save CONFIG.TXT to FILE, byte for byte.\n"),
         KC_TRANSLATABLE("Cli", "CONFIG.TXT printed or saved"),
         KC_TRANSLATABLE("Cli", "the drive or FILE could not be read or written"),
         KC_TRANSLATABLE(
             "Cli", "  4    no Q-4800 drive, or several\n"
                    "  5    no CONFIG.TXT waits on the drive: the device took it, or none was written\n")},
        {"diff",
         KC_TRANSLATABLE("Cli",
                         "kalvorne-cli diff (--profile NAME-OR-ID | --file FILE) [--json]\n\nList the "
                         "settings in which the CONFIG.TXT waiting on the logger plugged in\ndiffers from "
                         "the configuration, one line each: key, on the logger, in the\nprofile.\n"),
         KC_TRANSLATABLE("Cli", "  --profile NAME-OR-ID     The stored profile with that id or name.\n"
                                "  --file FILE              The configuration in FILE.\n"),
         KC_TRANSLATABLE("Cli", "the same settings"), KC_TRANSLATABLE("Cli", "the settings differ"),
         KC_TRANSLATABLE("Cli",
                         "  4    no Q-4800 drive, or several\n"
                         "  5    no CONFIG.TXT waits on the drive: the device took it, or none was written\n"
                         "  6    the profile, the file or the drive could not be read\n")},
    };
    const auto help = std::ranges::find(kHelps, command, &Help::name);
    if (help == std::end(kHelps)) {
        return std::nullopt;
    }
    const auto cli = [](std::string_view english) {
        return translated("Cli", english);
    };
    const std::string options = std::string(cli(help->options)) + std::string(cli(kCommonOptions));
    const std::string statuses = "  0    " + std::string(cli(help->success)) + "\n  1    " +
                                 std::string(cli(help->failure)) + "\n" + std::string(cli(kUsageStatus)) +
                                 std::string(cli(help->laterStatus));
    return withValues(cli(KC_TRANSLATABLE("Cli", "Usage: %1\nOptions:\n%2\nExit statuses:\n%3")),
                      {cli(help->synopsis), options, statuses});
}

} // namespace kc::cli::text
