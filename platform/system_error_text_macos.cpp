#include "platform/system_error_text.h"

#include <cerrno>
#include <cstring>

namespace kc::platform {

// macOS has no strerror_l; its C library answers in English whatever locale the process has set.
std::string systemErrorDescription(int code) {
    char buffer[256] = {};
    if (strerror_r(code, buffer, sizeof buffer) != 0) {
        return "Unknown error: " + std::to_string(code);
    }
    return buffer;
}

int lastSystemErrorCode() {
    return errno;
}

bool isClosedPipe(int code) {
    return code == EPIPE;
}

} // namespace kc::platform
