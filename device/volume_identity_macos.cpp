/*
 * Writes the file system id that statfs gives for a path as text.
 */
#include <cstdio>

#include <sys/mount.h>
#include <sys/param.h>

#include "device/volume_identity.h"

namespace kc::device {

std::optional<std::string> volumeIdentity(const std::filesystem::path& root) {
    struct statfs info {};
    // An id of two zeros counts as none; one zero half is still accepted.
    if (::statfs(root.c_str(), &info) != 0 || (info.f_fsid.val[0] == 0 && info.f_fsid.val[1] == 0)) {
        return std::nullopt;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%08X-%08X", static_cast<unsigned>(info.f_fsid.val[0]),
                  static_cast<unsigned>(info.f_fsid.val[1]));
    return std::string(text);
}

} // namespace kc::device
