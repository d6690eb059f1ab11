#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kc::backend {

// What commands read from the host besides files: environment variables and the clock. Tests
// substitute their own so that nothing touches the real home folder or depends on the real time.
struct HostServices {
    std::function<std::optional<std::string>(std::string_view name)> environment;
    std::function<std::chrono::system_clock::time_point()> now;
};

// The process environment and the system clock.
const HostServices& systemServices();

} // namespace kc::backend
