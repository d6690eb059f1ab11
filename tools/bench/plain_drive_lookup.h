#pragma once

// The plain C way of finding a drive by its label, the reference of the mount-table benchmarks: one pass
// over /proc/self/mountinfo with fgets and sscanf, the udev link of the label where there is one, else a
// libblkid probe of each block device mounted whole. No caching, nothing else around it.
#include <cstdio>
#include <cstring>
#include <string>

#include <blkid/blkid.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace kc::bench {

// Fills `root` with the mount point of the one drive labelled `label`; answers how many there are.
inline int plainDriveLookup(const char* label, std::string& root) {
    const std::string link = std::string("/dev/disk/by-label/") + label;
    struct stat linked {};
    const bool haveLink = ::stat(link.c_str(), &linked) == 0 && S_ISBLK(linked.st_mode);
    FILE* table = std::fopen("/proc/self/mountinfo", "re");
    if (table == nullptr) {
        return 0;
    }
    int found = 0;
    dev_t last = 0;
    char line[8192];
    char mountRoot[4096];
    char point[4096];
    while (std::fgets(line, sizeof line, table) != nullptr) {
        unsigned major = 0;
        unsigned minor = 0;
        if (std::sscanf(line, "%*u %*u %u:%u %4095s %4095s", &major, &minor, mountRoot, point) != 4 ||
            std::strcmp(mountRoot, "/") != 0) {
            continue;
        }
        const char* dash = std::strstr(line, " - ");
        char type[256];
        char source[4096];
        if (dash == nullptr || std::sscanf(dash, " - %255s %4095s", type, source) != 2 ||
            std::strncmp(source, "/dev/", 5) != 0) {
            continue;
        }
        struct stat device {};
        if (::stat(source, &device) != 0 || !S_ISBLK(device.st_mode) ||
            device.st_rdev != ::makedev(major, minor) || device.st_rdev == last) {
            continue;
        }
        last = device.st_rdev;
        bool matches = false;
        if (haveLink) {
            matches = device.st_rdev == linked.st_rdev;
        } else if (blkid_probe probe = blkid_new_probe_from_filename(source)) {
            blkid_probe_enable_superblocks(probe, 1);
            blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_LABEL);
            const char* value = nullptr;
            matches = blkid_do_safeprobe(probe) == 0 &&
                      blkid_probe_lookup_value(probe, "LABEL", &value, nullptr) == 0 &&
                      strcasecmp(value, label) == 0;
            blkid_free_probe(probe);
        }
        if (matches) {
            ++found;
            root = point;
        }
    }
    std::fclose(table);
    return found;
}

} // namespace kc::bench
