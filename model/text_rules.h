#pragma once

// Helpers shared by the model's sources; not part of the model's interface.

#include <algorithm>
#include <span>
#include <string_view>

namespace kc::model::detail {

// The model's trimming set, as a view into the given text.
std::string_view trimView(std::string_view text) noexcept;

// Exact comparison: same characters, same letter case.
inline bool isMember(std::string_view value, std::span<const std::string_view> set) noexcept {
    return std::ranges::find(set, value) != set.end();
}

inline bool isAsciiDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

} // namespace kc::model::detail
