#include "platform/environment.h"

#include <windows.h>

#include "platform/wide_text_windows.h"

namespace kc::platform {

// getenv() would answer in the ANSI code page, which mangles a user folder such as C:\Users\Zoë; the
// wide environment holds the exact name, which becomes UTF-8 like every other path here.
std::optional<std::string> environmentVariable(std::string_view name) {
    const std::wstring wideName(name.begin(), name.end()); // variable names here are ASCII
    std::wstring value(256, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length =
            GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) {
            // An empty variable is set all the same.
            if (GetLastError() == ERROR_SUCCESS) {
                return std::string();
            }
            return std::nullopt;
        }
        if (length < value.size()) {
            return utf8FromWide(std::wstring_view(value.data(), length));
        }
        value.resize(length); // the size needed, terminator included
    }
}

} // namespace kc::platform
