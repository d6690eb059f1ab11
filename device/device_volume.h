#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/command_error.h"
#include "device/volume_host.h"

namespace kc::backend {

// Answer of find_device_volume; fields in the order in which they go on the wire.
struct DeviceVolumeStatus {
    bool present = false;
    std::optional<std::string> path;
    std::optional<std::string> label;
    std::uint32_t matchCount = 0;
    bool ambiguous = false;
    bool operator==(const DeviceVolumeStatus&) const = default;
};

// Drive lookup shared by every device command.
std::expected<std::string, CommandError> expected_volume_label(std::string_view deviceId);
bool volume_labels_match(std::string_view a, std::string_view b);
std::vector<std::string> matching_volume_roots(VolumeHost& host, std::string_view expectedLabel);

// Roots named by the lines of the shell listing ("<letter>|<label>") whose label matches.
std::vector<std::string> parseVolumeListing(std::string_view output, std::string_view expectedLabel);
DeviceVolumeStatus volumeStatus(const std::vector<std::string>& matches, std::string_view expectedLabel);

// "E:\" -> "E:"; nullopt when the root has no drive-letter form.
std::optional<std::string> driveDesignation(std::string_view root);
// The PowerShell programs of the Windows host: volume listing, eject, and the Explorer reveal.
extern const std::string_view kVolumeListingScript;
std::string ejectScript(std::string_view designation);
ProgramCall powershellCall(std::string script);
std::expected<std::vector<ProgramCall>, CommandError> powershellEjectCalls(std::string_view root);
ProgramCall explorerRevealCall(std::string_view path);

// Joins a drive root and a file name at the drive's top level.
std::string joinRoot(std::string_view root, std::string_view name);

// The four device commands.
std::expected<DeviceVolumeStatus, CommandError> find_device_volume(VolumeHost& host,
                                                                   std::string_view deviceId);
std::expected<void, CommandError> write_config_to_device(VolumeHost& host, std::string_view deviceId,
                                                         std::string_view text);
std::expected<void, CommandError> eject_device_volume(VolumeHost& host, std::string_view deviceId);
std::expected<void, CommandError> reveal_path(VolumeHost& host, std::string_view path);

std::expected<DeviceVolumeStatus, CommandError> find_device_volume(std::string_view deviceId);
std::expected<void, CommandError> write_config_to_device(std::string_view deviceId, std::string_view text);
std::expected<void, CommandError> eject_device_volume(std::string_view deviceId);
std::expected<void, CommandError> reveal_path(std::string_view path);

} // namespace kc::backend
