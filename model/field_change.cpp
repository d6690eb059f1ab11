#include "model/device_module.h"
#include "model/field_rules.h"

namespace kc::model {

FieldChange applyFieldChange(const ConfigModel& current, ConfigKey key, std::string_view value) {
    FieldChange change{current, false};
    change.model.set(key, std::string(value));
    if (key == ConfigKey::Schedule && detail::isScheduled(change.model)) {
        // A schedule needs a wake time and a duration; a value of white space only is the user's and stays.
        const ConfigModel defaults = getDefaultModel();
        for (const ConfigKey time : {ConfigKey::Wake, ConfigKey::Duration}) {
            if (current.get(time).empty()) {
                change.model.set(time, defaults.get(time));
            }
        }
        change.motionDetectionTurnedOff = enforceSchedulePriority(change.model);
    }
    return change;
}

} // namespace kc::model
