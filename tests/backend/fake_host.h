/*
 * Stands in for the host: its services answer environment lookups from a map and the time from a
 * field. They keep a pointer to the FakeHost, so later changes show through them, and it must
 * outlive them.
 */
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "backend/host_services.h"

namespace kc::backend::testing {

// Environment and clock under the test's control.
struct FakeHost {
    std::map<std::string, std::string, std::less<>> environment;
    std::chrono::system_clock::time_point now =
        std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));

    HostServices services() {
        return HostServices{
            [this](std::string_view name) -> std::optional<std::string> {
                const auto found = environment.find(name);
                if (found == environment.end()) {
                    // An unset variable gives no value, while one set to "" gives an empty string.
                    return std::nullopt;
                }
                return found->second;
            },
            [this] { return now; },
        };
    }
};

} // namespace kc::backend::testing
