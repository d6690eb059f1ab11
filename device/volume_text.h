#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/utf8.h"

namespace kc::backend::volume_text {

// Removes leading and trailing characters with the Unicode White_Space property. Works on bytes, so
// text that is not valid UTF-8 is trimmed as far as it can be and otherwise left as it is.
std::string_view trimWhiteSpace(std::string_view text);

// Equal byte for byte once ASCII A-Z are folded to a-z; no other character is folded.
bool equalAsciiCaseInsensitive(std::string_view a, std::string_view b);

// UTF-8 checks and conversions are the backend's own (backend/utf8.h).
using kc::backend::isValidUtf8;
using kc::backend::utf16Lossy;
using kc::backend::utf8Lossy;

} // namespace kc::backend::volume_text
