#include "model/profile_names.h"

#include <cstdint>
#include <span>

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace kc::model {

namespace {

bool isAscii(std::string_view bytes) {
    unsigned char seen = 0;
    for (const char c : bytes) {
        seen |= static_cast<unsigned char>(c);
    }
    return seen < 0x80;
}

void appendAsciiLower(std::string_view name, std::string& out) {
    const std::size_t start = out.size();
    out.append(name);
    for (char& c : std::span(out).subspan(start)) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

} // namespace

void appendProfileOrderKey(std::string_view name, std::string& out) {
    if (isAscii(name)) {
        appendAsciiLower(name, out);
        return;
    }
    const std::size_t start = out.size();
    // Lower case takes at most half as many bytes again (U+0130 becomes "i" and U+0307); a longer
    // answer would say so and be taken in a second round.
    auto room = static_cast<std::int32_t>(name.size() + name.size() / 2 + 4);
    for (;;) {
        out.resize(start + static_cast<std::size_t>(room));
        UErrorCode status = U_ZERO_ERROR;
        const std::int32_t length =
            icu::CaseMap::utf8ToLower("", 0, name.data(), static_cast<std::int32_t>(name.size()),
                                      out.data() + start, room, nullptr, status);
        if (status == U_BUFFER_OVERFLOW_ERROR && length > room) {
            room = length;
            continue;
        }
        if (U_FAILURE(status)) {
            // Not expected of valid UTF-8; the slower way gives the same answer where both work.
            out.resize(start);
            std::string lowered;
            icu::UnicodeString::fromUTF8(name).toLower(icu::Locale::getRoot()).toUTF8String(lowered);
            out.append(lowered);
            return;
        }
        out.resize(start + static_cast<std::size_t>(length));
        return;
    }
}

std::string profileOrderKey(std::string_view name) {
    std::string key;
    appendProfileOrderKey(name, key);
    return key;
}

std::string profileNameKey(std::string_view name) {
    if (isAscii(name)) {
        std::string key;
        appendAsciiLower(name, key);
        return key;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        return std::string(name);
    }
    // Folding can undo a composition (and NFC a fold), so the folded text is composed once more.
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(name);
    icu::UnicodeString folded = nfc->normalize(text, status);
    folded.foldCase();
    const icu::UnicodeString key = nfc->normalize(folded, status);
    if (U_FAILURE(status)) {
        return std::string(name);
    }
    std::string bytes;
    key.toUTF8String(bytes);
    return bytes;
}

bool sameProfileName(std::string_view a, std::string_view b) {
    return a == b || profileNameKey(a) == profileNameKey(b);
}

} // namespace kc::model
