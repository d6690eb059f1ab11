#pragma once

// Helpers shared by the model's sources; not part of the model's interface.

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace kc::model::detail {

// The model's trimming set, as a view into the given text.
std::string_view trimView(std::string_view text) noexcept;

// toLower's full case mapping, appended to `out`.
void appendLower(std::string_view text, std::string& out);

// Exact comparison: same characters, same letter case.
inline bool isMember(std::string_view value, std::span<const std::string_view> set) noexcept {
    return std::ranges::find(set, value) != set.end();
}

inline bool isAscii(std::string_view bytes) noexcept {
    unsigned char seen = 0;
    for (const char c : bytes) {
        seen |= static_cast<unsigned char>(c);
    }
    return seen < 0x80;
}

inline bool isAsciiDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

} // namespace kc::model::detail
