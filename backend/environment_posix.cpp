/*
 * Looks up a process environment variable, keeping an unset one (no value) apart from an empty
 * one.
 */
#include "backend/environment.h"

#include <cstdlib>

namespace kc::backend {

std::optional<std::string> environmentVariable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

} // namespace kc::backend
