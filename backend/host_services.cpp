/*
 * Supplies the real environment and clock through one object, built on first use and then shared.
 */
#include "backend/host_services.h"

#include "platform/environment.h"

namespace kc::backend {

const HostServices& systemServices() {
    static const HostServices services{
        platform::environmentVariable,
        [] { return std::chrono::system_clock::now(); },
    };
    return services;
}

} // namespace kc::backend
