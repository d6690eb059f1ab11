#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kc::model {

// The languages both programs speak besides English, by their ISO 639-1 codes.
inline constexpr std::string_view kTranslatedLanguages[] = {"de", "fr"};

// The language to speak to a user who names these, most wanted first ("de_DE.UTF-8", "fr-CA", "C"): the
// first one spoken, or the empty text for English, which also wins when it comes first ("en", "C",
// "POSIX").
std::string chosenLanguage(std::span<const std::string> names);

} // namespace kc::model
