// The mount table of this process, read whole and parsed in place, and what the system tells of the file
// systems on its block devices. A reading is kept until the kernel reports a change of the table: it
// marks /proc/self/mountinfo with POLLPRI and POLLERR whenever a mount or an unmount changes it, and a
// poll that reports the change also takes note of it. The labels and UUIDs looked up meanwhile are kept
// with the reading for a few seconds, so that one hand-off probes each block device once, while a label
// changed on a drive that stays mounted still shows soon.
#include "device/mount_table_linux.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include <blkid/blkid.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kc::device {

namespace {

std::string decodeOctalEscapes(std::string_view field) {
    if (field.find('\\') == std::string_view::npos) {
        return std::string(field);
    }
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string_view::npos) {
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

// The next field of `line` separated by blanks; empty at the end.
std::string_view nextField(std::string_view& line) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    const std::size_t end = line.find(' ', start);
    const std::string_view field = line.substr(start, end - start);
    line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
    return field;
}

bool parseNumber(std::string_view text, unsigned& value) {
    if (text.empty() || text.size() > 9) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return true;
}

std::optional<dev_t> blockDeviceNumber(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISBLK(info.st_mode)) {
        return std::nullopt;
    }
    return info.st_rdev;
}

// The udev link in `folder` (/dev/disk/by-label, by-uuid) that names `device`, decoded; nullopt
// without one (or without udev: containers, minimal systems).
std::optional<std::string> udevName(const char* folder, dev_t device) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        struct stat link {};
        if (::stat(entry.path().c_str(), &link) == 0 && S_ISBLK(link.st_mode) && link.st_rdev == device) {
            return decodeUdevEscapes(entry.path().filename().string());
        }
    }
    return std::nullopt;
}

// What the system tells of the file system on one block device.
struct DeviceNames {
    std::chrono::steady_clock::time_point since;
    bool labelKnown = false;
    std::string label; // empty: no label, or no file system signature
    bool uuidKnown = false;
    std::optional<std::string> uuid;
};

// One libblkid probe of the device itself for both its label and its UUID; the blkid cache is not used
// because it can be stale. Leaves `names` as it is when the device cannot be read (typically no
// permission).
void probe(const std::string& path, DeviceNames& names) {
    blkid_probe probe = blkid_new_probe_from_filename(path.c_str());
    if (probe == nullptr) {
        return;
    }
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID);
    const int found = blkid_do_safeprobe(probe);
    if (found == 0 || found == 1) { // 1: readable, but no file system signature
        const auto value = [&](const char* key) -> std::optional<std::string> {
            const char* text = nullptr;
            std::size_t length = 0;
            if (found == 0 && blkid_probe_lookup_value(probe, key, &text, &length) == 0 && text != nullptr &&
                *text != '\0') {
                return std::string(text);
            }
            return std::nullopt;
        };
        if (!names.labelKnown) {
            names.label = value("LABEL").value_or(std::string());
            names.labelKnown = true;
        }
        if (!names.uuidKnown) {
            names.uuid = value("UUID");
            names.uuidKnown = true;
        }
    }
    blkid_free_probe(probe);
}

class MountTableCache {
public:
    MountTableCache() : fd_(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {}
    MountTableCache(const MountTableCache&) = delete;
    MountTableCache& operator=(const MountTableCache&) = delete;
    ~MountTableCache() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    std::shared_ptr<const MountTable> table() {
        const std::lock_guard lock(mutex_);
        return refreshed();
    }

    std::optional<std::string> label(dev_t device) {
        const std::lock_guard lock(mutex_);
        refreshed();
        DeviceNames& names = namesOf(device);
        if (!names.labelKnown) {
            if (auto linked = udevName("/dev/disk/by-label", device)) {
                names.label = std::move(*linked);
                names.labelKnown = true;
            } else {
                probeDevice(device, names);
            }
        }
        return names.labelKnown ? std::optional(names.label) : std::nullopt;
    }

    std::optional<std::string> uuid(dev_t device) {
        const std::lock_guard lock(mutex_);
        refreshed();
        DeviceNames& names = namesOf(device);
        if (!names.uuidKnown) {
            // The udev links name every file system's UUID without reading the device, for any user.
            if (auto linked = udevName("/dev/disk/by-uuid", device)) {
                names.uuid = std::move(*linked);
                names.uuidKnown = true;
            } else {
                probeDevice(device, names);
            }
        }
        return names.uuid;
    }

private:
    // How long what was found of a device is kept while the mount table stays the same: longer than one
    // hand-off takes as a rule, short beside the window's watch for the drive.
    static constexpr std::chrono::seconds kNamesKept{5};

    DeviceNames& namesOf(dev_t device) {
        const auto now = std::chrono::steady_clock::now();
        const auto [found, added] = names_.try_emplace(device);
        if (added || now - found->second.since >= kNamesKept) {
            found->second = DeviceNames{};
            found->second.since = now;
        }
        return found->second;
    }

    // Probes the device by the source under which the table mounts it, else by the name the system gives
    // its numbers.
    void probeDevice(dev_t device, DeviceNames& names) {
        if (table_) {
            for (const BlockDeviceMount& mount : table_->blockDevices) {
                if (mount.device == device) {
                    probe(mount.entry.source, names);
                    return;
                }
            }
        }
        char* name = blkid_devno_to_devname(device);
        if (name != nullptr) {
            const std::string path(name);
            std::free(name);
            probe(path, names);
        }
    }

    // The reading to answer from: the last one while the kernel reports no change since, else a new one.
    std::shared_ptr<const MountTable> refreshed() {
        if (table_ && fd_ >= 0) {
            pollfd watched{.fd = fd_, .events = POLLPRI, .revents = 0};
            if (::poll(&watched, 1, 0) == 0) {
                return table_;
            }
        }
        // Noted before the reading, so that a change during it brings another one.
        names_.clear();
        table_.reset();
        auto text = fd_ >= 0 ? readFrom(fd_) : readMountTableText();
        if (text) {
            table_ = std::make_shared<const MountTable>(MountTable::from(std::move(*text)));
        }
        return table_;
    }

    static std::optional<std::string> readFrom(int fd) {
        if (::lseek(fd, 0, SEEK_SET) != 0) {
            return std::nullopt;
        }
        return readAllFrom(fd);
    }

    std::mutex mutex_;
    int fd_;
    std::shared_ptr<const MountTable> table_;
    std::map<dev_t, DeviceNames> names_;
};

MountTableCache& cache() {
    static MountTableCache instance;
    return instance;
}

} // namespace

void forEachMountLine(std::string_view text, const std::function<void(const MountLine&)>& visit) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view rest = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // id parent major:minor root mount-point options [optional...] - fstype source super-options
        MountLine line;
        nextField(rest); // id
        nextField(rest); // parent
        const std::string_view numbers = nextField(rest);
        line.root = nextField(rest);
        line.mountPoint = nextField(rest);
        if (line.mountPoint.empty() || nextField(rest).empty()) { // options
            continue;
        }
        const std::size_t colon = numbers.find(':');
        if (colon == std::string_view::npos || !parseNumber(numbers.substr(0, colon), line.major) ||
            !parseNumber(numbers.substr(colon + 1), line.minor)) {
            continue;
        }
        std::string_view field = nextField(rest);
        while (!field.empty() && field != "-") {
            field = nextField(rest);
        }
        line.type = nextField(rest);
        line.source = nextField(rest);
        if (field.empty() || line.source.empty()) {
            continue;
        }
        visit(line);
    }
}

MountEntry decodedEntry(const MountLine& line) {
    return MountEntry{.major = line.major,
                      .minor = line.minor,
                      .root = decodeOctalEscapes(line.root),
                      .mountPoint = decodeOctalEscapes(line.mountPoint),
                      .source = decodeOctalEscapes(line.source),
                      .type = decodeOctalEscapes(line.type)};
}

std::vector<MountEntry> parseMountInfo(std::string_view text) {
    std::vector<MountEntry> entries;
    forEachMountLine(text, [&](const MountLine& line) { entries.push_back(decodedEntry(line)); });
    return entries;
}

MountTable MountTable::from(std::string text) {
    MountTable table;
    table.text = std::move(text);
    // Only whole file systems of block devices can be drives; a root other than "/" is a bind mount of a
    // sub-folder, and a source outside /dev no block device (both have no escapes to decode).
    forEachMountLine(table.text, [&](const MountLine& line) {
        if (line.root != "/" || !line.source.starts_with("/dev/")) {
            return;
        }
        MountEntry entry = decodedEntry(line);
        if (const auto device = blockDeviceNumber(entry.source)) {
            table.blockDevices.push_back(BlockDeviceMount{std::move(entry), *device});
        }
    });
    return table;
}

std::optional<std::string> readAllFrom(int fd) {
    std::string text;
    std::size_t size = 0;
    for (;;) {
        if (text.size() - size < 64 * 1024) {
            text.resize(size + 256 * 1024);
        }
        const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (n == 0) {
            text.resize(size);
            return text;
        }
        size += static_cast<std::size_t>(n);
    }
}

std::optional<std::string> readMountTableText() {
    const int fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    auto text = readAllFrom(fd);
    ::close(fd);
    return text;
}

std::shared_ptr<const MountTable> currentMountTable() {
    return cache().table();
}

std::optional<std::string> fileSystemLabel(dev_t device) {
    return cache().label(device);
}

std::optional<std::string> fileSystemUuid(dev_t device) {
    return cache().uuid(device);
}

} // namespace kc::device
