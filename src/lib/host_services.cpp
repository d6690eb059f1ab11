#include "host_services.h"

#include <cstdlib>

namespace kc::backend {

const HostServices& system_services() {
    static const HostServices services{
        [](std::string_view name) -> std::optional<std::string> {
            const char* value = std::getenv(std::string(name).c_str());
            if (value == nullptr) {
                return std::nullopt;
            }
            return std::string(value);
        },
        [] { return std::chrono::system_clock::now(); },
    };
    return services;
}

} // namespace kc::backend
