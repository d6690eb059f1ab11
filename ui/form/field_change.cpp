/*
 * Applies one edit, given as key and value text, to a copy of a configuration; an unknown key
 * returns the copy unchanged. Turning the schedule on also fills an empty wake time or duration
 * and turns motion detection off.
 */
#include "ui/form/field_change.h"

#include "model/device_module.h"

namespace kc::ui {

using kc::model::ConfigKey;

FieldChange applyFieldChange(const kc::model::ConfigModel& current, std::string_view key,
                             std::string_view value) {
    FieldChange change{current, false};
    const auto configKey = kc::model::keyFromName(key);
    if (!configKey)
        return change;

    const bool turnsScheduleOn = *configKey == ConfigKey::Schedule && kc::model::toUpper(value) == "ON";
    // Any value but "OFF", in whatever case, counts as on, even an empty one.
    const bool motionOn = kc::model::toUpper(current.get(ConfigKey::MotionDetectionMode)) != "OFF";
    change.scheduleNoticeDue = turnsScheduleOn && motionOn;

    change.model.set(*configKey, std::string(value));
    if (turnsScheduleOn) {
        if (current.get(ConfigKey::Wake).empty())
            change.model.set(ConfigKey::Wake, "08:00");
        if (current.get(ConfigKey::Duration).empty())
            change.model.set(ConfigKey::Duration, "01:00");
        if (motionOn)
            change.model.set(ConfigKey::MotionDetectionMode, "OFF");
    }
    return change;
}

} // namespace kc::ui
