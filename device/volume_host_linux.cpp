/*
 * Implements the drive services for Linux on top of the kernel's mount table. Entries of
 * /proc/self/mountinfo are parsed, reduced to whole file systems of block devices, and given
 * labels from the udev links or, failing those, from the device itself. Ejecting looks up the
 * device behind a mount point and builds calls for udisksctl or umount without running them.
 * Pinning opens the root folder first and then checks that descriptor against the table, so later
 * steps work on the folder that was checked. The table is read anew for each request, since mounts
 * can change at any moment.
 */
#include "device/mount_table_linux.h"
#include "device/pinned_drive_posix.h"
#include "device/volume_host.h"
#include "device/volume_text.h"
#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/unique_handle.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include <blkid/blkid.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kc::device {

using namespace volume_text;

namespace {

// Turns a backslash and three octal digits into one byte: "\040" is 0, 4, 0, so 4 << 3 = 32, a
// space. A backslash not followed by three octal digits is copied as it stands.
std::string decodeOctalEscapes(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string_view::npos) {
                out += static_cast<char>(((digits[0] - '0') << 6) | ((digits[1] - '0') << 3) |
                                         (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// stat follows links, so a udev link resolves to its device node. st_rdev is the number of the
// device the node stands for; st_dev would be that of the file system holding the node.
std::optional<dev_t> blockDeviceNumber(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISBLK(info.st_mode)) {
        return std::nullopt;
    }
    return info.st_rdev;
}

// Labels from the udev links; empty without udev (containers, minimal systems).
std::map<dev_t, std::string> udevLabels() {
    std::map<dev_t, std::string> labels;
    std::error_code error;
    // With the error argument a missing folder gives an empty iteration instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/disk/by-label", error)) {
        if (const auto device = blockDeviceNumber(entry.path().string())) {
            // emplace keeps the first label found should several links lead to the same device.
            labels.emplace(*device, decodeUdevEscapes(entry.path().filename().string()));
        }
    }
    return labels;
}

// Reads the label from the device itself; the blkid cache is not used because it can be stale.
std::optional<std::string> probeLabel(const std::string& device) {
    blkid_probe probe = blkid_new_probe_from_filename(device.c_str());
    if (probe == nullptr) {
        return std::nullopt; // typically no permission to read the device
    }
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_LABEL);
    std::optional<std::string> label;
    // 0 means a signature was found and 1 that there is none. Negative results, an error or
    // conflicting signatures, leave the label nullopt, that is, unknown.
    const int found = blkid_do_safeprobe(probe);
    if (found == 0) {
        const char* value = nullptr;
        std::size_t length = 0;
        // A file system without a label gives an empty string, not nullopt: the label was read and
        // is blank.
        label = blkid_probe_lookup_value(probe, "LABEL", &value, &length) == 0 && value != nullptr
                    ? std::string(value)
                    : std::string();
    } else if (found == 1) {
        label = std::string(); // readable, but no file system signature
    }
    // The value belongs to the probe, so it has to be copied into the string before the probe is
    // freed.
    blkid_free_probe(probe);
    return label;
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

std::optional<std::string> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Copies until the end of the stream without asking for a size, because files under /proc
    // report a size of 0.
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The drives' mounts: whole file systems of block devices.
std::vector<MountEntry> driveMounts() {
    // An unreadable table gives an empty list here, so callers see no drive; listVolumes reports
    // that case as nullopt instead.
    const auto text = readFile("/proc/self/mountinfo");
    if (!text) {
        return {};
    }
    std::vector<MountEntry> drives;
    for (MountEntry& entry : parseMountInfo(*text)) {
        // These text checks come first and spare a stat for the many entries, such as proc or
        // tmpfs, that have no device path as their source.
        if (entry.root != "/" || !entry.source.starts_with("/dev/")) {
            continue;
        }
        const auto device = blockDeviceNumber(entry.source);
        if (device && isWholeDriveMount(entry, *device)) {
            drives.push_back(std::move(entry));
        }
    }
    return drives;
}

// The block device mounted with its whole file system at `mountPoint`.
std::optional<std::string> deviceAt(const std::string& mountPoint) {
    for (MountEntry& entry : driveMounts()) {
        if (entry.mountPoint == mountPoint) {
            return std::move(entry.source);
        }
    }
    return std::nullopt;
}

// Whether the file system with the device numbers `device` and the UUID `uuid` is mounted anywhere.
// Device numbers alone are no name for a drive: the next drive plugged in may be given the same ones.
bool fileSystemMounted(dev_t device, const std::optional<std::string>& uuid) {
    // Unlike driveMounts, this accepts a mount of any sub-folder: a bind mount also keeps the file
    // system in use.
    const auto text = readFile("/proc/self/mountinfo");
    if (!text) {
        return true; // nothing says it went
    }
    for (const MountEntry& entry : parseMountInfo(*text)) {
        // With a known UUID the entry's source must still show the same one. If 8:17 now belongs
        // to another stick, its UUID differs and the old drive counts as gone. Without a UUID the
        // numbers alone decide.
        if (::makedev(entry.major, entry.minor) == device &&
            (!uuid || fileSystemUuid(entry.source) == uuid)) {
            return true;
        }
    }
    return false;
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

// Keeps the table's order and skips a line that does not have the expected shape. In "36 35 8:17 /
// /media/A rw shared:1 - vfat /dev/sdb1 rw" the dash is part 7, so the type is part 8 and the
// source part 9.
std::vector<MountEntry> parseMountInfo(std::string_view text) {
    std::vector<MountEntry> entries;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        // Splitting at white space works because the kernel writes blanks inside a field as
        // escapes.
        std::vector<std::string> parts{std::istream_iterator<std::string>(fields), {}};
        // id parent major:minor root mount-point options [optional...] - fstype source super-options
        std::size_t separator = 6;
        // The number of optional fields varies and may be zero, so the dash has to be searched for
        // from part 6 on.
        while (separator < parts.size() && parts[separator] != "-") {
            ++separator;
        }
        // Also catches a line without a dash: the separator then equals the number of parts, and
        // no type or source follows.
        if (parts.size() < 6 || separator + 2 >= parts.size()) {
            continue;
        }
        MountEntry entry;
        if (std::sscanf(parts[2].c_str(), "%u:%u", &entry.major, &entry.minor) != 2) {
            continue;
        }
        // Decoding has to wait until the line is split; a decoded blank in a folder name would
        // otherwise break the field in two.
        entry.root = decodeOctalEscapes(parts[3]);
        entry.mountPoint = decodeOctalEscapes(parts[4]);
        entry.type = decodeOctalEscapes(parts[separator + 1]);
        entry.source = decodeOctalEscapes(parts[separator + 2]);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The source is not examined here, so callers check first that it is a block device. The dot in
// "fuse." keeps the control file system "fusectl" from passing as a FUSE drive.
bool isWholeDriveMount(const MountEntry& entry, std::uint64_t deviceNumber) {
    return entry.root == "/" &&
           (::makedev(entry.major, entry.minor) == deviceNumber || entry.type == "fuse" ||
            entry.type.starts_with("fuse.") || entry.type == "fuseblk");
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
    const auto text = readFile("/proc/self/mountinfo");
    if (!text) {
        return std::nullopt;
    }
    const std::map<dev_t, std::string> labels = udevLabels();
    // Device numbers already listed; the first qualifying mount of a device supplies its root.
    std::set<dev_t> seen;
    std::vector<MountedVolume> volumes;
    for (MountEntry& entry : parseMountInfo(*text)) {
        // Only whole file systems of block devices are drives; bind mounts of a sub-folder and
        // second mounts of the same device are not further drives.
        if (entry.root != "/" || !entry.source.starts_with("/dev/") || !isValidUtf8(entry.mountPoint)) {
            continue;
        }
        const auto device = blockDeviceNumber(entry.source);
        // The insertion stands last on purpose: a number is recorded only once its entry has
        // passed the other tests, so a rejected entry cannot hide a later valid mount of the same
        // device.
        if (!device || !isWholeDriveMount(entry, *device) || !seen.insert(*device).second) {
            continue;
        }
        const auto udev = labels.find(*device);
        // The udev label is preferred because reading it needs no access to the raw device; the
        // probe runs only for a device without a link. Moving the mount point leaves the entry's
        // source intact for that probe.
        volumes.push_back(MountedVolume{std::move(entry.mountPoint),
                                        udev != labels.end() ? udev->second : probeLabel(entry.source)});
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
    // The unmount has to come first, as the drive cannot be powered off while its file system is
    // in use. "/dev/sdb1" gives two calls, "/dev/loop0" just the unmount.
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
    return std::unexpected(CommandError{"Could not eject " + std::string(label) +
                                        " automatically (neither udisksctl of udisks2 nor umount is "
                                        "installed). Use Safely Remove Hardware in the system tray, then "
                                        "unplug the device."});
}

std::expected<std::vector<ProgramCall>, CommandError> SystemVolumeHost::ejectCalls(const std::string& root,
                                                                                   std::string_view label) {
    // Looks the device up at the time of the call, so a drive that has already gone gives the
    // error below rather than calls for a stale device.
    const std::optional<std::string> device = deviceAt(root);
    if (!device) {
        return std::unexpected(CommandError{"Could not eject " + std::string(label) +
                                            " automatically (no block device is mounted at " + root +
                                            "). Use Safely Remove Hardware in the system tray, then unplug "
                                            "the device."});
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

// Opens the folder before reading the table, so the comparison below concerns the very folder that
// the drive will hold, even if something is mounted over it afterwards.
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
    // Tells the two failures apart: no drive at this root, or a drive whose folder shows another
    // file system.
    bool mountedHere = false;
    for (MountEntry& entry : driveMounts()) {
        if (entry.mountPoint != root) {
            continue;
        }
        mountedHere = true;
        // The opened folder must lie on this entry's file system. If another one covers it, st_dev
        // is that one's number and the entry is passed over. This works for FUSE too, as both
        // sides are the mount's own numbers.
        if (::makedev(entry.major, entry.minor) != info.st_dev) {
            continue;
        }
        const dev_t device = info.st_dev;
        // The callbacks outlive the entry, so they hold copies. The UUID is read now, while the
        // drive is known to be there, and later serves as the reference for mounted().
        PosixDriveSystem system{
            .mounted = [device,
                        uuid = fileSystemUuid(entry.source)] { return fileSystemMounted(device, uuid); },
            .ejectCalls =
                [source = entry.source, root](std::string_view label) {
                    return linuxEjectCalls(source, root, label, findOnSearchPath);
                },
        };
        // Ownership of the descriptor passes to the pinned drive. The identity is built from the
        // device numbers, for example "8-17" for 8:17.
        return makePosixPinnedDrive(root,
                                    std::to_string(::major(device)) + "-" + std::to_string(::minor(device)),
                                    std::move(*folder), std::move(system));
    }
    if (!mountedHere) {
        return std::unexpected(CommandError{"No drive is mounted at " + root + " any more."});
    }
    return std::unexpected(CommandError{coveredText(root)});
}

std::expected<std::string, CommandError> SystemVolumeHost::readBackFromDevice(const std::string& path,
                                                                              std::size_t limit) {
    // O_NONBLOCK keeps the open from waiting for a writer if the name is a pipe, O_NOFOLLOW
    // refuses a link as the last part of the path, and O_CLOEXEC keeps the descriptor out of
    // programs started meanwhile.
    const platform::UniqueHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid()) {
        return std::unexpected(platform::lastSystemError());
    }
    return readBackOpenFile(file, limit);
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
