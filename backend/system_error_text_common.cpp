#include "backend/system_error_text.h"

namespace kc::backend {

std::string system_error_text(int code) {
    return system_error_description(code) + " (os error " + std::to_string(code) + ")";
}

std::string system_error_text(const std::error_code& error) {
    return system_error_text(error.value());
}

std::string last_system_error_text() {
    return system_error_text(last_system_error_code());
}

} // namespace kc::backend
