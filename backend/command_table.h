#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// Argument values in the order of the command's ArgDecl list.
class CommandArgs {
public:
    using Value = std::variant<std::optional<std::string>, bool, std::vector<std::string>>;

    explicit CommandArgs(std::vector<Value> values) : values_(std::move(values)) {}

    // A required argument: the table refuses a call without it, so the empty text is never answered.
    const std::string& text(std::size_t index) const {
        static const std::string kMissing;
        const auto& value = optionalText(index);
        return value ? *value : kMissing;
    }
    const std::optional<std::string>& optionalText(std::size_t index) const {
        return std::get<std::optional<std::string>>(values_.at(index));
    }
    bool flag(std::size_t index) const { return std::get<bool>(values_.at(index)); }
    const std::vector<std::string>& textList(std::size_t index) const {
        return std::get<std::vector<std::string>>(values_.at(index));
    }

private:
    std::vector<Value> values_;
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
