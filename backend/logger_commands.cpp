/*
 * Finds the one drive that carries the device's volume label, then reads its identity and looks up
 * its name. Each step that fails ends the call with its own error.
 */
#include "backend/logger_commands.h"

#include "backend/hand_off_texts.h"

#include "device/device_volume.h"
#include "device/volume_identity.h"

namespace kc::backend {

std::expected<LoggerIdentity, CommandError>
read_logger_identity(device::VolumeHost& host, std::string_view deviceId, const HostServices& services) {
    const auto label = device::expected_volume_label(deviceId);
    if (!label) {
        return std::unexpected(label.error());
    }
    const auto status = device::find_device_volume(host, deviceId);
    if (!status) {
        return std::unexpected(status.error());
    }
    // Checked before the path, so that several drives are reported as such and not as a drive that
    // was not found.
    if (status->ambiguous) {
        return std::unexpected(errorOf(hand_off_text::kMultipleDrives));
    }
    const std::optional<std::string>& path = status->path;
    if (!status->present || !path) {
        return std::unexpected(device::notFoundError(*label));
    }
    auto volumeId = device::volumeIdentity(*path);
    // The name is looked up before volumeId is moved into the answer.
    auto name = loggerName(volumeId, services);
    return LoggerIdentity{.path = *path, .volumeId = std::move(volumeId), .name = std::move(name)};
}

} // namespace kc::backend
