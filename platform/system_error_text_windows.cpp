/*
 * Describes Windows error codes in UTF-8 by asking the system for its message text, and reads the
 * calling thread's last error. A code the system has no text for still gets a description.
 */
#include "platform/system_error_text.h"

#include <windows.h>

namespace kc::platform {

namespace {

std::string toUtf8(const wchar_t* text, int length) {
    if (length <= 0) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return {};
    }
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
    return result;
}

} // namespace

std::string systemErrorDescription(int code) {
    wchar_t buffer[2048];
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD length = FormatMessageW(flags, nullptr, static_cast<DWORD>(code), 0, buffer,
                                  static_cast<DWORD>(sizeof buffer / sizeof buffer[0]), nullptr);
    if (length == 0) {
        // Read before the strings are built, since any system call made meanwhile could replace
        // the thread's last error.
        const DWORD failure = GetLastError();
        return "OS Error " + std::to_string(code) + " (FormatMessageW() returned error " +
               std::to_string(failure) + ")";
    }
    // System messages end in a line break, which would stand between the text and the code
    // appended by systemErrorText: "Access is denied.\r\n" loses its last two characters.
    while (length > 0 && (buffer[length - 1] == L'\n' || buffer[length - 1] == L'\r')) {
        --length;
    }
    return toUtf8(buffer, static_cast<int>(length));
}

int lastSystemErrorCode() {
    return static_cast<int>(GetLastError());
}

bool isClosedPipe(int code) {
    return code == ERROR_BROKEN_PIPE || code == ERROR_NO_DATA;
}

} // namespace kc::platform
