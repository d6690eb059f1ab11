/*
 * Trims Unicode white space by comparing encoded bytes, without decoding the text, and compares
 * text with ASCII case folded. The UTF-8 forms are built at compile time from the code point list,
 * and both ends of a text are matched against that one table.
 */
#include "model/plain_text.h"

#include <cstddef>

namespace kc::model {
namespace {

struct Utf8Form {
    std::array<char, 3> bytes{};
    std::size_t size = 0;

    constexpr std::string_view view() const noexcept { return {bytes.data(), size}; }
};

// White_Space has nothing above U+FFFF, so three bytes hold each; no form is the start of another.
constexpr Utf8Form utf8Form(char32_t c) noexcept {
    if (c < 0x80) {
        return {{static_cast<char>(c)}, 1};
    }
    // U+00A0 becomes C2 A0; further down, U+3000 becomes E3 80 80.
    if (c < 0x800) {
        return {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))}, 2};
    }
    return {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))},
            3};
}

// A larger code point would need four bytes, which utf8Form cannot produce.
static_assert(std::ranges::all_of(kUnicodeWhiteSpace, [](char32_t c) { return c <= 0xFFFF; }));

constexpr auto kWhiteSpaceUtf8 = [] {
    std::array<Utf8Form, kUnicodeWhiteSpace.size()> forms{};
    std::ranges::transform(kUnicodeWhiteSpace, forms.begin(), utf8Form);
    return forms;
}();

std::size_t whiteSpacePrefix(std::string_view text) noexcept {
    for (const Utf8Form& form : kWhiteSpaceUtf8) {
        if (text.starts_with(form.view())) {
            return form.size;
        }
    }
    return 0;
}

// Whole forms are compared, so a stray byte 85 at the end stays, while C2 85 is cut.
std::size_t whiteSpaceSuffix(std::string_view text) noexcept {
    for (const Utf8Form& form : kWhiteSpaceUtf8) {
        if (text.ends_with(form.view())) {
            return form.size;
        }
    }
    return 0;
}

} // namespace

std::string_view trimUnicodeWhiteSpace(std::string_view text) noexcept {
    // Each pass removes one character; 0 ends the loop, also on empty text, as no form is empty.
    while (const std::size_t n = whiteSpacePrefix(text)) {
        text.remove_prefix(n);
    }
    while (const std::size_t n = whiteSpaceSuffix(text)) {
        text.remove_suffix(n);
    }
    return text;
}

bool equalAsciiCaseInsensitive(std::string_view a, std::string_view b) noexcept {
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

} // namespace kc::model
