/*
 * Reduces each locale name to its lower-cased language part and stops at the first one spoken:
 * "es_ES", "fr-CA" gives "fr".
 */
#include "model/language_choice.h"
#include "model/plain_text.h"

#include <algorithm>

namespace kc::model {

std::string chosenLanguage(std::span<const std::string> names) {
    for (const std::string& name : names) {
        std::string language = name.substr(0, name.find_first_of("_.@-"));
        std::ranges::transform(language, language.begin(), asciiLower);
        // Tested apart from the translated languages, or "en", "de" would give "de".
        if (language == "en" || language == "c" || language == "posix") {
            return {};
        }
        if (std::ranges::find(kTranslatedLanguages, language) != std::end(kTranslatedLanguages)) {
            return language;
        }
    }
    return {};
}

} // namespace kc::model
