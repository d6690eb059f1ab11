/*
 * Runs one table of byte strings through the strict UTF-8 check and the lossy conversion.
 */
#include <gtest/gtest.h>

#include "src/lib/utf8.h"

namespace kc::backend {
namespace {

using namespace std::string_literals;

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
    std::string lossy;
};

// A sequence cut short becomes one U+FFFD, other bad bytes one each: E2 82 at the end gives one,
// ED A0 80 three, as A0 cannot follow ED. The s suffix keeps the text after an embedded NUL.
const Utf8Case kUtf8Cases[] = {
    {"ascii", "A=1\r\n", true, "A=1\r\n"},
    {"bomAndAccents", "\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true,
     "\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
    {"utf16LeBom", "\xFF\xFEZ\0A"s, false, "\xEF\xBF\xBD\xEF\xBF\xBDZ\0A"s},
    {"overlongSlash", "\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"surrogate", "\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"aboveMaximum", "\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"truncatedAtEnd", "ab\xE2\x82", false, "ab\xEF\xBF\xBD"},
    {"latin1", "caf\xE9!", false, "caf\xEF\xBF\xBD!"},
};

TEST(Utf8, isValidAndLossy_followStrictUtf8) {
    for (const auto& c : kUtf8Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_valid_utf8(c.bytes), c.valid);
        EXPECT_EQ(utf8_lossy(c.bytes), c.lossy);
    }
}

} // namespace
} // namespace kc::backend
