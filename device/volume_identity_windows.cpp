#include <cstdio>

#include <windows.h>

#include "device/volume_identity.h"

namespace kc::device {

std::optional<std::string> volumeIdentity(const std::filesystem::path& root) {
    wchar_t volume[MAX_PATH + 1] = {};
    if (!GetVolumePathNameW(root.c_str(), volume, MAX_PATH + 1)) {
        return std::nullopt;
    }
    DWORD serial = 0;
    if (!GetVolumeInformationW(volume, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0)) {
        return std::nullopt;
    }
    // Written as Windows shows it ("vol"), which for FAT is also what the volume's UUID is elsewhere.
    char text[16];
    std::snprintf(text, sizeof text, "%04X-%04X", static_cast<unsigned>(serial >> 16),
                  static_cast<unsigned>(serial & 0xFFFF));
    return std::string(text);
}

} // namespace kc::device
