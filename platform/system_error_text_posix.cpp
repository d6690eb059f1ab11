#include "platform/system_error_text.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace kc::platform {

namespace {

// Qt calls setlocale() at start-up; plain strerror() would then answer in the user's language.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

std::string systemErrorDescription(int code) {
    const locale_t locale = cLocale();
    if (locale == static_cast<locale_t>(nullptr)) {
        return "Unknown error " + std::to_string(code);
    }
    return strerror_l(code, locale);
}

int lastSystemErrorCode() {
    return errno;
}

bool isClosedPipe(int code) {
    return code == EPIPE;
}

} // namespace kc::platform
