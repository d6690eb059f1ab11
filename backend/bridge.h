#pragma once

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/command_error.h"

namespace kc::backend {

// Answers are ordered JSON so that records keep their documented field order on the wire.
using CommandResult = std::expected<nlohmann::ordered_json, CommandError>;

// The failure of a name that is no command of the table; %1: the name.
inline constexpr model::TextId kCommandNotFound = KC_TRANSLATABLE("Bridge", "Command %1 not found");

// Runs one command of the table by name with a JSON object of arguments. Commands without a value
// answer JSON null. Never throws.
CommandResult dispatch(std::string_view name, const nlohmann::json& args);

} // namespace kc::backend
