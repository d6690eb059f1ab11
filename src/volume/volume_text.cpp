/*
 * Trims and compares text, and checks or repairs its encoding. Trimming looks up whole encoded
 * characters in a fixed table at either end and cuts until none matches. Validation and lossy
 * decoding share sequence_length, whose sign tells good bytes from bad and whose size tells how
 * far to move. UTF-16 input takes a separate path that joins surrogate pairs before encoding them.
 */
#include "volume_text.h"

#include <array>
#include <cstdint>

namespace kc::backend::volume_text {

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

// No table entry is the beginning of another, so the order of the table does not affect the
// result. Zero means no match and is what ends the loops in trim_white_space.
std::size_t white_space_prefix(std::string_view text) {
    for (std::string_view ws : kWhiteSpace) {
        if (text.starts_with(ws)) {
            return ws.size();
        }
    }
    return 0;
}

// Every entry starts with an ASCII or lead byte, so in valid UTF-8 a match cannot begin in the
// middle of a character.
std::size_t white_space_suffix(std::string_view text) {
    for (std::string_view ws : kWhiteSpace) {
        if (text.ends_with(ws)) {
            return ws.size();
        }
    }
    return 0;
}

// Writes whatever number it is given, surrogates included; utf16_lossy must sort those out first.
void append_code_point(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at `pos`, or of the maximal invalid prefix there as a negative
// number (at least one byte), following the Unicode recommendation for replacement.
int sequence_length(std::string_view bytes, std::size_t pos) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(bytes[i]);
    };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        return 1;
    }
    // Counts the continuation bytes after the lead, not the whole sequence, hence the need + 1
    // returned at the end.
    int need = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        // Bounds for the first continuation byte only. E0 9F would be an overlong form and ED A0 a
        // surrogate, so both stop at i = 1 and yield -1.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return -1;
    }
    for (int i = 1; i <= need; ++i) {
        if (pos + static_cast<std::size_t>(i) >= bytes.size()) {
            // Here i equals the number of bytes accepted so far, lead included: F0 9F 98 at the
            // end of the text stops at i = 3 and yields -3.
            return -i;
        }
        const unsigned char next = byte(pos + static_cast<std::size_t>(i));
        const unsigned char lo = i == 1 ? low : 0x80;
        const unsigned char hi = i == 1 ? high : 0xBF;
        if (next < lo || next > hi) {
            return -i;
        }
    }
    return need + 1;
}

} // namespace

std::string_view trim_white_space(std::string_view text) {
    while (std::size_t n = white_space_prefix(text)) {
        text.remove_prefix(n);
    }
    // If the text was all white space, the first loop has emptied it; an empty view matches no
    // entry, so this loop does not run.
    while (std::size_t n = white_space_suffix(text)) {
        text.remove_suffix(n);
    }
    return text;
}

bool equal_ascii_case_insensitive(std::string_view a, std::string_view b) {
    // Folding maps one byte to one byte, so texts of different length can never be equal.
    if (a.size() != b.size()) {
        return false;
    }
    const auto fold = [](char c) {
        // Written out instead of calling tolower, whose answer depends on the locale and which
        // must not be given a negative char. Bytes outside A-Z, such as those of "É", pass
        // unchanged.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

std::string utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const int length = sequence_length(bytes, pos);
        if (length > 0) {
            out.append(bytes.substr(pos, static_cast<std::size_t>(length)));
            pos += static_cast<std::size_t>(length);
        } else {
            out.append(kReplacement);
            // The length is never 0, so the position moves on in both branches. In C3 28 only the
            // C3 is replaced, and the 28 is read afresh as "(".
            pos += static_cast<std::size_t>(-length);
        }
    }
    return out;
}

bool is_valid_utf8(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const int length = sequence_length(bytes, pos);
        if (length < 0) {
            return false;
        }
        pos += static_cast<std::size_t>(length);
    }
    return true;
}

std::string utf16_lossy(std::u16string_view units) {
    std::string out;
    // Only a starting size: one unit can need three bytes, in which case the string grows.
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::uint32_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // D834 DD1E gives 10000 + D000 + 11E = 1D11E in hexadecimal. Both units are used up,
            // so i takes an extra step.
            append_code_point(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00u));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // Reached by a low surrogate with no high one before it and by a high one with no low
            // one after it. Only this unit is consumed, so the next is judged on its own.
            out.append(kReplacement);
        } else {
            append_code_point(out, unit);
        }
    }
    return out;
}

} // namespace kc::backend::volume_text
