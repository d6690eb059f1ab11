#pragma once

// The drive held by a descriptor of its root folder, on Linux and macOS.
#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/volume_host.h"
#include "platform/unique_handle.h"

namespace kc::device {

struct PosixDriveSystem {
    // Whether the drive is still mounted anywhere.
    std::function<bool()> mounted;
    std::function<std::expected<std::vector<ProgramCall>, CommandError>(std::string_view label)> ejectCalls;
};

// `folder` is the root folder opened without following a link, already checked to be the drive's, which
// `identity` names (its path the root).
std::unique_ptr<PinnedDrive> makePosixPinnedDrive(model::DriveIdentity identity,
                                                  platform::UniqueHandle folder, PosixDriveSystem system);

// Opens `root` as a folder, never through a link.
std::expected<platform::UniqueHandle, CommandError> openDriveRoot(const std::string& root);

// The per-OS part of VolumeHost::readBackFromDevice on a file already open for reading.
std::expected<std::string, CommandError> readBackOpenFile(const platform::UniqueHandle& file,
                                                          std::size_t limit);

// "The drive's folder /media/Q-4800 is covered by another file system; unmount it and try again."
CommandError coveredError(std::string_view root);

} // namespace kc::device
