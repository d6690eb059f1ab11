#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kc::platform {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// The text with every invalid sequence replaced by U+FFFD (one per maximal invalid subpart).
std::string utf8Lossy(std::string_view bytes);

// UTF-16 as UTF-8 text, with every unpaired surrogate replaced by U+FFFD (Windows names may hold them).
std::string utf16Lossy(std::u16string_view units);

// Length of the valid UTF-8 sequence starting at bytes[0], or 0 if none starts there. Stores its code
// point in *codePoint.
std::size_t decodeUtf8(std::string_view bytes, char32_t* codePoint);

// The text as at most `maxCodePoints` code points: whole when it has no more, otherwise its start with
// "…" (U+2026) as the last of them. A text that is not valid UTF-8 is counted byte by byte where it is not.
std::string shortenedUtf8(std::string_view text, std::size_t maxCodePoints);

} // namespace kc::platform
