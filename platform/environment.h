#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kc::platform {

// The process environment's value of `name` as UTF-8 text; nullopt when the variable is not set. A
// variable set to the empty text is set all the same.
std::optional<std::string> environmentVariable(std::string_view name);

} // namespace kc::platform
