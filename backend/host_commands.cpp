#include "backend/host_commands.h"

#include "backend/file_io.h"
#include "model/device_module.h"

namespace kc::backend {

nlohmann::ordered_json toAnswer(const DeviceModuleInfo& info) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["id"] = info.id;
    record["displayName"] = info.displayName;
    return record;
}

// The same module the interface uses, so the two can never disagree on id or name.
std::vector<DeviceModuleInfo> list_device_modules() {
    const auto& module = model::getDeviceModule();
    return {DeviceModuleInfo{std::string(module.id), std::string(module.displayName)}};
}

std::expected<std::string, CommandError> read_text_file(const std::string& path) {
    // The system would stop reading the name at the NUL and open some other file.
    if (path.find('\0') != std::string::npos) {
        return std::unexpected(CommandError{"file name contained an unexpected NUL byte"});
    }
    return readUtf8File(pathFromUtf8(path));
}

} // namespace kc::backend
