#pragma once

#include <optional>
#include <string>

#include <QString>

#include "device/device_volume.h"

namespace kc::ui {

// The device's answers as the device access defines, encodes and decodes them
// (device/device_volume_answer.h): one type each for the backend, the window and kalvorne-cli.
using device::DeviceState;
using device::DeviceVolumeStatus;

// A drive's root as the window shows and compares it: the empty text when there is none.
inline QString drivePath(const std::optional<std::string>& path) {
    return path ? QString::fromStdString(*path) : QString();
}

} // namespace kc::ui
