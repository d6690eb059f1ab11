#pragma once

#include <optional>
#include <string>

// Header-only, like device_identity.h, so that device access (also built for Windows without ICU) names
// the drives it holds with the same type as everything after it.
namespace kc::model {

// The drive that a hand-off found and held, as the system names it. The loggers of a box all mount at
// the same folder, so the path alone tells nothing after the write: the window's eject, the journal, the
// fleet's count and the command line's output all speak of the drive by this.
struct DriveIdentity {
    std::string path;                    // the drive's root as it was when the drive was found
    std::optional<std::string> volumeId; // the file system's UUID, for FAT its serial number ("1A2B-3C4D")
    std::optional<std::string> device;   // the block device's numbers where the system has them ("8:17")
    bool operator==(const DriveIdentity&) const = default;
};

// Whether `present` is the drive `written`: by the volume id where both have one (a logger plugged in
// again is still the logger that was written), else by the device numbers where both have them, else
// by the path alone.
inline bool isSameDrive(const DriveIdentity& written, const DriveIdentity& present) {
    if (written.volumeId && present.volumeId) {
        return *written.volumeId == *present.volumeId;
    }
    if (written.device && present.device) {
        return *written.device == *present.device && written.path == present.path;
    }
    return written.path == present.path;
}

// Whether two drives are known to be one logger: only a volume id that both have says so. Device numbers
// and paths are given again to the next logger plugged in.
inline bool isSameLogger(const DriveIdentity& a, const DriveIdentity& b) {
    return a.volumeId && b.volumeId && *a.volumeId == *b.volumeId;
}

} // namespace kc::model
