#pragma once

#include <string>
#include <vector>

#include "model/config_model.h"

namespace kc::model {

// One setting in which two configurations differ, with both values as reading stored them.
struct SettingDifference {
    ConfigKey key;
    std::string left;
    std::string right;
    bool operator==(const SettingDifference&) const = default;
};

// The settings in which `left` and `right` differ, in the order of the form.
std::vector<SettingDifference> settingDifferences(const ConfigModel& left, const ConfigModel& right);

} // namespace kc::model
