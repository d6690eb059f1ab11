#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "device/volume_host.h"

namespace kc::device {

// One line of /proc/self/mountinfo, with the kernel's octal escapes (\040) decoded.
struct MountEntry {
    unsigned major = 0;
    unsigned minor = 0;
    std::string root; // the folder of the file system that is mounted; "/" for a whole volume
    std::string mountPoint;
    std::string source; // e.g. /dev/sdb1
    std::string type;   // e.g. vfat, fuse.fusefat
};

// One line of /proc/self/mountinfo as it stands in the text, escapes kept; the views point into it.
struct MountLine {
    unsigned major = 0;
    unsigned minor = 0;
    std::string_view root;
    std::string_view mountPoint;
    std::string_view source;
    std::string_view type;
};

// Calls `visit` for each well-formed line of a mountinfo text, in order, without copying it; lines
// that are not of the form are left out.
void forEachMountLine(std::string_view text, const std::function<void(const MountLine&)>& visit);
MountEntry decodedEntry(const MountLine& line);
std::vector<MountEntry> parseMountInfo(std::string_view text);

// A mount of a whole file system whose source is a block device, with that device's numbers (the
// source's st_rdev).
struct BlockDeviceMount {
    MountEntry entry;
    dev_t device = 0;
};

// The mount table as read at one moment: the text, and the mounts in it that can be drives.
struct MountTable {
    std::string text;
    std::vector<BlockDeviceMount> blockDevices;

    static MountTable from(std::string text);
};

// The mounts that are drives, in the table's order. The kernel's mount of a block device (the mount's
// numbers are the device's) is that device's drive, its first one where there are several. A FUSE (or
// any other non-block) mount that names a block device as its source counts only while no kernel mount
// of that device exists: such a file system may name any source it likes, so it never takes the place
// of the real mount. Two claims of one device both stay, so that the drive is ambiguous rather than one
// taken at random. Anything else naming a device (a tmpfs) is no drive, nor is a sub-folder's mount.
std::vector<BlockDeviceMount> selectDriveMounts(const std::vector<BlockDeviceMount>& mounts);

// Reads what is left of an open file to its end, in large steps; nullopt on a read error.
std::optional<std::string> readAllFrom(int fd);
// /proc/self/mountinfo read once, whole; nullopt when it cannot be read.
std::optional<std::string> readMountTableText();

// This process's mount table, read again only when the kernel has reported a change since the last
// reading (or gives no such reports); nullptr when it cannot be read. Safe from any thread.
std::shared_ptr<const MountTable> currentMountTable();

// The label of the file system on the block device `device` ("" when it has none), by the udev links
// or one probe of the device itself; nullopt when neither tells it. Kept, as fileSystemUuid, for as
// long as the mount table stays the same.
std::optional<std::string> fileSystemLabel(dev_t device);

// Decodes the \xHH escapes with which udev writes the names under /dev/disk/by-label.
std::string decodeUdevEscapes(std::string_view name);

// The full path of `program` as the search path ($PATH) finds it, or nullopt when it is not installed.
std::optional<std::string> findOnSearchPath(std::string_view program);

// How to eject the block device `device` mounted at `mountPoint`: through udisks2 when its udisksctl
// is installed (unmount, then power the drive off), else the system's umount of the mount point. `find`
// locates a program (findOnSearchPath for the running system).
std::expected<std::vector<ProgramCall>, CommandError>
linuxEjectCalls(const std::string& device, const std::string& mountPoint, std::string_view label,
                const std::function<std::optional<std::string>(std::string_view)>& find);

// The file system's UUID on the block device `device` (a FAT volume's serial number), by the udev links
// or from the device itself; nullopt when neither tells it.
std::optional<std::string> fileSystemUuid(dev_t device);

} // namespace kc::device
