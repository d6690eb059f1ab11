#include "cli/user_language.h"

#include <windows.h>

namespace kc::cli {

std::vector<std::string> userLanguageNames() {
    // The language of the user's interface, as Windows' settings name it ("de-DE").
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) {
        return {};
    }
    std::string ascii;
    for (const wchar_t* c = name; *c != L'\0'; ++c) {
        ascii += *c < 0x80 ? static_cast<char>(*c) : '?';
    }
    return {ascii};
}

} // namespace kc::cli
