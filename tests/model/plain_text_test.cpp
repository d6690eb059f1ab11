#include "model/plain_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kc::model {
namespace {

// Drive labels and profile ids take Unicode's White_Space property as their white space: next line counts,
// the byte-order mark does not, unlike the model's trimming set.
TEST(PlainText, isUnicodeWhiteSpace_isExactlyTheWhiteSpaceProperty) {
    const std::vector<char32_t> expected = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,
                                            0xA0,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
                                            0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028,
                                            0x2029, 0x202F, 0x205F, 0x3000};
    std::vector<char32_t> found;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (isUnicodeWhiteSpace(c)) {
            found.push_back(c);
        }
    }
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(isUnicodeWhiteSpace(0x110000));
    EXPECT_FALSE(isUnicodeWhiteSpace(0xFFFFFFFF));
}

TEST(PlainText, trimUnicodeWhiteSpace_removesEveryWhiteSpaceCodePointAtBothEnds) {
    const char* const whiteSpace[] = {
        "\t",           "\n",           "\v",           "\f",           "\r",           " ",
        "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
        "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
        "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
        "\xE3\x80\x80",
    };
    for (const char* ws : whiteSpace) {
        const std::string text = std::string(ws) + ws + "Q-4800" + ws;
        EXPECT_EQ(trimUnicodeWhiteSpace(text), "Q-4800")
            << "code point bytes: " << ::testing::PrintToString(ws);
    }
}

TEST(PlainText, trimUnicodeWhiteSpace_keepsNonWhiteSpaceAndInnerSpace) {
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
        {"\xFF ", "\xFF"},                                  // invalid bytes are kept
        {"\xC0\xA0Q\xE0\x80\xA0", "\xC0\xA0Q\xE0\x80\xA0"}, // and so are overlong forms of a space
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimUnicodeWhiteSpace(c.in), c.out) << ::testing::PrintToString(std::string(c.in));
    }
}

TEST(PlainText, equalAsciiCaseInsensitive_foldsOnlyAsciiLetters) {
    EXPECT_TRUE(equalAsciiCaseInsensitive("Q-4800", "q-4800"));
    EXPECT_FALSE(equalAsciiCaseInsensitive("\xC3\x89", "\xC3\xA9")); // É / é
    EXPECT_FALSE(equalAsciiCaseInsensitive("Q-4800", "Q-480"));
    EXPECT_FALSE(equalAsciiCaseInsensitive("@", "`")); // neighbours of the letter ranges
}

} // namespace
} // namespace kc::model
