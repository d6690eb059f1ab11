#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/system_error_text.h"

namespace kc::platform {
namespace {

TEST(SystemErrorText, systemErrorText_appendsOsErrorCode) {
    EXPECT_EQ(systemErrorText(ENOENT), "No such file or directory (os error 2)");
    EXPECT_EQ(systemErrorText(std::error_code(EISDIR, std::generic_category())),
              "Is a directory (os error 21)");
}

// The first installed locale in which the C library describes errors in another language than English,
// or nullptr. The process is left in that locale.
const char* switchToTranslatedLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "es_ES.UTF-8",
                             "es_ES.utf8", "it_IT.UTF-8", "it_IT.utf8", "nl_NL.UTF-8", "pt_BR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr &&
            std::string_view(std::strerror(EACCES)) != "Permission denied") {
            return name;
        }
    }
    return nullptr;
}

TEST(SystemErrorText, systemErrorText_staysEnglishInATranslatedLocale) {
    // The interface sets the user's locale at start-up; messages must not follow it.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* translated = switchToTranslatedLocale();
    const std::string text = systemErrorText(EACCES);
    std::setlocale(LC_ALL, previous.c_str());
    if (translated == nullptr) {
        GTEST_SKIP() << "no installed locale (de_DE, fr_FR, es_ES, it_IT, nl_NL, pt_BR) translates the C "
                        "library's error texts, so English could not be told from the locale's own";
    }
    EXPECT_EQ(text, "Permission denied (os error 13)") << "in " << translated;
}

TEST(SystemErrorText, lastSystemErrorText_readsErrno) {
    errno = ENOTDIR;
    EXPECT_EQ(lastSystemErrorText(), "Not a directory (os error 20)");
}

} // namespace
} // namespace kc::platform
