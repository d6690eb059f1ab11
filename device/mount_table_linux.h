#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kc::backend {

// One line of /proc/self/mountinfo, with the kernel's octal escapes (\040) decoded.
struct MountEntry {
    unsigned major = 0;
    unsigned minor = 0;
    std::string root; // the folder of the file system that is mounted; "/" for a whole volume
    std::string mountPoint;
    std::string source; // e.g. /dev/sdb1
};

std::vector<MountEntry> parseMountInfo(std::string_view text);

// Decodes the \xHH escapes with which udev writes the names under /dev/disk/by-label.
std::string decodeUdevEscapes(std::string_view name);

} // namespace kc::backend
