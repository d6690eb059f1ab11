#pragma once

#include "model/config_model.h"

#include <string_view>

namespace kc::ui {

inline constexpr char kScheduleNotice[] =
    "Motion detection was turned off because scheduled power-on has priority (Schedule=ON).";

// The model after one user edit, and whether the schedule notice is due for it.
struct FieldChange {
    kc::model::ConfigModel model;
    bool scheduleNoticeDue = false;
};

// Sets key to value on a copy of current. Turning scheduled power-on on also fills an empty wake time and
// duration with the defaults and turns motion detection off, which the device would ignore anyway. An
// unknown key name leaves the model as it is.
FieldChange applyFieldChange(const kc::model::ConfigModel& current, std::string_view key,
                             std::string_view value);

} // namespace kc::ui
