#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/bridge.h"
#include "backend/host_services.h"

namespace kc::backend {

enum class ArgKind {
    Text,         // a JSON string, required
    OptionalText, // a JSON string, or null / absent for "no value"
    Flag,         // a JSON boolean, required
    TextList,     // a JSON array of strings, or null / absent for none
};

struct ArgDecl {
    std::string_view key;
    ArgKind kind = ArgKind::Text;
};

// A command's argument values, read by the keys of its ArgDecl list. A key the command does not declare
// reads as absent (and as an empty text or false where a value is required): the table's own mistake,
// which its tests catch, never the caller's.
class CommandArgs {
public:
    using Value = std::variant<std::optional<std::string>, bool, std::vector<std::string>>;

    explicit CommandArgs(std::vector<std::pair<std::string_view, Value>> values)
        : values_(std::move(values)) {}

    // A required text: the bridge refuses a call without it.
    const std::string& text(std::string_view key) const {
        static const std::string kMissing;
        const auto& value = optionalText(key);
        return value ? *value : kMissing;
    }
    const std::optional<std::string>& optionalText(std::string_view key) const {
        static const std::optional<std::string> kAbsent;
        const Value* value = find(key);
        const auto* text = value ? std::get_if<std::optional<std::string>>(value) : nullptr;
        return text ? *text : kAbsent;
    }
    bool flag(std::string_view key) const {
        const Value* value = find(key);
        const bool* set = value ? std::get_if<bool>(value) : nullptr;
        return set && *set;
    }
    const std::vector<std::string>& textList(std::string_view key) const {
        static const std::vector<std::string> kNone;
        const Value* value = find(key);
        const auto* list = value ? std::get_if<std::vector<std::string>>(value) : nullptr;
        return list ? *list : kNone;
    }

private:
    const Value* find(std::string_view key) const {
        for (const auto& [name, value] : values_)
            if (name == key)
                return &value;
        return nullptr;
    }

    std::vector<std::pair<std::string_view, Value>> values_;
};

struct Command {
    std::string_view name;
    std::vector<ArgDecl> args;
    std::function<CommandResult(const CommandArgs&, const HostServices&)> run;
};

// Built once on first use; never changes afterwards.
const std::vector<Command>& commandTable();

// dispatch() with the host services given; dispatch() itself uses systemServices().
CommandResult dispatchWith(std::string_view name, const nlohmann::json& args, const HostServices& services);

} // namespace kc::backend
