/*
 * Checks the UTF-8 helpers against tables of literal bytes and expected results. Validation and
 * lossy conversion share one table, UTF-16 conversion and shortening have their own, and each loop
 * traces its row so that a failure names the input.
 */
#include <gtest/gtest.h>

#include "platform/utf8.h"

namespace kc::platform {
namespace {

using namespace std::string_literals;

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
    std::string lossy;
};

// Valid rows come back unchanged. A sequence cut short gives one U+FFFD for its valid beginning,
// so E2 82 at the end gives one, but the surrogate ED A0 80 gives three, as A0 may not follow ED.
// Literals are split where a following letter would be read as another hex digit.
const Utf8Case kUtf8Cases[] = {
    {"ascii", "A=1\r\n", true, "A=1\r\n"},
    {"bomAndAccents", "\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true,
     "\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
    {"utf16LeBom", "\xFF\xFEZ\0A"s, false, "\xEF\xBF\xBD\xEF\xBF\xBDZ\0A"s},
    {"overlongSlash", "\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"surrogate", "\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"aboveMaximum", "\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"truncatedAtEnd", "ab\xE2\x82", false, "ab\xEF\xBF\xBD"},
    {"truncatedBeforeAscii", "\xE2\x80Q", false, "\xEF\xBF\xBDQ"},
    {"strayByte",
     "a\xFF"
     "b",
     false,
     "a\xEF\xBF\xBD"
     "b"},
    {"latin1", "caf\xE9!", false, "caf\xEF\xBF\xBD!"},
};

TEST(Utf8, isValidAndLossy_followStrictUtf8) {
    for (const auto& c : kUtf8Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid);
        EXPECT_EQ(utf8Lossy(c.bytes), c.lossy);
    }
}

struct Utf16Case {
    const char* name;
    std::u16string units;
    std::string text;
};

// In highThenNonLow the middle D83D is replaced, while the one after it still pairs with DE00.
const Utf16Case kUtf16Cases[] = {
    {"asciiAndAccents", u"A=\u00E9\u20AC", "A=\xC3\xA9\xE2\x82\xAC"},
    {"pairedSurrogates", u"x\U0001F600y", "x\xF0\x9F\x98\x80y"},
    {"loneHighAtEnd", u"ab\xD83D"s, "ab\xEF\xBF\xBD"},
    {"loneLow",
     u"a\xDE00"s
     "b",
     "a\xEF\xBF\xBD"
     "b"},
    {"highThenNonLow",
     u"\xD83D"s
     "A\xD83D\xD83D\xDE00",
     "\xEF\xBF\xBD"
     "A\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    {"reversedPair", u"\xDE00\xD83D"s, "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"nul", u"a\0b"s, "a\0b"s},
};

TEST(Utf8, utf16Lossy_replacesOnlyUnpairedSurrogates) {
    for (const auto& c : kUtf16Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf16Lossy(c.units), c.text);
        EXPECT_TRUE(isValidUtf8(utf16Lossy(c.units)));
    }
}

// The limit counts code points, not bytes, and includes the ellipsis: "longer" at 5 keeps four
// letters. At 0 there is no room even for the ellipsis.
TEST(Utf8, shortenedUtf8_cutsWholeCodePointsAndEndsInAnEllipsis) {
    const struct {
        std::string_view text;
        std::size_t max;
        std::string_view shortened;
    } cases[] = {
        {"short", 5, "short"},
        {"longer", 5, "long\xE2\x80\xA6"},
        {"Caf\xC3\xA9s", 4, "Caf\xE2\x80\xA6"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xE2\x80\xA6"},
        {"ab", 1, "\xE2\x80\xA6"},
        {"ab", 0, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shortenedUtf8(c.text, c.max), c.shortened);
    }
}

} // namespace
} // namespace kc::platform
