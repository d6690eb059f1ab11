/*
 * Checks the text helpers of the device code: trimming, lossy conversion from UTF-8 and UTF-16,
 * and comparison without regard to ASCII case. Inputs and expected results are mostly spelled as
 * raw bytes, so that an assertion shows exactly which bytes are kept, dropped or replaced by
 * U+FFFD. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "device/volume_text.h"

namespace kc::device::volume_text {
namespace {

TEST(VolumeText, trimWhiteSpace_removesEveryWhiteSpaceCodePointAtBothEnds) {
    const char* const whiteSpace[] = {
        "\t",           "\n",           "\v",           "\f",           "\r",           " ",
        "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
        "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
        "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
        "\xE3\x80\x80",
    };
    for (const char* ws : whiteSpace) {
        // Two copies in front and one behind: a trim that takes a single code point off each end
        // would leave one at the front.
        const std::string text = std::string(ws) + ws + "Q-4800" + ws;
        EXPECT_EQ(trimWhiteSpace(text), "Q-4800") << "code point bytes: " << ::testing::PrintToString(ws);
    }
}

TEST(VolumeText, trimWhiteSpace_keepsNonWhiteSpaceAndInnerSpace) {
    struct Case {
        std::string_view in;
        std::string_view out;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFQ-4800", "\xEF\xBB\xBFQ-4800"}, // U+FEFF is not White_Space
        {"\xE2\x80\x8BQ", "\xE2\x80\x8BQ"},           // nor is U+200B
        {" a b ", "a b"},
        {"   ", ""},
        {"", ""},
        {"\xFF ", "\xFF"}, // invalid bytes are kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimWhiteSpace(c.in), c.out) << ::testing::PrintToString(std::string(c.in));
    }
}

TEST(VolumeText, utf8Lossy_replacesEachMaximalInvalidSequence) {
    struct Case {
        std::string_view in;
        std::string_view out;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {"\xC3\xA9", "\xC3\xA9"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xE2\x80", "\xEF\xBF\xBD"}, // truncated sequence: one replacement
        {"\xE2\x80Q", "\xEF\xBF\xBDQ"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // encoded surrogate
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8Lossy(c.in), c.out) << ::testing::PrintToString(std::string(c.in));
        // Validity is checked from the same table: an invalid sequence turns into U+FFFD, so input
        // and output are equal exactly when the input is valid.
        EXPECT_EQ(isValidUtf8(c.in), c.in == c.out);
    }
}

TEST(VolumeText, utf16Lossy_replacesUnpairedSurrogates) {
    EXPECT_EQ(utf16Lossy(u"Q-4800"), "Q-4800");
    EXPECT_EQ(utf16Lossy(u"\u2013\U0001F600"), "\xE2\x80\x93\xF0\x9F\x98\x80");
    // D800 is followed by B instead of a low surrogate, and DC00 has no high surrogate before it,
    // so both become U+FFFD while the letters stay.
    const char16_t lone[] = {u'A', 0xD800, u'B', 0xDC00, 0};
    EXPECT_EQ(utf16Lossy(lone), "A\xEF\xBF\xBD"
                                "B\xEF\xBF\xBD");
    const char16_t trailingHigh[] = {u'A', 0xDBFF, 0};
    EXPECT_EQ(utf16Lossy(trailingHigh), "A\xEF\xBF\xBD");
}

TEST(VolumeText, equalAsciiCaseInsensitive_foldsOnlyAsciiLetters) {
    EXPECT_TRUE(equalAsciiCaseInsensitive("Q-4800", "q-4800"));
    // The second bytes, 0x89 and 0xA9, differ by 0x20 just like an ASCII letter pair, so folding
    // on that bit alone would match them.
    EXPECT_FALSE(equalAsciiCaseInsensitive("\xC3\x89", "\xC3\xA9")); // É / é
    EXPECT_FALSE(equalAsciiCaseInsensitive("Q-4800", "Q-480"));
    EXPECT_FALSE(equalAsciiCaseInsensitive("@", "`")); // neighbours of the letter ranges
}

} // namespace
} // namespace kc::device::volume_text
