// macOS: compiled only there; the file and process services come from volume_host_posix.cpp.
#include "device/pinned_drive_posix.h"
#include "device/volume_host.h"
#include "device/volume_identity.h"
#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/unique_handle.h"

#include <cstring>

#include <fcntl.h>
#include <sys/attr.h>
#include <sys/mount.h>
#include <unistd.h>

namespace kc::device {

namespace {

// The result becomes `label` in listVolumes(): nullopt when the attributes cannot be read, which
// keeps the drive out of every match.
std::optional<std::string> volumeName(const char* mountPoint) {
    attrlist request{};
    request.bitmapcount = ATTR_BIT_MAP_COUNT;
    request.volattr = ATTR_VOL_INFO | ATTR_VOL_NAME;
    // getattrlist() packs the attributes directly behind the 4-byte length, so the struct must
    // have no padding of its own, or `name` would be read from the wrong place.
    struct {
        std::uint32_t length;
        attrreference_t name;
        char data[MAXPATHLEN * 3];
    } __attribute__((aligned(4), packed)) reply{};
    if (::getattrlist(mountPoint, &request, &reply, sizeof reply, 0) != 0) {
        return std::nullopt;
    }
    // The offset counts from the `name` reference itself, not from the start of the reply. The
    // length includes the closing NUL: a volume called DATA reports 5 and yields 4 characters. A
    // length of 0 yields an empty label, not nullopt.
    const char* name = reinterpret_cast<const char*>(&reply.name) + reply.name.attr_dataoffset;
    return std::string(name, reply.name.attr_length > 0 ? reply.name.attr_length - 1 : 0);
}

bool sameFileSystem(const fsid_t& a, const fsid_t& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Whether the file system `id` is mounted anywhere.
bool fileSystemMounted(const fsid_t& id) {
    struct statfs* mounts = nullptr;
    // The list belongs to the C library: it must not be freed, and a later call may overwrite it.
    // MNT_NOWAIT takes the figures the kernel already holds, so a file system that does not answer
    // cannot stall the check.
    const int count = ::getmntinfo(&mounts, MNT_NOWAIT);
    if (count <= 0) {
        return true; // nothing says it went
    }
    for (int i = 0; i < count; ++i) {
        if (sameFileSystem(mounts[i].f_fsid, id)) {
            return true;
        }
    }
    return false;
}

} // namespace

// The folder is opened first and the file system then read from that descriptor, so a mount that
// appears over the path afterwards cannot change which drive is held.
std::expected<std::unique_ptr<PinnedDrive>, CommandError>
SystemVolumeHost::pinDrive(const std::string& root) {
    auto folder = openDriveRoot(root);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    struct statfs held {};
    if (::fstatfs(folder->fd(), &held) != 0) {
        return std::unexpected(platform::lastSystemError());
    }
    struct statfs* mounts = nullptr;
    const int count = ::getmntinfo(&mounts, MNT_NOWAIT);
    for (int i = 0; i < count; ++i) {
        // The path alone is not enough: with two volumes mounted on one folder, the file system
        // must also be the one the descriptor reached. An ordinary folder matches no mount point
        // and falls through to the error.
        if (root == mounts[i].f_mntonname && sameFileSystem(mounts[i].f_fsid, held.f_fsid) &&
            std::string_view(mounts[i].f_mntfromname).starts_with("/dev/disk")) {
            // Copied by value because the closure below lives on in the pinned drive, after `held`
            // and the mount list are out of reach.
            const fsid_t id = held.f_fsid;
            PosixDriveSystem system{
                .mounted = [id] { return fileSystemMounted(id); },
                .ejectCalls =
                    [root](std::string_view) {
                        return std::expected<std::vector<ProgramCall>, CommandError>(
                            std::vector<ProgramCall>{{"diskutil", {"eject", root}}});
                    },
            };
            // The casts keep a minus sign out of the text: halves of 5 and -1 give "5:4294967295".
            model::DriveIdentity identity{.path = root,
                                          .volumeId = volumeIdentity(root),
                                          .device = std::to_string(static_cast<std::uint32_t>(id.val[0])) +
                                                    ":" +
                                                    std::to_string(static_cast<std::uint32_t>(id.val[1]))};
            return makePosixPinnedDrive(std::move(identity), std::move(*folder), std::move(system));
        }
    }
    return std::unexpected(coveredError(root));
}

std::optional<std::vector<MountedVolume>> SystemVolumeHost::listVolumes() {
    struct statfs* mounts = nullptr;
    const int count = ::getmntinfo(&mounts, MNT_NOWAIT);
    if (count <= 0) {
        return std::nullopt;
    }
    std::vector<MountedVolume> volumes;
    for (int i = 0; i < count; ++i) {
        // Leaves out mounts without a disk device as their source, such as devfs and network
        // shares.
        if (std::string_view(mounts[i].f_mntfromname).starts_with("/dev/disk")) {
            volumes.push_back(MountedVolume{mounts[i].f_mntonname, volumeName(mounts[i].f_mntonname)});
        }
    }
    return volumes;
}

std::optional<ProgramCall> SystemVolumeHost::volumeListingCall() {
    return std::nullopt;
}

std::expected<std::vector<ProgramCall>, CommandError> SystemVolumeHost::ejectCalls(const std::string& root,
                                                                                   std::string_view) {
    return std::vector<ProgramCall>{{"diskutil", {"eject", root}}};
}

std::vector<ProgramCall> SystemVolumeHost::revealCalls(const std::string& path) {
    // A path that starts with '-' would be read by open as an option.
    return {ProgramCall{"open", {"-R", path.starts_with('-') ? "./" + path : path}}};
}

std::expected<void, CommandError> SystemVolumeHost::flushToDevice(FileHandle file) {
    // fsync only reaches the drive's cache on macOS; F_FULLFSYNC asks the drive to flush it too.
    const int fd = static_cast<int>(file.value);
    // Some file systems refuse F_FULLFSYNC, so plain fsync is the fallback. An error is returned
    // when both fail, and its text is then that of fsync.
    if (::fcntl(fd, F_FULLFSYNC) != 0 && ::fsync(fd) != 0) {
        return std::unexpected(platform::lastSystemError());
    }
    return {};
}

// The flush must come first, as the read is meant to show what the device holds. Turning caching
// off is best effort: its result is dropped and the read goes ahead regardless.
std::expected<std::string, CommandError> readBackOpenFile(const platform::UniqueHandle& file,
                                                          std::size_t limit) {
    const int fd = file.fd();
    // Flush the drive's cache as well, then read past the system's cache.
    if (::fcntl(fd, F_FULLFSYNC) != 0 && ::fsync(fd) != 0) {
        return std::unexpected(platform::lastSystemError());
    }
    (void)::fcntl(fd, F_NOCACHE, 1);
    return platform::readUpTo(file, limit);
}

} // namespace kc::device
