#pragma once

#include <span>
#include <string_view>

namespace kc::cli {

// One translated text of kalvorne-cli, as the translation sources (translations/*.ts) hold it.
struct TranslationEntry {
    std::string_view language; // "de", "fr"
    std::string_view context;  // "Cli", "HandOff", "Model"
    std::string_view source;   // the English text
    std::string_view text;
};

// Made at build time from the translation sources, so that every text has one source of truth and the
// program needs no Qt to read them.
std::span<const TranslationEntry> translationTable();

} // namespace kc::cli
