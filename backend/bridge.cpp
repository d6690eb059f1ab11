/*
 * Turns a command name and a JSON object of arguments into one run of a table entry. dispatchWith
 * finds the entry, decodeArgs checks the arguments against the entry's declarations, and the
 * entry's run function gets the decoded values together with the host services; dispatch does the
 * same with the system's services. An unknown name, a bad argument and a standard exception thrown
 * on the way come back as a CommandError, the same type a command uses for its own failures.
 * Arguments are refused before the command starts, so a refused call has done nothing.
 */
#include "backend/bridge.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <new>

#include "backend/command_table.h"
#include "platform/system_error_text.h"

namespace kc::backend {

using platform::kOutOfMemoryText;

namespace {

std::string numberText(const nlohmann::json& value) {
    // Unsigned is tested first because a value above the signed 64-bit maximum, such as
    // 18446744073709551615, would come out wrong as int64_t; a negative one such as -3 takes the
    // second return.
    if (value.is_number_unsigned()) {
        return std::to_string(value.get<std::uint64_t>());
    }
    return std::to_string(value.get<std::int64_t>());
}

// Shortest round-trip digits without exponent, always with a decimal point ("1.0", "0.00001").
std::string floatText(double value) {
    // Room for every finite double in fixed form: the largest has 309 digits, and the smallest
    // needs under 340 characters with its leading zeros.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    // to_chars writes 1.0 as "1", which would read like an integer in the message; 0.5 has its
    // point already and stays.
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text;
}

// How a JSON value that is not a string is named in the invalid-type reason.
std::string foundDescription(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? "boolean `true`" : "boolean `false`";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "integer `" + numberText(value) + "`";
    case nlohmann::json::value_t::number_float:
        return "floating point `" + floatText(value.get<double>()) + "`";
    case nlohmann::json::value_t::object:
        return "map";
    case nlohmann::json::value_t::array:
        return "sequence";
    case nlohmann::json::value_t::binary:
        return "byte array";
    case nlohmann::json::value_t::string:
        // By default dump() throws on invalid UTF-8; the replace handler puts U+FFFD there
        // instead, so the description still gets made.
        return "string " + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    case nlohmann::json::value_t::discarded:
        break;
    }
    return "unknown";
}

// Puts the key and the command before the reason, as in: invalid args `text` for command
// `save_profile`: invalid type: integer `5`, expected a string.
CommandError invalidArgs(std::string_view key, std::string_view command, const std::string& reason) {
    return CommandError{"invalid args `" + std::string(key) + "` for command `" + std::string(command) +
                        "`: " + reason};
}

// Walks the declarations, not the members sent, so an undeclared member is ignored and the first
// faulty argument in declared order is the one reported. The decoded keys are views, not copies:
// the text behind the declared keys must outlive the CommandArgs.
std::expected<CommandArgs, CommandError> decodeArgs(const Command& command, const nlohmann::json& args) {
    std::vector<std::pair<std::string_view, CommandArgs::Value>> values;
    values.reserve(command.args.size());
    for (const ArgDecl& declared : command.args) {
        // Arguments that are no object count as lacking every key, so a command without required
        // arguments still runs on JSON null. `found` may be dereferenced only where `missing` is
        // false.
        const auto found = args.is_object() ? args.find(declared.key) : args.end();
        const bool missing = !args.is_object() || found == args.end();
        if (declared.kind == ArgKind::OptionalText && (missing || found->is_null())) {
            values.emplace_back(declared.key, std::optional<std::string>());
            continue;
        }
        if (declared.kind == ArgKind::TextList) {
            std::vector<std::string> texts;
            if (!missing && !found->is_null()) {
                const bool strings =
                    found->is_array() &&
                    std::ranges::all_of(*found, [](const nlohmann::json& item) { return item.is_string(); });
                if (!strings) {
                    return std::unexpected(invalidArgs(declared.key, command.name,
                                                       "invalid type: " + foundDescription(*found) +
                                                           ", expected an array of strings"));
                }
                for (const nlohmann::json& item : *found) {
                    texts.push_back(item.get<std::string>());
                }
            }
            values.emplace_back(declared.key, std::move(texts));
            continue;
        }
        // Absent optional texts and lists were settled above, so only a required text or flag
        // fails here. A null one is present and goes on to its type check: invalid type: null,
        // expected a string.
        if (missing) {
            return std::unexpected(invalidArgs(declared.key, command.name,
                                               "command " + std::string(command.name) +
                                                   " missing required key " + std::string(declared.key)));
        }
        if (declared.kind == ArgKind::Flag) {
            if (!found->is_boolean()) {
                return std::unexpected(
                    invalidArgs(declared.key, command.name,
                                "invalid type: " + foundDescription(*found) + ", expected a boolean"));
            }
            values.emplace_back(declared.key, found->get<bool>());
            continue;
        }
        if (!found->is_string()) {
            return std::unexpected(
                invalidArgs(declared.key, command.name,
                            "invalid type: " + foundDescription(*found) + ", expected a string"));
        }
        // A required text is stored as an optional too, because CommandArgs::text() reads through
        // optionalText().
        values.emplace_back(declared.key, std::optional<std::string>(found->get<std::string>()));
    }
    return CommandArgs(std::move(values));
}

} // namespace

CommandResult dispatchWith(std::string_view name, const nlohmann::json& args, const HostServices& services) {
    try {
        const auto& table = commandTable();
        const auto command =
            std::ranges::find_if(table, [name](const Command& entry) { return entry.name == name; });
        if (command == table.end()) {
            return std::unexpected(errorOf(kCommandNotFound, {name}));
        }
        auto decoded = decodeArgs(*command, args);
        if (!decoded) {
            return std::unexpected(decoded.error());
        }
        return command->run(*decoded, services);
    } catch (const std::bad_alloc&) {
        // Has to stand before the std::exception handler, which would also catch bad_alloc and
        // answer with its what() text.
        return std::unexpected(errorOf(kOutOfMemoryText));
    } catch (const std::exception& error) {
        return std::unexpected(CommandError{error.what()});
    }
}

CommandResult dispatch(std::string_view name, const nlohmann::json& args) {
    return dispatchWith(name, args, systemServices());
}

} // namespace kc::backend
