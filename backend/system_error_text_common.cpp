/*
 * Puts the platform's description and the numeric code together in one place; the other two
 * overloads end in the int one.
 */
#include "backend/system_error_text.h"

namespace kc::backend {

std::string systemErrorText(int code) {
    return systemErrorDescription(code) + " (os error " + std::to_string(code) + ")";
}

std::string systemErrorText(const std::error_code& error) {
    return systemErrorText(error.value());
}

std::string lastSystemErrorText() {
    return systemErrorText(lastSystemErrorCode());
}

} // namespace kc::backend
