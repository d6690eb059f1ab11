#include "backend/host_services.h"

#include "backend/environment.h"

namespace kc::backend {

const HostServices& system_services() {
    static const HostServices services{
        environment_variable,
        [] { return std::chrono::system_clock::now(); },
    };
    return services;
}

} // namespace kc::backend
