/*
 * Asks stat for the device number behind the path, then uses that number to look up the UUID.
 */
#include <filesystem>

#include <sys/stat.h>

#include "device/mount_table_linux.h"
#include "device/volume_identity.h"

namespace kc::device {

std::optional<std::string> volumeIdentity(const std::filesystem::path& root) {
    struct stat info {};
    if (::stat(root.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return fileSystemUuid(info.st_dev);
}

} // namespace kc::device
