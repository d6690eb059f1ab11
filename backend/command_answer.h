#pragma once

#include <expected>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/bridge.h"

namespace kc::backend {

// Encoding of command results. A record type gets a toAnswer() overload in its own header, in
// namespace kc::backend, so that answer() finds it.
inline nlohmann::ordered_json toAnswer(const std::string& text) {
    return text;
}

inline nlohmann::ordered_json toAnswer(std::string&& text) {
    return std::move(text);
}

template <typename T> nlohmann::ordered_json toAnswer(const std::vector<T>& items) {
    nlohmann::ordered_json::array_t list;
    list.reserve(items.size());
    for (const T& item : items) {
        list.push_back(toAnswer(item));
    }
    return nlohmann::ordered_json(std::move(list));
}

template <typename T> nlohmann::ordered_json toAnswer(std::vector<T>&& items) {
    nlohmann::ordered_json::array_t list;
    list.reserve(items.size());
    for (T& item : items) {
        list.push_back(toAnswer(std::move(item)));
    }
    return nlohmann::ordered_json(std::move(list));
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

// A result the command no longer needs gives its strings to the answer instead of copying them.
template <typename T> CommandResult answer(std::expected<T, CommandError>&& result) {
    if (!result) {
        return std::unexpected(std::move(result.error()));
    }
    if constexpr (std::is_void_v<T>) {
        return nlohmann::ordered_json(nullptr);
    } else {
        return toAnswer(std::move(*result));
    }
}

template <typename T> CommandResult answer(const T& value) {
    return toAnswer(value);
}

} // namespace kc::backend
