#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "cli/cli_app.h"
#include "cli/cli_output.h"
#include "model/device_module.h"

namespace kc::cli {

// The first request to stop that came, or None.
inline StopSignal stopRequestOf(const CliServices& services) {
    return services.stopRequested ? services.stopRequested() : StopSignal::None;
}

// What every command works with: its command line, the world, the output and the device.
struct CommandContext {
    const Options& options;
    const CliServices& services;
    Output& out;
    const model::DeviceModule& module;
    std::string deviceId;

    backend::CommandResult call(std::string_view name, const nlohmann::json& args) const {
        return services.dispatch(name, args);
    }
    // The backend's error, said; the exit status of a failure.
    int failed(const backend::CommandError& error) const {
        out.error(text::failure(error));
        return kExitFailed;
    }
};

} // namespace kc::cli
