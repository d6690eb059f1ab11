#include "host_services.h"

#ifdef _WIN32
#include <windows.h>

#include "utf8.h"
#else
#include <cstdlib>
#endif

namespace kc::backend {

namespace {

#ifdef _WIN32
// getenv() would answer in the ANSI code page, which mangles a user folder such as C:\Users\Zoë; the
// wide environment holds the exact name, which becomes UTF-8 like every other path here.
std::optional<std::string> environment_variable(std::string_view name) {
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
            return utf16_lossy(std::u16string_view(reinterpret_cast<const char16_t*>(value.data()), length));
        }
        value.resize(length); // the size needed, terminator included
    }
}
#else
std::optional<std::string> environment_variable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}
#endif

} // namespace

const HostServices& system_services() {
    static const HostServices services{
        environment_variable,
        [] { return std::chrono::system_clock::now(); },
    };
    return services;
}

} // namespace kc::backend
