/*
 * Builds two kinds of key for names: lower case for sorting, and normalised, case-folded text for
 * deciding whether two names are the same. They can disagree: "Straße" and "STRASSE" share the
 * name key "strasse" but sort by different keys.
 */
#include "model/profile_names.h"
#include "model/plain_text.h"
#include "model/text_rules.h"

#include <algorithm>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace kc::model {

using detail::isAscii;

void appendProfileOrderKey(std::string_view name, std::string& out) {
    detail::appendLower(name, out);
}

std::string profileOrderKey(std::string_view name) {
    std::string key;
    appendProfileOrderKey(name, key);
    return key;
}

std::string profileNameKey(std::string_view name) {
    // ASCII is already in NFC and folds to its lower case, so this shortcut gives the same key as
    // the long way.
    if (isAscii(name)) {
        std::string key(name);
        std::ranges::transform(key, key.begin(), asciiLower);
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
    // ICU calls do nothing once status holds a failure, so one check covers both normalisations.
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
