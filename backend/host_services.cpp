#include "backend/host_services.h"

#include "backend/environment.h"

namespace kc::backend {

const HostServices& systemServices() {
    static const HostServices services{
        environmentVariable,
        [] { return std::chrono::system_clock::now(); },
    };
    return services;
}

} // namespace kc::backend
