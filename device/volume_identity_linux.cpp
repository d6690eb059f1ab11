#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <blkid/blkid.h>
#include <sys/stat.h>

#include "device/mount_table_linux.h"
#include "device/volume_identity.h"

namespace kc::device {

namespace {

// The UUID from the device itself, where it may be read (mostly only by root).
std::optional<std::string> probeUuid(dev_t device) {
    char* name = blkid_devno_to_devname(device);
    if (name == nullptr) {
        return std::nullopt;
    }
    blkid_probe probe = blkid_new_probe_from_filename(name);
    std::free(name);
    if (probe == nullptr) {
        return std::nullopt;
    }
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_UUID);
    std::optional<std::string> uuid;
    const char* value = nullptr;
    std::size_t length = 0;
    if (blkid_do_safeprobe(probe) == 0 && blkid_probe_lookup_value(probe, "UUID", &value, &length) == 0 &&
        value != nullptr && *value != '\0') {
        uuid = std::string(value);
    }
    blkid_free_probe(probe);
    return uuid;
}

} // namespace

std::optional<std::string> fileSystemUuid(dev_t device) {
    // The udev links name every file system's UUID without reading the device, for any user.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/disk/by-uuid", error)) {
        struct stat link {};
        if (::stat(entry.path().c_str(), &link) == 0 && S_ISBLK(link.st_mode) && link.st_rdev == device) {
            return decodeUdevEscapes(entry.path().filename().string());
        }
    }
    return probeUuid(device);
}

std::optional<std::string> volumeIdentity(const std::filesystem::path& root) {
    struct stat info {};
    if (::stat(root.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return fileSystemUuid(info.st_dev);
}

} // namespace kc::device
