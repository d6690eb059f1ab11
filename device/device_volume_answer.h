#pragma once

#include <nlohmann/json.hpp>

#include "device/device_volume.h"

namespace kc::backend {

// Bridge encoding of DeviceVolumeStatus: present, path, label, matchCount, ambiguous.
inline nlohmann::ordered_json toAnswer(const DeviceVolumeStatus& status) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["present"] = status.present;
    record["path"] = status.path ? nlohmann::ordered_json(*status.path) : nlohmann::ordered_json(nullptr);
    record["label"] = status.label ? nlohmann::ordered_json(*status.label) : nlohmann::ordered_json(nullptr);
    record["matchCount"] = status.matchCount;
    record["ambiguous"] = status.ambiguous;
    return record;
}

} // namespace kc::backend
