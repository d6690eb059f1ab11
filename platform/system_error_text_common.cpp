/*
 * Builds the common report form from two calls that each platform supplies, the last error code
 * and its description; every overload here ends in systemErrorText(int).
 */
#include "platform/system_error_text.h"

#include "platform/command_error.h"

namespace kc::platform {

std::string systemErrorText(int code) {
    return systemErrorDescription(code) + " (os error " + std::to_string(code) + ")";
}

std::string systemErrorText(const std::error_code& error) {
    return systemErrorText(error.value());
}

std::string lastSystemErrorText() {
    return systemErrorText(lastSystemErrorCode());
}

CommandError lastSystemError() {
    return CommandError{lastSystemErrorText()};
}

} // namespace kc::platform
