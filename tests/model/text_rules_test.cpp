/*
 * Fixes how the model treats raw text before it compares values: which characters are trimmed, how
 * letter case is mapped, and what happens to bytes that are not valid UTF-8. Key lookup and value
 * normalization are run under a Turkish locale as well, because they must give the same result on
 * any machine.
 */
#include "model/device_module.h"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <string>
#include <vector>

namespace kc::model {
namespace {

using namespace std::string_literals;

struct TrimCase {
    const char* name;
    // A std::string rather than a C string, so that the NUL case keeps its one byte.
    std::string space;
    bool trimmed;
};

// The model trims its own set, which is neither ASCII-only nor ICU's White_Space.
const std::vector<TrimCase> kTrimCases = {
    {"space", " ", true},
    {"tab", "\t", true},
    {"vertical tab", "\v", true},
    {"form feed", "\f", true},
    {"line feed", "\n", true},
    {"carriage return", "\r", true},
    {"no-break space U+00A0", "\u00A0", true},
    {"byte-order mark U+FEFF", "\uFEFF", true},
    {"ogham space U+1680", "\u1680", true},
    {"en quad U+2000", "\u2000", true},
    {"hair space U+200A", "\u200A", true},
    {"narrow no-break space U+202F", "\u202F", true},
    {"medium math space U+205F", "\u205F", true},
    {"ideographic space U+3000", "\u3000", true},
    {"line separator U+2028", "\u2028", true},
    {"paragraph separator U+2029", "\u2029", true},
    {"next line U+0085", "\u0085", false},
    {"unit separator U+001F", "\x1F", false},
    {"file separator U+001C", "\x1C", false},
    {"zero width space U+200B", "\u200B", false},
    {"mongolian vowel separator U+180E", "\u180E", false},
    {"NUL", "\0"s, false},
};

TEST(TextRules, trimText_removesExactlyTheModelsSpaceSet) {
    for (const TrimCase& c : kTrimCases) {
        SCOPED_TRACE(c.name);
        // Two characters in front show that trimming repeats, and the one between a and b must
        // survive. For a character outside the set the whole padded string comes back.
        const std::string padded = c.space + c.space + "a" + c.space + "b" + c.space;
        const std::string expected = c.trimmed ? "a" + c.space + "b" : padded;
        EXPECT_EQ(trimText(padded), expected);
    }
    EXPECT_EQ(trimText(" \t\u3000\r\n"), "");
    EXPECT_EQ(trimText(""), "");
}

TEST(TextRules, caseMapping_usesFullDefaultMapping) {
    // Full mapping can change the number of characters: ß becomes SS, and İ becomes i plus a
    // combining dot. Code must not assume that the result is as long as its input.
    EXPECT_EQ(toUpper("straße"), "STRASSE");
    EXPECT_EQ(toUpper("ﬀ"), "FF");
    EXPECT_EQ(toUpper("ǆ"), "Ǆ");
    EXPECT_EQ(toLower("İ"), "i\u0307");
    EXPECT_EQ(toLower("ΟΔΟΣ"), "οδος"); // final sigma
    EXPECT_EQ(toUpper("gnss+imu 5m"), "GNSS+IMU 5M");
    EXPECT_EQ(toLower("1HZ"), "1hz");
}

TEST(TextRules, caseMapping_ignoresTheProcessLocale) {
    // Copied into a string because the returned pointer belongs to ICU and the default is about to
    // change.
    const std::string previous = uloc_getDefault();
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault("tr_TR", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    EXPECT_EQ(toUpper("i"), "I");
    EXPECT_EQ(toLower("I"), "i");
    EXPECT_EQ(canonicalKey("TIMEZONE"), ConfigKey::TimeZone);
    EXPECT_EQ(normalizeValue(ConfigKey::Fusion, "imu"), "IMU");
    // ICU functions return at once when the status passed in already holds a failure, so it is
    // cleared before the locale is restored.
    status = U_ZERO_ERROR;
    uloc_setDefault(previous.c_str(), &status);
}

TEST(TextRules, malformedUtf8_passesThroughUnchanged) {
    // Holds a lead byte without its continuation, a byte that UTF-8 never uses, a cut-off sequence
    // and an encoded surrogate. The letters a and z around them are still mapped.
    const std::string bytes = "a\xC3(\xFF\xE2\x80 z\xED\xA0\x80";
    EXPECT_EQ(toUpper(bytes), "A\xC3(\xFF\xE2\x80 Z\xED\xA0\x80");
    EXPECT_EQ(toLower(toUpper(bytes)), "a\xC3(\xFF\xE2\x80 z\xED\xA0\x80");
    // An incomplete sequence is never white space, even when its first bytes match one.
    EXPECT_EQ(trimText(" \xE2\x80 "), "\xE2\x80");
    EXPECT_EQ(trimText("\xE3\x80\x80x\xE3\x80"), "x\xE3\x80");
    // An embedded NUL does not end the text; the b after it is mapped too.
    EXPECT_EQ(toUpper("a\0b"s), "A\0B"s);
}

} // namespace
} // namespace kc::model
