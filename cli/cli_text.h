#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "backend/command_error.h"
#include "backend/hand_off_texts.h"
#include "model/translatable_text.h"

namespace kc::cli {

// The wording of kalvorne-cli. Where the window has a text for the same situation, it is the window's.
// The plain output is in the user's language where a translation exists; --json stays English.
namespace text {

// The window's texts for the drive's state and the read-back.
using namespace kc::backend::hand_off_text;

// The language of the texts below from now on, as model::chosenLanguage answers it.
void setLanguage(std::string_view language);

// `english`, marked for translation in `context` ("Cli", "HandOff", "Model"), in the language set;
// English where it has no translation.
std::string_view translated(const char* context, std::string_view english);
// A fixed text in the language set, looked up in its own context.
std::string shown(model::TextId text);
// A text that reaches kalvorne-cli only as English words (one of its own, a journal entry's or a hand-off
// outcome's message, a reading warning or a validation message of the model), in the language set, found
// by its words with the values it holds kept; one without a translation (a system's error message) stays
// as it is. A command's failure goes by failure() instead.
std::string shown(std::string_view english);
// `pattern` with %1, %2, … replaced by `values`, in one pass: a value's own "%1" stays.
std::string withValues(std::string_view pattern, std::initializer_list<std::string_view> values);

// A message in English, for --json, and in the user's language, for people.
struct Message {
    std::string english;
    std::string shown;
};
// `pattern`, marked in the "Cli" context, with its values, both ways.
Message message(std::string_view pattern, std::initializer_list<std::string_view> values = {});
// A command's failure both ways: its English message, and its text in the language set made from its code
// and values; `prefix` (the file it concerns) goes before both.
Message failure(const backend::CommandError& error, std::string_view prefix = {});

inline constexpr model::TextId kTryHelp = KC_TRANSLATABLE("Cli", "Try 'kalvorne-cli --help'.");
std::string tryHelp();
// "kalvorne-cli <version>", the version of this build.
std::string version();

// status answers once, so it tells what it saw rather than what it waits for.
inline constexpr model::TextId kNoDrive = KC_TRANSLATABLE(
    "Cli", "No Q-4800 drive found. Plug in the device via USB; its volume label must be Q-4800.");

} // namespace text

} // namespace kc::cli
