/*
 * Decodes, checks and repairs UTF-8, converts UTF-16 to it and shortens text by code points.
 * decodeUtf8 decides what is valid: the check, the lossy copy and the shortening step through the
 * text with it and differ in what they do when it answers 0. It rests on the byte ranges in
 * invalidSubpartLength, which also tells the lossy copy how far to skip.
 */
#include "platform/utf8.h"

namespace kc::platform {

namespace {

// Length of the longest prefix that could still begin a valid sequence (at least 1), used to size a
// replaced invalid subpart.
std::size_t invalidSubpartLength(std::string_view bytes) {
    // Reads the first byte unchecked, so callers must pass at least one.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t expected = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        expected = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        expected = 3;
        // After E0 a second byte below A0 would make an overlong form; after ED one above 9F would
        // make a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        expected = 4;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    std::size_t length = 1;
    while (length < expected && length < bytes.size()) {
        const auto next = static_cast<unsigned char>(bytes[length]);
        // Only the second byte has a narrowed range; the later ones may be any continuation byte.
        const unsigned char min = length == 1 ? low : 0x80;
        const unsigned char max = length == 1 ? high : 0xBF;
        if (next < min || next > max) {
            break;
        }
        ++length;
    }
    return length;
}

void appendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (c >> 18)));
        text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::size_t decodeUtf8(std::string_view bytes, char32_t* codePoint) {
    if (bytes.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    }
    const std::size_t length = invalidSubpartLength(bytes);
    const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || length != expected) {
        return 0;
    }
    // The mask keeps the lead byte's own bits. For three bytes it is 0xFF >> 4 = 0x0F, so E2 gives
    // 2, and E2 80 A6 ends as 0x2026.
    char32_t value = lead & (0xFF >> (expected + 1));
    for (std::size_t i = 1; i < expected; ++i) {
        value = (value << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    }
    *codePoint = value;
    return expected;
}

bool isValidUtf8(std::string_view bytes) {
    std::size_t position = 0;
    while (position < bytes.size()) {
        // ASCII runs are the common case.
        if (static_cast<unsigned char>(bytes[position]) < 0x80) {
            ++position;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = decodeUtf8(bytes.substr(position), &codePoint);
        if (length == 0) {
            return false;
        }
        position += length;
    }
    return true;
}

std::string utf8Lossy(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t position = 0;
    while (position < bytes.size()) {
        char32_t codePoint = 0;
        const std::string_view rest = bytes.substr(position);
        const std::size_t length = decodeUtf8(rest, &codePoint);
        if (length > 0) {
            text.append(rest.substr(0, length));
            position += length;
        } else {
            text.append("\xEF\xBF\xBD");
            // At least 1, so the loop moves on. E2 82 followed by "A" gives one U+FFFD for the two
            // bytes, and the "A" is kept.
            position += invalidSubpartLength(rest);
        }
    }
    return text;
}

std::string utf16Lossy(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A high half without its low one, also at the very end, or a low half on its own.
            c = 0xFFFD;
        }
        appendUtf8(text, c);
    }
    return text;
}

std::string shortenedUtf8(std::string_view text, std::size_t maxCodePoints) {
    // Where each of the first code points ends, up to one past the limit.
    std::size_t end = 0;
    std::size_t kept = 0; // the end of the first maxCodePoints - 1, where "…" goes if the text is longer
    for (std::size_t count = 0; end < text.size(); ++count) {
        // Reached only while text is left after maxCodePoints have been counted, so a text of
        // exactly that length comes back whole.
        if (count == maxCodePoints) {
            if (maxCodePoints == 0) {
                return {};
            }
            return std::string(text.substr(0, kept)) + "\xE2\x80\xA6";
        }
        // The "…" takes the place of the last code point allowed: "abcd" with a limit of 3 has
        // kept = 2 and becomes "ab…".
        if (count + 1 == maxCodePoints) {
            kept = end;
        }
        char32_t point = 0;
        const std::size_t length = decodeUtf8(text.substr(end), &point);
        end += length == 0 ? 1 : length;
    }
    return std::string(text);
}

} // namespace kc::platform
