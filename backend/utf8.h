#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kc::backend {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// The text with every invalid sequence replaced by U+FFFD (one per maximal invalid subpart).
std::string utf8_lossy(std::string_view bytes);

// UTF-16 as UTF-8 text, with every unpaired surrogate replaced by U+FFFD (Windows names may hold them).
std::string utf16_lossy(std::u16string_view units);

// Length of the valid UTF-8 sequence starting at bytes[0], or 0 if none starts there. Stores its code
// point in *code_point.
std::size_t decode_utf8(std::string_view bytes, char32_t* code_point);

} // namespace kc::backend
