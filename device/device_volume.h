#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/volume_host.h"
#include "platform/command_error.h"

namespace kc::device {

// Answer of find_device_volume; fields in the order in which they go on the wire.
struct DeviceVolumeStatus {
    bool present = false;
    std::optional<std::string> path;
    std::optional<std::string> label;
    std::uint32_t matchCount = 0;
    bool ambiguous = false;
    bool operator==(const DeviceVolumeStatus&) const = default;

    // Exactly one matching drive: the device can be revealed and written to.
    bool ready() const { return present && !ambiguous; }
};

// Answer of read_device_state: what the drive holds of the hand-off, whether the device has taken the
// settings yet (CONFIG.TXT gone, INFO.TXT written). Fields in the order in which they go on the wire.
struct DeviceState {
    bool present = false;
    std::optional<std::string> path;
    bool configPending = false; // a regular file CONFIG.TXT is at the root
    std::optional<std::string> configText;
    std::optional<std::string> infoText;
    std::optional<std::int64_t> infoModifiedAt; // whole seconds since 1970 (UTC)
    bool operator==(const DeviceState&) const = default;

    // The device took the settings: it deleted CONFIG.TXT and wrote INFO.TXT.
    bool taken() const { return present && !configPending && (infoText || infoModifiedAt); }
};

// Largest CONFIG.TXT or INFO.TXT whose text read_device_state reads; a real one is a few hundred bytes.
inline constexpr std::size_t kDeviceFileLimit = 64 * 1024;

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

// Waits for something the system does in its own time: asks `done` at once, then again after 10, 20,
// 40 ... ms (at most 200 ms apart) until it answers true or `limit` has been slept in all, the last
// sleep cut short to fit. Answers whether `done` answered true.
bool waitWithBackOff(VolumeHost& host, std::chrono::milliseconds limit, const std::function<bool()>& done);

// Joins a drive root and a file name at the drive's top level.
std::string joinRoot(std::string_view root, std::string_view name);

// The one drive labelled `label`, held for the caller (see PinnedDrive). `missing` is the failure when
// there is none; several are refused as ambiguous.
std::expected<std::unique_ptr<PinnedDrive>, CommandError>
pinOnlyDrive(VolumeHost& host, const std::string& label, const CommandError& missing);
// "Q-4800 not found. Plug in the device and wait until a drive named Q-4800 appears."
CommandError notFoundError(std::string_view label);
// Why a write was refused: another program is writing the drive (text::kBusy, which tells it apart).
CommandError busyError(std::string_view label);

// The steps of the device commands on a drive already held. The write takes the drive's one-writer
// lock unless the drive holds it already, and keeps it with the drive.
std::expected<void, CommandError> writeConfigToDrive(VolumeHost& host, PinnedDrive& drive,
                                                     std::string_view label, std::string_view text);
DeviceState readDriveState(PinnedDrive& drive);
std::expected<void, CommandError> ejectDrive(VolumeHost& host, PinnedDrive& drive, std::string_view label);

// The device commands.
std::expected<DeviceVolumeStatus, CommandError> find_device_volume(VolumeHost& host,
                                                                   std::string_view deviceId);
std::expected<void, CommandError> write_config_to_device(VolumeHost& host, std::string_view deviceId,
                                                         std::string_view text);
std::expected<void, CommandError> eject_device_volume(VolumeHost& host, std::string_view deviceId);
std::expected<void, CommandError> reveal_path(VolumeHost& host, std::string_view path);
std::expected<DeviceState, CommandError> read_device_state(VolumeHost& host, std::string_view deviceId);

std::expected<DeviceVolumeStatus, CommandError> find_device_volume(std::string_view deviceId);
std::expected<void, CommandError> write_config_to_device(std::string_view deviceId, std::string_view text);
std::expected<void, CommandError> eject_device_volume(std::string_view deviceId);
std::expected<void, CommandError> reveal_path(std::string_view path);
std::expected<DeviceState, CommandError> read_device_state(std::string_view deviceId);

} // namespace kc::device
