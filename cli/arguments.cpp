#include "cli/arguments.h"

#include <charconv>
#include <map>

namespace kc::cli {

namespace {

constexpr int kMaxCount = 10000;

UsageError usageError(std::string_view pattern, std::initializer_list<std::string_view> values = {}) {
    return {text::message(pattern, values)};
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
        std::string arg = args[i];
        std::optional<std::string> attached;
        if (arg.starts_with("--")) {
            if (const std::size_t equals = arg.find('='); equals != std::string::npos) {
                attached = arg.substr(equals + 1);
                arg.resize(equals);
            }
        }
        const auto value = [&]() -> std::expected<std::string, UsageError> {
            if (attached) {
                return *attached;
            }
            if (i + 1 >= args.size()) {
                return std::unexpected(usageError(KC_TRANSLATABLE("Cli", "%1 needs a value."), {arg}));
            }
            return args[++i];
        };
        const auto flag = [&](bool& target) -> std::optional<UsageError> {
            if (attached) {
                return usageError(KC_TRANSLATABLE("Cli", "%1 takes no value."), {arg});
            }
            target = true;
            return std::nullopt;
        };
        std::optional<UsageError> problem;
        if (arg == "--json") {
            problem = flag(options.json);
        } else if (arg == "--help" || arg == "-h") {
            problem = flag(options.help);
        } else if (arg == "--version") {
            problem = flag(options.version);
        } else if (arg == "--eject") {
            problem = flag(options.eject);
        } else if (arg == "--wait") {
            problem = flag(options.wait);
        } else if (arg == "--info") {
            problem = flag(options.info);
        } else if (arg == "--clear") {
            problem = flag(options.clear);
        } else if (arg == "--csv") {
            problem = flag(options.csv);
        } else if (arg == "--out" || arg == "--roster") {
            auto text = value();
            if (!text) {
                return std::unexpected(text.error());
            }
            (arg == "--out" ? options.outFile : options.roster) = *text;
        } else if (arg == "--profile" || arg == "--file" || arg == "--count" || arg == "--last") {
            auto text = value();
            if (!text) {
                return std::unexpected(text.error());
            }
            if (arg == "--profile") {
                options.profile = *text;
            } else if (arg == "--file") {
                options.file = *text;
            } else {
                const auto number = wholeNumber(*text);
                if (arg == "--count") {
                    if (!number || *number < 1 || *number > kMaxCount) {
                        return std::unexpected(
                            usageError(KC_TRANSLATABLE("Cli", "--count needs a whole number from 1 to %1."),
                                       {std::to_string(kMaxCount)}));
                    }
                    options.count = static_cast<int>(*number);
                } else {
                    if (!number) {
                        return std::unexpected(
                            usageError(KC_TRANSLATABLE("Cli", "--last needs a whole number.")));
                    }
                    options.last = number;
                }
            }
        } else if (arg.starts_with("-") && arg.size() > 1) {
            return std::unexpected(usageError(KC_TRANSLATABLE("Cli", "Unknown option %1."), {arg}));
        } else if (options.command.empty()) {
            options.command = arg;
            continue;
        } else {
            options.operands.push_back(arg);
            continue;
        }
        if (problem) {
            return std::unexpected(*problem);
        }
        options.given.insert(arg);
    }
    return options;
}

// Which options each command takes; --json and --help go with every one.
std::optional<UsageError> misplacedOption(const Options& options) {
    static const std::map<std::string, std::set<std::string>, std::less<>> kAllowed{
        {"profiles", {}},
        {"check", {}},
        {"status", {"--info"}},
        {"write", {"--profile", "--file", "--roster", "--eject", "--wait", "--count"}},
        {"journal", {"--last"}},
        {"name", {"--clear"}},
        {"loggers", {"--csv"}},
        {"read", {"--out"}},
        {"diff", {"--profile", "--file"}},
    };
    const auto allowed = kAllowed.find(options.command);
    if (allowed == kAllowed.end()) {
        return usageError(kUnknownCommand, {options.command});
    }
    for (const std::string& given : options.given) {
        if (given != "--json" && given != "--help" && given != "-h" && !allowed->second.contains(given)) {
            return usageError(KC_TRANSLATABLE("Cli", "%1 does not go with %2."), {given, options.command});
        }
    }
    const bool named = options.command == "name" && !options.clear;
    const std::size_t operands = options.command == "check" || named ? 1 : 0;
    if (options.operands.size() != operands) {
        if (named) {
            return usageError(KC_TRANSLATABLE("Cli", "name needs one NAME, or --clear."));
        }
        return options.command == "check" ? usageError(KC_TRANSLATABLE("Cli", "check needs one FILE."))
                                          : usageError(KC_TRANSLATABLE("Cli", "%1 takes no %2."),
                                                       {options.command, options.operands.front()});
    }
    if (options.command == "diff" && options.profile.has_value() == options.file.has_value()) {
        return usageError(KC_TRANSLATABLE("Cli", "diff needs either --profile NAME-OR-ID or --file FILE."));
    }
    if (options.command == "write" && options.roster && (options.profile || options.file)) {
        return usageError(KC_TRANSLATABLE("Cli", "--roster does not go with --profile or --file."));
    }
    if (options.command == "write" && !options.roster &&
        options.profile.has_value() == options.file.has_value()) {
        return usageError(KC_TRANSLATABLE("Cli", "write needs either --profile NAME-OR-ID or --file FILE."));
    }
    return std::nullopt;
}

} // namespace kc::cli
