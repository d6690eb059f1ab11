#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "model/drive_results.h"

// The members of an answer as its decoder reads them: nullopt when one is missing or of another type.
namespace kc::backend::answer_member {

inline std::optional<std::string> text(const nlohmann::json& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end() || !member->is_string()) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

// A member that may be null: absent or null is none (the outer optional set), a string its text.
inline std::optional<std::optional<std::string>> nullableText(const nlohmann::json& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end() || member->is_null()) {
        return std::optional<std::string>();
    }
    if (!member->is_string()) {
        return std::nullopt;
    }
    return std::optional<std::string>(member->get<std::string>());
}

// A result in its word; a word that names none is no result either.
template <typename Result> std::optional<Result> result(const nlohmann::json& object, const char* key) {
    const auto word = text(object, key);
    return word ? model::resultOfWord<Result>(*word) : std::nullopt;
}

inline std::optional<std::size_t> count(const nlohmann::json& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end() || !member->is_number_unsigned()) {
        return std::nullopt;
    }
    return member->get<std::size_t>();
}

} // namespace kc::backend::answer_member
