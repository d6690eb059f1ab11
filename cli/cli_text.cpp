/*
 * Finds the wording in the language set and fills in values, giving English and shown text side by
 * side where both are needed. translated() is the lookup the others build on, and it reads the one
 * language that setLanguage() stores for the whole process. That has to be set before messages are
 * made, as a Message holds finished strings and does not follow a later change.
 */
#include "cli/cli_text.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "backend/message_patterns.h"
#include "cli/translation_table.h"
#include "model/device_module.h"

namespace kc::cli::text {

namespace {

std::string currentLanguage;

std::optional<std::string> translator(const char* context, std::string_view source) {
    const std::string_view text = translated(context, source);
    // A miss hands back the very view passed in, so comparing addresses tells it from a
    // translation that happens to read the same as the English.
    return text.data() != source.data() ? std::optional<std::string>(text) : std::nullopt;
}

} // namespace

void setLanguage(std::string_view language) {
    currentLanguage = language;
}

// The answer may point into english itself, so it must not outlive the caller's text.
std::string_view translated(const char* context, std::string_view english) {
    if (currentLanguage.empty()) {
        return english;
    }
    for (const TranslationEntry& entry : translationTable()) {
        if (entry.language == currentLanguage && entry.source == english && entry.context == context) {
            return entry.text;
        }
    }
    return english;
}

std::string shown(std::string_view english) {
    if (const std::string_view text = translated("Cli", english); text.data() != english.data()) {
        return std::string(text);
    }
    if (currentLanguage.empty()) {
        return std::string(english);
    }
    // No entry matches the whole text, so it may be a pattern with its values already filled in,
    // which the backend looks up through translator.
    return kc::backend::shownRecordedText(english, translator);
}

std::string shown(model::TextId text) {
    return std::string(translated(text.context, text.english));
}

std::string withValues(std::string_view pattern, std::initializer_list<std::string_view> values) {
    return kc::model::withValues(pattern, values);
}

Message message(std::string_view pattern, std::initializer_list<std::string_view> values) {
    // The lookup needs the pattern with its %1 still in place; the filled text would match no
    // entry.
    return {withValues(pattern, values), withValues(translated("Cli", pattern), values)};
}

Message failure(const backend::CommandError& error, std::string_view prefix) {
    return {std::string(prefix) + error.message,
            std::string(prefix) + kc::backend::shownError(error, translator)};
}

std::string tryHelp() {
    return shown(kTryHelp);
}

std::string version() {
    return "kalvorne-cli " KC_VERSION;
}

} // namespace kc::cli::text
