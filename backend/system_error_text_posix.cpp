#include "backend/system_error_text.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace kc::backend {

namespace {

// Qt calls setlocale() at start-up; plain strerror() would then answer in the user's language.
locale_t c_locale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

std::string system_error_description(int code) {
    const locale_t locale = c_locale();
    if (locale == static_cast<locale_t>(nullptr)) {
        return "Unknown error " + std::to_string(code);
    }
    return strerror_l(code, locale);
}

int last_system_error_code() {
    return errno;
}

} // namespace kc::backend
