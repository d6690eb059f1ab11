#pragma once

#include <ostream>

#include "device/device_volume.h"

namespace kc::device {

// Readable DeviceVolumeStatus in GoogleTest failure messages.
inline void PrintTo(const DeviceVolumeStatus& status, std::ostream* out) {
    *out << "{present " << status.present << ", path " << status.path.value_or("null") << ", label "
         << status.label.value_or("null") << ", matchCount " << status.matchCount << ", ambiguous "
         << status.ambiguous << "}";
}

} // namespace kc::device
