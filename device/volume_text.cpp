/*
 * Trims and compares texts on their bytes, without decoding UTF-8: white space is found by
 * matching its encoded forms at either end. The trimmed result is a view into the caller's text,
 * which must outlive it.
 */
#include "device/volume_text.h"

#include <array>

namespace kc::device::volume_text {

namespace {

// The 25 code points of the White_Space property, UTF-8 encoded. Drive labels are compared by this
// property alone, which is narrower than the configuration model's trimming (no U+FEFF).
constexpr std::array<std::string_view, 25> kWhiteSpace{
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80",
};

// Returns the byte length of one leading white space character, or 0. The table's order does not
// matter, as no entry begins another.
std::size_t whiteSpacePrefix(std::string_view text) {
    for (std::string_view ws : kWhiteSpace) {
        if (text.starts_with(ws)) {
            return ws.size();
        }
    }
    return 0;
}

std::size_t whiteSpaceSuffix(std::string_view text) {
    for (std::string_view ws : kWhiteSpace) {
        if (text.ends_with(ws)) {
            return ws.size();
        }
    }
    return 0;
}

} // namespace

std::string_view trimWhiteSpace(std::string_view text) {
    // Each round removes one character; a length of 0 ends the loop, also for empty text.
    while (std::size_t n = whiteSpacePrefix(text)) {
        text.remove_prefix(n);
    }
    while (std::size_t n = whiteSpaceSuffix(text)) {
        text.remove_suffix(n);
    }
    return text;
}

bool equalAsciiCaseInsensitive(std::string_view a, std::string_view b) {
    // Folding keeps the length, so texts of different sizes cannot match.
    if (a.size() != b.size()) {
        return false;
    }
    const auto fold = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace kc::device::volume_text
