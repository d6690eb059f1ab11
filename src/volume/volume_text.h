#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kc::backend::volume_text {

// Removes leading and trailing characters with the Unicode White_Space property. Works on bytes, so
// text that is not valid UTF-8 is trimmed as far as it can be and otherwise left as it is.
std::string_view trim_white_space(std::string_view text);

// Equal byte for byte once ASCII A-Z are folded to a-z; no other character is folded.
bool equal_ascii_case_insensitive(std::string_view a, std::string_view b);

// Decodes UTF-8, replacing each maximal invalid sequence by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// Whether the bytes are well-formed UTF-8.
bool is_valid_utf8(std::string_view bytes);

// UTF-16 to UTF-8, each unpaired surrogate replaced by U+FFFD.
std::string utf16_lossy(std::u16string_view units);

} // namespace kc::backend::volume_text
