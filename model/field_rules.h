#pragma once

// The rules between fields, shared by reading, writing, editing and validation; not part of the model's
// interface.

#include "model/config_model.h"

#include <optional>
#include <string_view>

namespace kc::model::detail {

// The settings on which the other fields depend. Format, Fusion and Schedule are compared upper-cased.
struct FieldConditions {
    bool fusionFormat; // Format is FUSION
    bool imuOnly;      // a FUSION track of IMU data only: continuous recording
    bool scheduled;    // scheduled power-on is on
};

FieldConditions conditionsOf(const ConfigModel& model);

// Schedule, upper-cased, is ON.
bool isScheduled(const ConfigModel& model);

// Schedule is ON while MotionDetectionMode, upper-cased, is not OFF: scheduled power-on's priority is broken.
bool breaksSchedulePriority(const ConfigModel& model);

// Why `key` does not apply under `conditions`; none when it does.
std::optional<std::string_view> disabledReason(const FieldConditions& conditions, ConfigKey key) noexcept;

} // namespace kc::model::detail
