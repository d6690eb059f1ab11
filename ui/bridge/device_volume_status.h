#pragma once

#include <cstdint>

#include <QString>

namespace kc::ui {

// The answer of find_device_volume. The default value is the empty status: no device connected.
// A JSON null path or label reads as an empty text.
struct DeviceVolumeStatus {
    bool present = false;
    QString path;
    QString label;
    std::uint32_t matchCount = 0;
    bool ambiguous = false;

    // Exactly one matching drive: the device can be revealed and written to.
    bool ready() const { return present && !ambiguous; }

    bool operator==(const DeviceVolumeStatus&) const = default;
};

} // namespace kc::ui
