#pragma once

#include <string>
#include <string_view>

namespace kc::platform {

// UTF-8 text as the UTF-16 that Windows' wide calls take. Invalid bytes become U+FFFD, as the system's
// conversion does without MB_ERR_INVALID_CHARS.
std::wstring wideFromUtf8(std::string_view text);

// What a wide call answered, as UTF-8, with every unpaired surrogate replaced by U+FFFD (Windows names
// may hold them).
std::string utf8FromWide(std::wstring_view text);

} // namespace kc::platform
