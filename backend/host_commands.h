#pragma once

#include <expected>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/command_error.h"

namespace kc::backend {

struct DeviceModuleInfo {
    std::string id;
    std::string displayName;
};

nlohmann::ordered_json toAnswer(const DeviceModuleInfo& info);

// "windows", "macos" or "other", fixed when the program is built.
std::string get_host_os();

std::vector<DeviceModuleInfo> list_device_modules();

// The whole file as UTF-8 text, byte for byte (a byte-order mark stays, line ends are untouched).
std::expected<std::string, CommandError> read_text_file(const std::string& path);

} // namespace kc::backend
