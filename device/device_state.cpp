/*
 * Reads what a drive holds of the hand-off into a DeviceState. The device id gives a label, the
 * label the matching roots, and a single root is pinned before its two files are read through the
 * pinned drive. A drive that is absent is an answer, not an error.
 */
#include "device/device_volume.h"
#include "platform/utf8.h"

namespace kc::device {

using platform::utf8Lossy;

namespace {

constexpr std::string_view kConfigFileName = "CONFIG.TXT";
constexpr std::string_view kInfoFileName = "INFO.TXT";

// The file's text for showing: bytes that are not UTF-8 become U+FFFD rather than hiding the file.
std::optional<std::string> textOf(const std::optional<SmallFile>& file) {
    if (!file || !file->bytes) {
        return std::nullopt;
    }
    return utf8Lossy(*file->bytes);
}

} // namespace

DeviceState readDriveState(PinnedDrive& drive) {
    DeviceState state;
    if (!drive.mounted()) {
        return state;
    }
    state.present = true;
    state.path = drive.root();
    const std::optional<SmallFile> config = drive.readSmallFile(kConfigFileName, kDeviceFileLimit);
    // Set by the file's presence, not its text: a CONFIG.TXT whose bytes were not delivered is
    // still pending, with configText empty.
    state.configPending = config.has_value();
    state.configText = textOf(config);
    const std::optional<SmallFile> info = drive.readSmallFile(kInfoFileName, kDeviceFileLimit);
    state.infoText = textOf(info);
    state.infoModifiedAt = info ? info->modifiedSeconds : std::nullopt;
    return state;
}

std::expected<DeviceState, CommandError> read_device_state(VolumeHost& host, std::string_view deviceId) {
    const auto label = expected_volume_label(deviceId);
    if (!label) {
        return std::unexpected(label.error());
    }
    const std::vector<std::string> roots = matching_volume_roots(host, *label);
    // No match and several matches both answer the default state, with present false; unlike
    // pinOnlyDrive, nothing is reported as ambiguous.
    if (roots.size() != 1) {
        return DeviceState{};
    }
    auto drive = host.pinDrive(roots.front());
    if (!drive) {
        return std::unexpected(drive.error());
    }
    return readDriveState(**drive);
}

std::expected<DeviceState, CommandError> read_device_state(std::string_view deviceId) {
    return read_device_state(systemVolumeHost(), deviceId);
}

} // namespace kc::device
