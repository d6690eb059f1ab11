#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kc::device {

// The identity of the file system mounted at `root`, as the system keeps it: its UUID, or for FAT its
// volume serial number ("1A2B-3C4D"). Loggers of one fleet mount at the same path, so this is what tells
// them apart afterwards. nullopt where the system does not tell it (or `root` is no mounted drive).
std::optional<std::string> volumeIdentity(const std::filesystem::path& root);

} // namespace kc::device
