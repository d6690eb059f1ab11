#include "model/text_rules.h"
#include "model/device_module.h"
#include "model/plain_text.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace kc::model {
namespace {

// Space, tab, VT, FF, the Unicode space separators (U+00A0 among them), U+FEFF and the line terminators
// LF, CR, U+2028 and U+2029. Deliberately narrower than ICU's White_Space (no U+0085, no U+001C..U+001F).
bool isTrimmedSpace(UChar32 c) noexcept {
    switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xFEFF:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return c > 0x7F && u_charType(c) == U_SPACE_SEPARATOR;
    }
}

enum class CaseDirection { Upper, Lower };

// ICU's UTF-8 case mapping copies ill-formed sequences unchanged, which is the handling we want for
// bytes that are not text. Its lengths are 32-bit, so very long texts go in pieces cut between
// characters. ASCII text maps alike without it.
void appendCase(std::string_view text, CaseDirection direction, std::string& out) {
    const auto ascii = direction == CaseDirection::Upper ? asciiUpper : asciiLower;
    if (detail::isAscii(text)) {
        std::ranges::transform(text, std::back_inserter(out), ascii);
        return;
    }
    out.reserve(out.size() + text.size());
    icu::StringByteSink<std::string> sink(&out);
    constexpr std::size_t kMaxPiece = std::size_t{1} << 30;
    while (!text.empty()) {
        std::size_t piece = std::min(text.size(), kMaxPiece);
        while (piece < text.size() && piece > 0 && U8_IS_TRAIL(static_cast<uint8_t>(text[piece]))) {
            --piece;
        }
        if (piece == 0) {
            piece = std::min(text.size(), kMaxPiece);
        }
        const icu::StringPiece src(text.data(), static_cast<int32_t>(piece));
        UErrorCode status = U_ZERO_ERROR;
        const std::size_t before = out.size();
        if (direction == CaseDirection::Upper) {
            icu::CaseMap::utf8ToUpper("", 0, src, sink, nullptr, status);
        } else {
            icu::CaseMap::utf8ToLower("", 0, src, sink, nullptr, status);
        }
        if (U_FAILURE(status)) {
            // Keep the piece rather than lose it; ASCII letters still map.
            out.resize(before);
            std::ranges::transform(text.substr(0, piece), std::back_inserter(out), ascii);
        }
        text.remove_prefix(piece);
    }
}

std::string mapCase(std::string_view text, CaseDirection direction) {
    std::string out;
    appendCase(text, direction, out);
    return out;
}

} // namespace

namespace detail {

std::string_view trimView(std::string_view text) noexcept {
    // One forward pass: the kept part runs from the first to the end of the last non-space character.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const std::size_t length = text.size();
    std::size_t begin = length;
    std::size_t end = 0;
    std::size_t i = 0;
    while (i < length) {
        const std::size_t at = i;
        UChar32 c = bytes[i++];
        if (c >= 0x80) {
            // U8_NEXT works on 32-bit offsets; decode from here on a bounded window.
            int32_t offset = 0;
            const int32_t window = static_cast<int32_t>(std::min<std::size_t>(length - at, 4));
            U8_NEXT(bytes + at, offset, window, c);
            i = at + static_cast<std::size_t>(offset);
        }
        if (c < 0 || !isTrimmedSpace(c)) {
            if (begin == length) {
                begin = at;
            }
            end = i;
        }
    }
    return begin == length ? std::string_view{} : text.substr(begin, end - begin);
}

void appendLower(std::string_view text, std::string& out) {
    appendCase(text, CaseDirection::Lower, out);
}

} // namespace detail

std::string trimText(std::string_view text) {
    return std::string(detail::trimView(text));
}

std::string toUpper(std::string_view text) {
    return mapCase(text, CaseDirection::Upper);
}

std::string toLower(std::string_view text) {
    return mapCase(text, CaseDirection::Lower);
}

} // namespace kc::model
