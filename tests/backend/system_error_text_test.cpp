/*
 * Checks that the texts for OS error codes carry the code's number, stay English whatever locale
 * is set, and can be taken from errno.
 */
#include <cerrno>
#include <clocale>

#include <gtest/gtest.h>

#include "backend/system_error_text.h"

namespace kc::backend {
namespace {

TEST(SystemErrorText, systemErrorText_appendsOsErrorCode) {
    EXPECT_EQ(systemErrorText(ENOENT), "No such file or directory (os error 2)");
    EXPECT_EQ(systemErrorText(std::error_code(EISDIR, std::generic_category())),
              "Is a directory (os error 21)");
}

TEST(SystemErrorText, systemErrorText_staysEnglishAfterSetlocale) {
    // The interface sets the user's locale at start-up; messages must not follow it.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(systemErrorText(EACCES), "Permission denied (os error 13)");
    // previous is a copy, since later setlocale calls may overwrite the string the first one
    // returned.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(SystemErrorText, lastSystemErrorText_readsErrno) {
    // Set right before the call, because other library calls in between could change it.
    errno = ENOTDIR;
    EXPECT_EQ(lastSystemErrorText(), "Not a directory (os error 20)");
}

} // namespace
} // namespace kc::backend
