/*
 * Converts between UTF-8 and the UTF-16 of Windows' wide calls, through the system in one
 * direction and through utf16Lossy in the other.
 */
#include "platform/wide_text_windows.h"

#include <windows.h>

#include "platform/utf8.h"

namespace kc::platform {

std::wstring wideFromUtf8(std::string_view text) {
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered beforehand.
    if (text.empty()) {
        return {};
    }
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string utf8FromWide(std::wstring_view text) {
    return utf16Lossy(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

} // namespace kc::platform
