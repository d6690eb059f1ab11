#pragma once

// The rules of plain text that need no Unicode library: Unicode's White_Space property and ASCII letter
// case. Every build has them (kc_model_core), the Windows cross build of device access too, which has no
// ICU; the model's trimming set and full case mapping are in device_module.h.

#include <algorithm>
#include <array>
#include <string_view>

namespace kc::model {

// Unicode's White_Space property: the 25 code points from tab to U+3000, U+0085 among them and U+FEFF
// not. The white space of drive labels and profile ids, which is not the model's trimming set (trimText).
inline constexpr std::array<char32_t, 25> kUnicodeWhiteSpace{
    0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
    0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
};

constexpr bool isUnicodeWhiteSpace(char32_t c) noexcept {
    return std::ranges::find(kUnicodeWhiteSpace, c) != kUnicodeWhiteSpace.end();
}

// The text without the White_Space code points at its ends. Works on bytes, so text that is not valid
// UTF-8 is trimmed as far as it can be and otherwise left as it is.
std::string_view trimUnicodeWhiteSpace(std::string_view text) noexcept;

constexpr char asciiLower(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char asciiUpper(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Equal byte for byte once ASCII A-Z are folded to a-z; no other character is folded.
bool equalAsciiCaseInsensitive(std::string_view a, std::string_view b) noexcept;

} // namespace kc::model
