#include "device/device_texts.h"
#include "device/mount_table_linux.h"
#include "device/pinned_drive_posix.h"
#include "device/volume_host.h"
#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/unique_handle.h"
#include "platform/utf8.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kc::device {

using platform::isValidUtf8;

namespace {

// stat follows links, so a udev link resolves to its device node. st_rdev is the number of the
// device the node stands for; st_dev would be that of the file system holding the node.
std::optional<dev_t> blockDeviceNumber(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISBLK(info.st_mode)) {
        return std::nullopt;
    }
    return info.st_rdev;
}

// The file system's UUID (a FAT volume's serial number), by the udev links or from the device itself;
// nullopt when neither tells it.
std::optional<std::string> fileSystemUuid(const std::string& source) {
    const auto device = blockDeviceNumber(source);
    // The qualifier is needed: it reaches the dev_t overload of the enclosing namespace, which
    // this function of the same name hides. The local variable does not interfere, as a name
    // before :: is never looked up as a variable.
    return device ? device::fileSystemUuid(*device) : std::nullopt;
}

// The drives' mounts: whole file systems of block devices.
std::vector<BlockDeviceMount> driveMounts() {
    const auto table = currentMountTable();
    if (!table) {
        return {};
    }
    return selectDriveMounts(table->blockDevices);
}

// The block device mounted with its whole file system at `mountPoint`.
std::optional<std::string> deviceAt(const std::string& mountPoint) {
    for (BlockDeviceMount& mount : driveMounts()) {
        if (mount.entry.mountPoint == mountPoint) {
            return std::move(mount.entry.source);
        }
    }
    return std::nullopt;
}

// Whether the file system with the device numbers `device` and the UUID `uuid` is mounted anywhere.
// Device numbers alone are no name for a drive: the next drive plugged in may be given the same ones.
bool fileSystemMounted(dev_t device, const std::optional<std::string>& uuid) {
    const auto table = currentMountTable();
    if (!table) {
        return true; // nothing says it went
    }
    bool mounted = false;
    forEachMountLine(table->text, [&](const MountLine& line) {
        mounted = mounted || (::makedev(line.major, line.minor) == device &&
                              (!uuid || fileSystemUuid(decodedEntry(line).source) == uuid));
    });
    return mounted;
}

std::string fileUri(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (char c : path.string()) {
        // char may be signed; without the cast a UTF-8 byte above 0x7F could be negative and index
        // outside the hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0F];
        }
    }
    return uri;
}

} // namespace

namespace {

bool isKernelMount(const BlockDeviceMount& mount) {
    return ::makedev(mount.entry.major, mount.entry.minor) == mount.device;
}

} // namespace

std::vector<BlockDeviceMount> selectDriveMounts(const std::vector<BlockDeviceMount>& mounts) {
    const auto isFuse = [](const MountEntry& entry) {
        return entry.type == "fuse" || entry.type.starts_with("fuse.") || entry.type == "fuseblk";
    };
    std::vector<BlockDeviceMount> drives;
    std::set<dev_t> kernelMounted;
    for (const BlockDeviceMount& mount : mounts) {
        if (mount.entry.root != "/") {
            continue;
        }
        const bool kernel = isKernelMount(mount);
        if (!kernel && !isFuse(mount.entry)) {
            continue; // a tmpfs or the like that merely names the device
        }
        if (kernel && !kernelMounted.insert(mount.device).second) {
            continue; // a second mount of the same file system is no further drive
        }
        drives.push_back(mount);
    }
    std::erase_if(drives, [&](const BlockDeviceMount& mount) {
        return !isKernelMount(mount) && kernelMounted.contains(mount.device);
    });
    return drives;
}

// "A\x20B" becomes "A B". An incomplete escape is copied unchanged, and since both digits are
// checked beforehand, the number conversion cannot throw.
std::string decodeUdevEscapes(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i + 3 < name.size() && name[i] == '\\' && name[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
            out += static_cast<char>(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16));
            i += 3;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::optional<std::vector<MountedVolume>> SystemVolumeHost::listVolumes() {
    const auto table = currentMountTable();
    if (!table) {
        return std::nullopt;
    }
    std::vector<MountedVolume> volumes;
    for (const BlockDeviceMount& mount : selectDriveMounts(table->blockDevices)) {
        if (isValidUtf8(mount.entry.mountPoint)) {
            volumes.push_back(MountedVolume{mount.entry.mountPoint, fileSystemLabel(mount.device)});
        }
    }
    return volumes;
}

// No listing program stands in for the mount table here, so an unreadable table ends in no
// matches.
std::optional<ProgramCall> SystemVolumeHost::volumeListingCall() {
    return std::nullopt;
}

std::optional<std::string> findOnSearchPath(std::string_view program) {
    // A name with a slash is a path, not something to search for, and is refused along with an
    // empty name.
    if (program.empty() || program.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    const char* variable = std::getenv("PATH");
    // The search posix_spawnp makes when PATH is unset.
    const std::string_view path = variable != nullptr ? variable : "/bin:/usr/bin";
    // The end of the text counts as the end of a folder. For "/usr/bin:/bin" the starts are 0 and
    // 9, and then 14, past the size of 13, which ends the loop.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find(':', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view folder = path.substr(start, end - start);
        // Must advance before the check for an empty folder, or its continue would repeat the same
        // position forever.
        start = end + 1;
        if (folder.empty()) {
            continue; // the current folder: never a place to take a system tool from
        }
        std::string candidate = std::string(folder) + "/" + std::string(program);
        struct stat info {};
        // The test for a regular file is needed as well, since a folder with search permission
        // also passes X_OK.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::expected<std::vector<ProgramCall>, CommandError>
linuxEjectCalls(const std::string& device, const std::string& mountPoint, std::string_view label,
                const std::function<std::optional<std::string>(std::string_view)>& find) {
    if (const auto udisksctl = find("udisksctl")) {
        std::vector<ProgramCall> calls{{*udisksctl, {"unmount", "--block-device", device}}};
        // A loop device has no drive to power off; unmounting is all there is.
        if (!device.starts_with("/dev/loop")) {
            calls.push_back({*udisksctl, {"power-off", "--block-device", device}});
        }
        return calls;
    }
    // Without udisks2, the system's own umount: works as root and for mounts the user may undo.
    if (const auto umount = find("umount")) {
        return std::vector<ProgramCall>{{*umount, {mountPoint}}};
    }
    return std::unexpected(errorOf(text::kEjectFailed, {label, text::kNoEjectTool}));
}

std::expected<std::vector<ProgramCall>, CommandError> SystemVolumeHost::ejectCalls(const std::string& root,
                                                                                   std::string_view label) {
    const std::optional<std::string> device = deviceAt(root);
    if (!device) {
        return std::unexpected(errorOf(text::kEjectFailed, {label, errorOf(text::kNoBlockDevice, {root})}));
    }
    return linuxEjectCalls(*device, root, label, findOnSearchPath);
}

std::vector<ProgramCall> SystemVolumeHost::revealCalls(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // If the current folder cannot be determined, the path is used as given.
    if (error) {
        absolute = path;
    }
    // Percent-encoded URIs carry no commas or quotes, so neither tool can read them as more than one item.
    return {
        ProgramCall{"dbus-send",
                    {"--session", "--print-reply", "--dest=org.freedesktop.FileManager1",
                     "--type=method_call", "/org/freedesktop/FileManager1",
                     "org.freedesktop.FileManager1.ShowItems", "array:string:" + fileUri(absolute),
                     "string:"}},
        ProgramCall{"xdg-open", {fileUri(absolute.parent_path())}},
    };
}

std::expected<std::unique_ptr<PinnedDrive>, CommandError>
SystemVolumeHost::pinDrive(const std::string& root) {
    auto folder = openDriveRoot(root);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    struct stat info {};
    if (::fstat(folder->fd(), &info) != 0) {
        return std::unexpected(platform::lastSystemError());
    }
    bool mountedHere = false;
    for (const BlockDeviceMount& mount : driveMounts()) {
        const MountEntry& entry = mount.entry;
        if (entry.mountPoint != root) {
            continue;
        }
        mountedHere = true;
        if (::makedev(entry.major, entry.minor) != info.st_dev) {
            continue;
        }
        // Named by the block device itself, also under FUSE, whose own numbers are made up for the mount.
        model::DriveIdentity identity{
            .path = root,
            .volumeId = device::fileSystemUuid(mount.device),
            .device = std::to_string(::major(mount.device)) + ":" + std::to_string(::minor(mount.device)),
        };
        PosixDriveSystem system{
            .mounted = [device = info.st_dev,
                        uuid = identity.volumeId] { return fileSystemMounted(device, uuid); },
            .ejectCalls =
                [source = entry.source, root](std::string_view label) {
                    return linuxEjectCalls(source, root, label, findOnSearchPath);
                },
        };
        return makePosixPinnedDrive(std::move(identity), std::move(*folder), std::move(system));
    }
    if (!mountedHere) {
        return std::unexpected(errorOf(text::kNoDriveAt, {root}));
    }
    return std::unexpected(coveredError(root));
}

// Works on a descriptor the caller opened and still owns afterwards; the order sync, drop, read is
// what makes the result reflect the device.
std::expected<std::string, CommandError> readBackOpenFile(const platform::UniqueHandle& file,
                                                          std::size_t limit) {
    const int fd = file.fd();
    // Only clean pages can be dropped: write back whatever is still held, then let the cache go so
    // that the read below comes from the medium.
    if (::fdatasync(fd) != 0) {
        return std::unexpected(platform::lastSystemError());
    }
    (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    // The length 0 in the advice means up to the end of the file, so the whole file is covered
    // even when the limit is smaller.
    return platform::readUpTo(file, limit);
}

// The handle's value is the file descriptor itself. fsync waits until the data and the file's
// metadata have been handed to the device, which closing the file would not do.
std::expected<void, CommandError> SystemVolumeHost::flushToDevice(FileHandle file) {
    if (::fsync(static_cast<int>(file.value)) != 0) {
        return std::unexpected(platform::lastSystemError());
    }
    return {};
}

} // namespace kc::device
