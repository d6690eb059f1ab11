#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/utf8.h"

namespace kc::device::volume_text {

// Removes leading and trailing characters with the Unicode White_Space property. Works on bytes, so
// text that is not valid UTF-8 is trimmed as far as it can be and otherwise left as it is.
std::string_view trimWhiteSpace(std::string_view text);

// Equal byte for byte once ASCII A-Z are folded to a-z; no other character is folded.
bool equalAsciiCaseInsensitive(std::string_view a, std::string_view b);

// UTF-8 checks and conversions are the platform's (platform/utf8.h).
using kc::platform::isValidUtf8;
using kc::platform::utf16Lossy;
using kc::platform::utf8Lossy;

} // namespace kc::device::volume_text
