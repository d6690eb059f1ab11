#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/command_error.h"

namespace kc::backend {

// The translation of `english` in `context`, or nullopt where it has none.
using Translator = std::function<std::optional<std::string>(const char* context, std::string_view english)>;

// A command's failure in the user's language, made from its code: the text it was made from as `translate`
// gives it (its English where it has none), with its values put in, a value that is itself a coded message
// shown the same way. A failure without code (a system's own message) and a plain value stay as they are.
std::string shownError(const CommandError& error, const Translator& translate);

// Texts that reach the programs only as English words inside a record, with no code: the message of a
// journal entry (kept so in the journal file) or of a hand-off outcome, a reading warning or a validation
// message of the model. These alone are looked up by their words; a command's failure goes by shownError.

// The texts of the model, the device access and the backend that hold values, written %1, %2.
// `messageValues` has bit i set when the value of %(i+1) is itself a message (a reason, the system's or
// one of these), shown in the user's language too; the other values (a label, a path, a line of a file)
// are shown as they are.
struct MessagePattern {
    model::TextId text;
    unsigned messageValues = 0;
};

// Every such pattern, the more specific ones first.
extern const std::vector<MessagePattern> kMessagePatterns;

// The contexts in which plain C++ marks the texts of its messages (KC_TRANSLATABLE), in the order an
// English text is looked up.
inline constexpr const char* kPlainContexts[] = {"Model", "HandOff", "Device", "Platform"};

struct PatternMatch {
    const MessagePattern& pattern;
    std::vector<std::string_view> values; // values[i] stands where the pattern has %(i+1)
};

// The pattern an English text was made from, and its values; nullopt for a text of no pattern.
std::optional<PatternMatch> matchMessagePattern(std::string_view message);

// Such a recorded text in the user's language as `translate` gives it: the text itself where it has a
// translation, else the pattern it was made from with its values kept (and a value that is a message
// shown the same way). A text with neither, such as a system's own error message, stays as it is.
std::string shownRecordedText(std::string_view english, const Translator& translate);

} // namespace kc::backend
