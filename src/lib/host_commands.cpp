#include "host_commands.h"

#include "file_io.h"

namespace kc::backend {

nlohmann::ordered_json to_answer(const DeviceModuleInfo& info) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["id"] = info.id;
    record["displayName"] = info.displayName;
    return record;
}

std::vector<DeviceModuleInfo> list_device_modules() {
    return {DeviceModuleInfo{"q4800", "Q-4800"}};
}

std::expected<std::string, CommandError> read_text_file(const std::string& path) {
    // The system would stop reading the name at the NUL and open some other file.
    if (path.find('\0') != std::string::npos) {
        return std::unexpected(CommandError{"file name contained an unexpected NUL byte"});
    }
    return read_utf8_file(path_from_utf8(path));
}

} // namespace kc::backend
