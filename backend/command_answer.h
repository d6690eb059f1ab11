#pragma once

#include <expected>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/bridge.h"

namespace kc::backend {

// Encoding of command results. A record type gets a toAnswer() overload in its own header, in
// namespace kc::backend, so that answer() finds it.
inline nlohmann::ordered_json toAnswer(const std::string& text) {
    return text;
}

template <typename T> nlohmann::ordered_json toAnswer(const std::vector<T>& items) {
    auto list = nlohmann::ordered_json::array();
    for (const T& item : items) {
        list.push_back(toAnswer(item));
    }
    return list;
}

template <typename T> CommandResult answer(const std::expected<T, CommandError>& result) {
    if (!result) {
        return std::unexpected(result.error());
    }
    if constexpr (std::is_void_v<T>) {
        return nlohmann::ordered_json(nullptr);
    } else {
        return toAnswer(*result);
    }
}

template <typename T> CommandResult answer(const T& value) {
    return toAnswer(value);
}

} // namespace kc::backend
