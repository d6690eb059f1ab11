/*
 * Parses the command line in two passes driven by two constant tables. parseArguments first sorts
 * the arguments into flags, values, one command and operands, looking each option up in kOptions
 * and stopping at the first problem. misplacedOption then takes the finished Options, finds the
 * command in kCommands, and checks that the options given belong to it and that its operands and
 * exclusions hold. The order matters, since an option may stand before the command it goes with.
 * The same kCommands rows supply the text that commandHelp assembles.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace kc::cli {

namespace {

// The highest --count accepted, inclusive. It also fills %1 in the error text, and it is small
// enough that the cast to int in setCount loses nothing.
constexpr int kMaxCount = 10000;

constexpr std::string_view kUsage = KC_TRANSLATABLE("Cli", R"(Usage: kalvorne-cli COMMAND [OPTIONS] [--json]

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
)");

// The values fill the numbered places of the pattern in order: the first goes to %1, the second to
// %2. They are passed as views, so a temporary such as std::to_string(kMaxCount) lives just until
// the end of the statement that makes the error.
UsageError usageError(std::string_view pattern, std::initializer_list<std::string_view> values = {}) {
    return {text::message(pattern, values)};
}

// Stores the count only after it passes the check, so a refused value leaves options.count as it
// was. "1" and "10000" are accepted; "0", "10001" and "5x" are refused, the last because
// wholeNumber gives nothing for it.
std::optional<UsageError> setCount(Options& options, std::string_view text) {
    const auto number = wholeNumber(text);
    // The empty case has to be tested first, because the two comparisons after it dereference the
    // optional.
    if (!number || *number < 1 || *number > kMaxCount) {
        return usageError(KC_TRANSLATABLE("Cli", "--count needs a whole number from 1 to %1."),
                          {std::to_string(kMaxCount)});
    }
    options.count = static_cast<int>(*number);
    return std::nullopt;
}

// Unlike --count this has no range of its own: 0 is accepted and stored as a value, which stays
// distinct from --last not being given at all.
std::optional<UsageError> setLast(Options& options, std::string_view text) {
    const auto number = wholeNumber(text);
    if (!number) {
        return usageError(KC_TRANSLATABLE("Cli", "--last needs a whole number."));
    }
    options.last = number;
    return std::nullopt;
}

// One option and where it goes in Options: a flag, a text, or a number that its own rule checks.
struct OptionRow {
    // The full spelling, with its dashes. The option lists in kCommands must use this form and not
    // the alias, since goesWith compares against it.
    std::string_view name;
    std::string_view alias{}; // a short name, or empty
    // Each row of kOptions sets exactly one of flag, text and number, and that choice decides how
    // the option is read. readOption tests flag, then text, and otherwise calls number without a
    // null check, so a row that sets none of them would call a null pointer.
    bool Options::*flag = nullptr;
    std::optional<std::string> Options::*text = nullptr;
    // Checks the value and stores it itself, returning the problem or nullopt. The other two kinds
    // are stored by readOption.
    std::optional<UsageError> (*number)(Options&, std::string_view) = nullptr;
    // Makes goesWith accept the option without looking at the command's own list.
    bool everyCommand = false; // goes with every command
};

// A new option needs a row here, its name in the list of each command that takes it, and its help
// text. --version is neither marked for every command nor listed by one, so misplacedOption
// answers "status --version" with "--version does not go with status."
constexpr OptionRow kOptions[] = {
    {.name = "--json", .flag = &Options::json, .everyCommand = true},
    {.name = "--help", .alias = "-h", .flag = &Options::help, .everyCommand = true},
    {.name = "--version", .flag = &Options::version},
    {.name = "--eject", .flag = &Options::eject},
    {.name = "--wait", .flag = &Options::wait},
    {.name = "--info", .flag = &Options::info},
    {.name = "--clear", .flag = &Options::clear},
    {.name = "--csv", .flag = &Options::csv},
    {.name = "--out", .text = &Options::outFile},
    {.name = "--roster", .text = &Options::roster},
    {.name = "--profile", .text = &Options::profile},
    {.name = "--file", .text = &Options::file},
    {.name = "--count", .number = setCount},
    {.name = "--last", .number = setLast},
};

// Matches the full name or the alias, so "-h" and "--help" give the same row. The pointer refers
// to the constant table and stays valid for the whole run; it is null when no row matches.
const OptionRow* findOption(std::string_view name) {
    const auto found = std::ranges::find_if(
        kOptions, [name](const OptionRow& option) { return option.name == name || option.alias == name; });
    return found == std::end(kOptions) ? nullptr : &*found;
}

// Doubles as the default check in CommandRow, so a command without a rule of its own refuses
// operands. Only the first one is named: "status foo bar" gives "status takes no foo."
std::optional<UsageError> takesNoOperand(const Options& options) {
    if (options.operands.empty()) {
        return std::nullopt;
    }
    return usageError(KC_TRANSLATABLE("Cli", "%1 takes no %2."), {options.command, options.operands.front()});
}

// No FILE and two FILEs get the same message. An unquoted path with a space arrives from the shell
// as two operands and is refused here.
std::optional<UsageError> checkFits(const Options& options) {
    if (options.operands.size() != 1) {
        return usageError(KC_TRANSLATABLE("Cli", "check needs one FILE."));
    }
    return std::nullopt;
}

// NAME and --clear exclude each other: "name A --clear" fails with "name takes no A.", while plain
// "name" fails for want of a NAME. A name with a space has to be quoted in the shell, because
// Station 3 without quotes is two operands.
std::optional<UsageError> nameFits(const Options& options) {
    if (options.clear) {
        return takesNoOperand(options);
    }
    if (options.operands.size() != 1) {
        return usageError(KC_TRANSLATABLE("Cli", "name needs one NAME, or --clear."));
    }
    return std::nullopt;
}

std::optional<UsageError> diffFits(const Options& options) {
    if (auto problem = takesNoOperand(options)) {
        return problem;
    }
    // Equal has_value results mean both options or neither, and both cases are errors. With
    // --profile alone the test is true == false, so the command line passes.
    if (options.profile.has_value() == options.file.has_value()) {
        return usageError(KC_TRANSLATABLE("Cli", "diff needs either --profile NAME-OR-ID or --file FILE."));
    }
    return std::nullopt;
}

// Operands are refused first, then the source of the configuration is checked: either --roster
// alone, or exactly one of --profile and --file. The other options of write, such as --wait and
// --count, are not checked against each other here.
std::optional<UsageError> writeFits(const Options& options) {
    if (auto problem = takesNoOperand(options)) {
        return problem;
    }
    // This comes before the next test so that --roster together with --file gets the message about
    // the conflict. The next test skips command lines with a roster altogether.
    if (options.roster && (options.profile || options.file)) {
        return usageError(KC_TRANSLATABLE("Cli", "--roster does not go with --profile or --file."));
    }
    // Without a roster the rule is the same as for diff: both given or both absent is an error.
    if (!options.roster && options.profile.has_value() == options.file.has_value()) {
        return usageError(KC_TRANSLATABLE("Cli", "write needs either --profile NAME-OR-ID or --file FILE."));
    }
    return std::nullopt;
}

// The help of one command, in the parts that its --help puts together.
struct CommandHelp {
    std::string_view synopsis;    // with what the command does
    // Whole lines, each with its own line break at the end, because commandHelp joins the common
    // options directly behind them. Empty when the command has no options of its own.
    std::string_view options;     // its own, before the common ones
    // Only the meaning, without number or line break: commandHelp puts "  0    " before it and the
    // break after it. The text for status 1 works the same way.
    std::string_view success;     // exit status 0
    std::string_view failure;     // exit status 1
    // Unlike the two above, these are complete lines with number, indent and line break, since
    // commandHelp appends them unchanged. Status 2 is common to the commands and is added there,
    // so it does not belong here.
    std::string_view laterStatus; // the statuses above 2
};

// A command: the options it takes besides those of every command, what else its command line must hold
// (its operands, and which of its options exclude each other), and its help.
struct CommandRow {
    std::string_view name;
    // Six slots, all used by write; a seventh option for one command means raising the size.
    // Unused slots hold empty views, which match no option because goesWith searches for a full
    // name from kOptions.
    std::array<std::string_view, 6> options{};
    // Called by misplacedOption once the options are known to belong to the command, so it only
    // has to judge operands and combinations. Rows that leave it out, such as profiles or read,
    // take no operand.
    std::optional<UsageError> (*fits)(const Options&) = takesNoOperand;
    CommandHelp help{};
};

// Rows are found by name, so their order has no effect on parsing. A new command needs a row here
// and its paragraph in kUsage. The line breaks and column spacing inside the texts are the printed
// layout, as neighbouring string literals join without anything between them.
constexpr CommandRow kCommands[] = {
    {.name = "profiles",
     .help = {KC_TRANSLATABLE(
                  "Cli",
                  "kalvorne-cli profiles [--json]\n\nList the profiles (id, name, last update): the built-in "
                  "Default first, then the stored ones.\n"),
              "", KC_TRANSLATABLE("Cli", "success"), KC_TRANSLATABLE("Cli", "the profiles could not be read"),
              ""}},
    {.name = "check",
     .fits = checkFits,
     .help =
         {KC_TRANSLATABLE(
              "Cli",
              "kalvorne-cli check FILE [--json]\n\nRead a CONFIG.TXT and list its warnings and validation "
              "issues.\n"),
          "", KC_TRANSLATABLE("Cli", "the file has no error"),
          KC_TRANSLATABLE("Cli", "the file could not be read"),
          KC_TRANSLATABLE("Cli", "  3    the configuration has errors or sets no setting\n")}},
    {.name = "status",
     .options = {"--info"},
     .help =
         {KC_TRANSLATABLE(
              "Cli",
              "kalvorne-cli status [--info] [--json]\n\nTell the state of the Q-4800 drive once: none, "
              "several, "
              "connected, waiting\n(CONFIG.TXT not yet taken by the device) or taken (the device took the "
              "settings\nand left INFO.TXT).\n"),
          KC_TRANSLATABLE("Cli", "  --info                   Also print INFO.TXT.\n"),
          KC_TRANSLATABLE("Cli", "one Q-4800 drive, its state told"),
          KC_TRANSLATABLE("Cli", "the drive could not be looked at"),
          KC_TRANSLATABLE("Cli", "  4    no Q-4800 drive, or several\n")}},
    {.name = "write",
     .options = {"--profile", "--file", "--roster", "--eject", "--wait", "--count"},
     .fits = writeFits,
     .help = {KC_TRANSLATABLE(
                  "Cli",
                  "kalvorne-cli write (--profile NAME-OR-ID | --file FILE) [--eject] [--wait] [--count N]\n"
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
              KC_TRANSLATABLE(
                  "Cli", "  3    the configuration has errors or sets no setting: nothing was written\n"
                         "  4    no Q-4800 drive, or several (without --wait)\n"
                         "  7    every drive written and read back, but one or more could not be ejected:\n"
                         "       remove them safely by hand\n"
                         "  129  stopped by SIGHUP (the terminal went away) between two drives\n"
                         "  130  stopped with Ctrl+C between two drives\n"
                         "  143  stopped by SIGTERM between two drives\n")}},
    {.name = "journal",
     .options = {"--last"},
     .help = {KC_TRANSLATABLE("Cli",
                              "kalvorne-cli journal [--last N] [--json]\n\nPrint the journal of writes.\n"),
              KC_TRANSLATABLE("Cli", "  --last N                 Only the last N entries.\n"),
              KC_TRANSLATABLE("Cli", "success"), KC_TRANSLATABLE("Cli", "the journal could not be read"),
              ""}},
    {.name = "name",
     .options = {"--clear"},
     .fits = nameFits,
     .help = {KC_TRANSLATABLE(
                  "Cli", "kalvorne-cli name (NAME | --clear) [--json]\n\nName the logger plugged in, known "
                         "by its drive's volume serial number or\nUUID. The device bar, fleet runs, the "
                         "journal and status use the name. Names are\nkept in KalvorneConfig/loggers.json "
                         "beside the profiles.\n"),
              KC_TRANSLATABLE("Cli", "  --clear                  Take the logger's name away.\n"),
              KC_TRANSLATABLE("Cli", "the logger named"),
              KC_TRANSLATABLE("Cli", "the drive tells no identity, or the name could not be kept"),
              KC_TRANSLATABLE("Cli", "  4    no Q-4800 drive, or several\n")}},
    {.name = "loggers",
     .options = {"--csv"},
     .help = {KC_TRANSLATABLE("Cli",
                              "kalvorne-cli loggers [--csv] [--json]\n\nList the loggers of the journal of "
                              "writes, one line each: name, volume serial\nnumber or UUID, last write (local "
                              "time), profile, outcome, number of writes, and\nfor the one plugged in its "
                              "state: waiting (CONFIG.TXT not yet taken) or took the\nsettings (INFO.TXT's "
                              "time).\n"),
              KC_TRANSLATABLE(
                  "Cli",
                  "  --csv                    A roster of the loggers to start from, for write --roster:\n"
                  "                           name,volumeId,profile.\n"),
              KC_TRANSLATABLE("Cli", "success"), KC_TRANSLATABLE("Cli", "the journal could not be read"),
              ""}},
    {.name = "read",
     .options = {"--out"},
     .help = {KC_TRANSLATABLE(
                  "Cli", "kalvorne-cli read [--out FILE] [--json]\n\nPrint the CONFIG.TXT waiting on the "
                         "logger plugged in, with its warnings on\nstandard error; without one, say so "
                         "and what INFO.TXT says.\n"),
              KC_TRANSLATABLE("Cli", "  --out FILE               Save CONFIG.TXT to FILE, byte for byte.\n"),
              KC_TRANSLATABLE("Cli", "CONFIG.TXT printed or saved"),
              KC_TRANSLATABLE("Cli", "the drive or FILE could not be read or written"),
              KC_TRANSLATABLE(
                  "Cli",
                  "  4    no Q-4800 drive, or several\n"
                  "  5    no CONFIG.TXT waits on the drive: the device took it, or none was written\n")}},
    {.name = "diff",
     .options = {"--profile", "--file"},
     .fits = diffFits,
     .help = {KC_TRANSLATABLE(
                  "Cli", "kalvorne-cli diff (--profile NAME-OR-ID | --file FILE) [--json]\n\nList the "
                         "settings in which the CONFIG.TXT waiting on the logger plugged in\ndiffers from "
                         "the configuration, one line each: key, on the logger, in the\nprofile.\n"),
              KC_TRANSLATABLE("Cli", "  --profile NAME-OR-ID     The stored profile with that id or name.\n"
                                     "  --file FILE              The configuration in FILE.\n"),
              KC_TRANSLATABLE("Cli", "the same settings"), KC_TRANSLATABLE("Cli", "the settings differ"),
              KC_TRANSLATABLE(
                  "Cli", "  4    no Q-4800 drive, or several\n"
                         "  5    no CONFIG.TXT waits on the drive: the device took it, or none was written\n"
                         "  6    the profile, the file or the drive could not be read\n")}},
};

bool goesWith(const CommandRow& command, std::string_view given) {
    // The spelling given may be an alias, so it is resolved to its row first and the row's full
    // name is what gets compared. Comparing the given text directly would miss an alias.
    const OptionRow* option = findOption(given);
    return option && (option->everyCommand ||
                      std::ranges::find(command.options, option->name) != command.options.end());
}

// An option's value: after "=" in the same argument, or else the next argument.
std::expected<std::string, UsageError> valueOf(std::string_view name,
                                               const std::optional<std::string>& attached,
                                               std::span<const std::string> args, std::size_t& i) {
    // An attached value counts even when it is empty: "--out=" yields an empty text and not the
    // missing value error, and the next argument is left alone.
    if (attached) {
        return *attached;
    }
    if (i + 1 >= args.size()) {
        return std::unexpected(usageError(KC_TRANSLATABLE("Cli", "%1 needs a value."), {name}));
    }
    // The next argument is taken as it stands, even if it starts with dashes: "--file --json"
    // makes "--json" the file. Moving i here keeps the loop in parseArguments from reading the
    // value again. For write --file a.txt, i goes from 1 to 2, and the loop's own step then ends
    // at 3.
    return args[++i];
}

// The option at args[i], with its value, kept in `options`; i moves past a value in the next argument.
std::optional<UsageError> readOption(const OptionRow& option, const std::string& name,
                                     const std::optional<std::string>& attached,
                                     std::span<const std::string> args, std::size_t& i, Options& options) {
    // Flags are settled before valueOf is called, so they never consume the next argument: in
    // "check --json FILE" the FILE stays an operand. A value attached with "=", as in "--json=1",
    // is an error and not ignored.
    if (option.flag) {
        if (attached) {
            return usageError(KC_TRANSLATABLE("Cli", "%1 takes no value."), {name});
        }
        options.*option.flag = true;
        return std::nullopt;
    }
    const auto value = valueOf(name, attached, args, i);
    if (!value) {
        return value.error();
    }
    // A repeated text option overwrites the earlier one, so with "--file a --file b" the file is
    // b.
    if (option.text) {
        options.*option.text = *value;
        return std::nullopt;
    }
    return option.number(options, *value);
}

} // namespace

// Accepts digits only, and only if they fill the whole text. from_chars skips no spaces and takes
// no plus sign, and for an unsigned type no minus sign either, so " 5", "+5" and "-5" give
// nothing. Leading zeros are fine: "007" is 7.
std::optional<std::size_t> wholeNumber(std::string_view text) {
    std::size_t value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code catches text without leading digits and numbers too large for size_t. The end
    // pointer catches what follows the digits: for "12x" parsing succeeds with 12 but stops at the
    // x.
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Expects the arguments without the program name, which would otherwise be taken for the command.
// Success means only that each option is known and has a usable value; whether the command exists
// and fits its options is left to misplacedOption. On a problem the caller gets the error alone,
// not the options read so far.
std::expected<Options, UsageError> parseArguments(std::span<const std::string> args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> attached;
        // Only arguments with two dashes are split at "=", so an operand such as a=b.txt stays
        // whole, and "-h=x" is looked up whole and reported as unknown.
        if (name.starts_with("--")) {
            if (const std::size_t equals = name.find('='); equals != std::string::npos) {
                // The value is copied out before the next statement cuts it off the name. The
                // split is at the first "=", so "--file=a=b" gives the name "--file" and the value
                // "a=b".
                attached = name.substr(equals + 1);
                name.resize(equals);
            }
        }
        if (const OptionRow* option = findOption(name)) {
            if (auto problem = readOption(*option, name, attached, args, i, options)) {
                return std::unexpected(*problem);
            }
            // Recorded only after the option was read without error, and in the spelling typed,
            // without its value. misplacedOption goes through this collection and quotes the
            // spelling in its message.
            options.given.insert(name);
        } else if (name.starts_with("-") && name.size() > 1) {
            // A lone "-" is let through as a command or operand by the size test. "--" has no
            // special meaning and ends up here, so there is no way to mark a following word that
            // begins with a dash as an operand.
            return std::unexpected(usageError(KC_TRANSLATABLE("Cli", "Unknown option %1."), {name}));
        } else if (options.command.empty()) {
            // The first plain word is the command wherever it stands, so "--json status" and
            // "status --json" read alike. Later plain words become operands in the order given.
            options.command = name;
        } else {
            options.operands.push_back(name);
        }
    }
    return options;
}

// Reports the first problem found, in the order command, options, then operands and combinations.
// An empty command matches no row and is reported as unknown, so a command line with only --help
// or --version has to be handled before this is called.
std::optional<UsageError> misplacedOption(const Options& options) {
    const auto command = std::ranges::find(kCommands, options.command, &CommandRow::name);
    if (command == std::end(kCommands)) {
        return usageError(kUnknownCommand, {options.command});
    }
    // The options are checked before the command's own rule: "status foo --eject" complains about
    // --eject, and the operand foo is reported only once that option is gone.
    for (const std::string& given : options.given) {
        if (!goesWith(*command, given)) {
            return usageError(KC_TRANSLATABLE("Cli", "%1 does not go with %2."), {given, options.command});
        }
    }
    return command->fits(options);
}

std::string usage() {
    return std::string(text::translated("Cli", kUsage));
}

// Builds the help from the command's row in kCommands plus the lines shared by the commands, and
// returns nullopt for a name that has no row, leaving the message to the caller.
std::optional<std::string> commandHelp(std::string_view command) {
    constexpr std::string_view kCommonOptions = KC_TRANSLATABLE(
        "Cli", "  --json                   One JSON object per line on standard output, errors included.\n"
               "  --help, -h               This text.\n");
    constexpr std::string_view kUsageStatus =
        KC_TRANSLATABLE("Cli", "  2    the command line is not understood\n");
    const auto found = std::ranges::find(kCommands, command, &CommandRow::name);
    if (found == std::end(kCommands)) {
        return std::nullopt;
    }
    const CommandHelp& help = found->help;
    // The tables hold the English texts, fixed at compile time; translation happens here, piece by
    // piece, each time help is asked for. A piece changed in the table is therefore also a changed
    // text to look up.
    const auto cli = [](std::string_view english) {
        return text::translated("Cli", english);
    };
    const std::string options = std::string(cli(help.options)) + std::string(cli(kCommonOptions));
    // Statuses 0 and 1 get their number and line break here, while the later ones bring their own.
    // For check this gives "  0    the file has no error", "  1    the file could not be read",
    // the common line for 2, and then its line for 3.
    const std::string statuses = "  0    " + std::string(cli(help.success)) + "\n  1    " +
                                 std::string(cli(help.failure)) + "\n" + std::string(cli(kUsageStatus)) +
                                 std::string(cli(help.laterStatus));
    // The pattern has no line break of its own after %3 and relies on the last status line to end
    // the text. The two strings are passed as views and are locals, so they outlive the call that
    // fills them in.
    return text::withValues(cli(KC_TRANSLATABLE("Cli", "Usage: %1\nOptions:\n%2\nExit statuses:\n%3")),
                            {cli(help.synopsis), options, statuses});
}

} // namespace kc::cli
