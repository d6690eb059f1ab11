/*
 * Compares two models key by key as exact strings, so values differing only in letter case count
 * as different.
 */
#include "model/config_diff.h"

namespace kc::model {

std::vector<SettingDifference> settingDifferences(const ConfigModel& left, const ConfigModel& right) {
    std::vector<SettingDifference> differences;
    for (const ConfigKey key : kAllConfigKeys) {
        if (left.get(key) != right.get(key)) {
            differences.push_back({key, left.get(key), right.get(key)});
        }
    }
    return differences;
}

} // namespace kc::model
