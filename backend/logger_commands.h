#pragma once

#include <expected>
#include <string_view>

#include "backend/command_error.h"
#include "backend/host_services.h"
#include "backend/logger_list.h"
#include "device/volume_host.h"

namespace kc::backend {

// The one drive of the device plugged in now, its identity and its name; fails as the device commands
// do when there is none, or several.
std::expected<LoggerIdentity, CommandError>
read_logger_identity(device::VolumeHost& host, std::string_view deviceId, const HostServices& services);

} // namespace kc::backend
