#include "cli/arguments.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace kc::cli {

namespace {

constexpr int kMaxCount = 10000;

UsageError usageError(std::string_view pattern, std::initializer_list<std::string_view> values = {}) {
    return {text::message(pattern, values)};
}

std::optional<UsageError> setCount(Options& options, std::string_view text) {
    const auto number = wholeNumber(text);
    if (!number || *number < 1 || *number > kMaxCount) {
        return usageError(KC_TRANSLATABLE("Cli", "--count needs a whole number from 1 to %1."),
                          {std::to_string(kMaxCount)});
    }
    options.count = static_cast<int>(*number);
    return std::nullopt;
}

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
    std::string_view name;
    std::string_view alias{}; // a short name, or empty
    bool Options::*flag = nullptr;
    std::optional<std::string> Options::*text = nullptr;
    std::optional<UsageError> (*number)(Options&, std::string_view) = nullptr;
    bool everyCommand = false; // goes with every command
};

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

const OptionRow* findOption(std::string_view name) {
    const auto found = std::ranges::find_if(
        kOptions, [name](const OptionRow& option) { return option.name == name || option.alias == name; });
    return found == std::end(kOptions) ? nullptr : &*found;
}

std::optional<UsageError> takesNoOperand(const Options& options) {
    if (options.operands.empty()) {
        return std::nullopt;
    }
    return usageError(KC_TRANSLATABLE("Cli", "%1 takes no %2."), {options.command, options.operands.front()});
}

std::optional<UsageError> checkFits(const Options& options) {
    if (options.operands.size() != 1) {
        return usageError(KC_TRANSLATABLE("Cli", "check needs one FILE."));
    }
    return std::nullopt;
}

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
    if (options.profile.has_value() == options.file.has_value()) {
        return usageError(KC_TRANSLATABLE("Cli", "diff needs either --profile NAME-OR-ID or --file FILE."));
    }
    return std::nullopt;
}

std::optional<UsageError> writeFits(const Options& options) {
    if (auto problem = takesNoOperand(options)) {
        return problem;
    }
    if (options.roster && (options.profile || options.file)) {
        return usageError(KC_TRANSLATABLE("Cli", "--roster does not go with --profile or --file."));
    }
    if (!options.roster && options.profile.has_value() == options.file.has_value()) {
        return usageError(KC_TRANSLATABLE("Cli", "write needs either --profile NAME-OR-ID or --file FILE."));
    }
    return std::nullopt;
}

// A command, the options it takes besides those of every command, and what else its command line must
// hold: its operands, and which of its options exclude each other.
struct CommandRow {
    std::string_view name;
    std::array<std::string_view, 6> options{};
    std::optional<UsageError> (*fits)(const Options&) = takesNoOperand;
};

constexpr CommandRow kCommands[] = {
    {.name = "profiles"},
    {.name = "check", .fits = checkFits},
    {.name = "status", .options = {"--info"}},
    {.name = "write",
     .options = {"--profile", "--file", "--roster", "--eject", "--wait", "--count"},
     .fits = writeFits},
    {.name = "journal", .options = {"--last"}},
    {.name = "name", .options = {"--clear"}, .fits = nameFits},
    {.name = "loggers", .options = {"--csv"}},
    {.name = "read", .options = {"--out"}},
    {.name = "diff", .options = {"--profile", "--file"}, .fits = diffFits},
};

bool goesWith(const CommandRow& command, std::string_view given) {
    const OptionRow* option = findOption(given);
    return option && (option->everyCommand ||
                      std::ranges::find(command.options, option->name) != command.options.end());
}

// An option's value: after "=" in the same argument, or else the next argument.
std::expected<std::string, UsageError> valueOf(std::string_view name,
                                               const std::optional<std::string>& attached,
                                               std::span<const std::string> args, std::size_t& i) {
    if (attached) {
        return *attached;
    }
    if (i + 1 >= args.size()) {
        return std::unexpected(usageError(KC_TRANSLATABLE("Cli", "%1 needs a value."), {name}));
    }
    return args[++i];
}

// The option at args[i], with its value, kept in `options`; i moves past a value in the next argument.
std::optional<UsageError> readOption(const OptionRow& option, const std::string& name,
                                     const std::optional<std::string>& attached,
                                     std::span<const std::string> args, std::size_t& i, Options& options) {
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
    if (option.text) {
        options.*option.text = *value;
        return std::nullopt;
    }
    return option.number(options, *value);
}

} // namespace

std::optional<std::size_t> wholeNumber(std::string_view text) {
    std::size_t value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::expected<Options, UsageError> parseArguments(std::span<const std::string> args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> attached;
        if (name.starts_with("--")) {
            if (const std::size_t equals = name.find('='); equals != std::string::npos) {
                attached = name.substr(equals + 1);
                name.resize(equals);
            }
        }
        if (const OptionRow* option = findOption(name)) {
            if (auto problem = readOption(*option, name, attached, args, i, options)) {
                return std::unexpected(*problem);
            }
            options.given.insert(name);
        } else if (name.starts_with("-") && name.size() > 1) {
            return std::unexpected(usageError(KC_TRANSLATABLE("Cli", "Unknown option %1."), {name}));
        } else if (options.command.empty()) {
            options.command = name;
        } else {
            options.operands.push_back(name);
        }
    }
    return options;
}

std::optional<UsageError> misplacedOption(const Options& options) {
    const auto command = std::ranges::find(kCommands, options.command, &CommandRow::name);
    if (command == std::end(kCommands)) {
        return usageError(kUnknownCommand, {options.command});
    }
    for (const std::string& given : options.given) {
        if (!goesWith(*command, given)) {
            return usageError(KC_TRANSLATABLE("Cli", "%1 does not go with %2."), {given, options.command});
        }
    }
    return command->fits(options);
}

} // namespace kc::cli
