#pragma once

#include "model/device_module.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace kc::model::test {

// The default model with some values replaced.
inline ConfigModel modelWith(std::initializer_list<std::pair<ConfigKey, std::string>> changes) {
    ConfigModel model = getDefaultModel();
    for (const auto& [key, value] : changes) {
        model.set(key, value);
    }
    return model;
}

} // namespace kc::model::test
