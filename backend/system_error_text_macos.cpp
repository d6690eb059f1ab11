#include "backend/system_error_text.h"

#include <cerrno>
#include <cstring>

namespace kc::backend {

// macOS has no strerror_l; its C library answers in English whatever locale the process has set.
std::string system_error_description(int code) {
    char buffer[256] = {};
    if (strerror_r(code, buffer, sizeof buffer) != 0) {
        return "Unknown error: " + std::to_string(code);
    }
    return buffer;
}

int last_system_error_code() {
    return errno;
}

} // namespace kc::backend
