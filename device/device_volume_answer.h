#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "device/device_volume.h"

namespace kc::device {

// The decoders of the answers below, for the programs that read them (the window, kalvorne-cli): nullopt
// for a value of any other shape. A member that may be null may also be absent.
std::optional<DeviceVolumeStatus> volumeStatusFromAnswer(const nlohmann::json& value);
std::optional<DeviceState> deviceStateFromAnswer(const nlohmann::json& value);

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

// Bridge encoding of DeviceState: present, path, configPending, configText, infoText, infoModifiedAt;
// the time as decimal digits of whole seconds, like a profile's updatedAt.
inline nlohmann::ordered_json toAnswer(const DeviceState& state) {
    const auto text = [](const std::optional<std::string>& value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    };
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["present"] = state.present;
    record["path"] = text(state.path);
    record["configPending"] = state.configPending;
    record["configText"] = text(state.configText);
    record["infoText"] = text(state.infoText);
    record["infoModifiedAt"] =
        text(state.infoModifiedAt ? std::optional(std::to_string(*state.infoModifiedAt)) : std::nullopt);
    return record;
}

} // namespace kc::device
