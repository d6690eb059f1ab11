#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kc::backend {

// The messages of the model, the device access and the backend that hold values, written %1, %2 in
// their English text, with the context their translation stands in. `messageValues` has bit i set when
// the value of %(i+1) is itself a message (a reason, the system's or one of these), shown in the user's
// language too; the other values (a label, a path, a line of a file) are shown as they are.
struct MessagePattern {
    const char* context;
    std::string_view english;
    unsigned messageValues = 0;
};

// Every such pattern, the more specific ones first.
extern const std::vector<MessagePattern> kMessagePatterns;

// The contexts in which plain C++ marks the texts of its messages (KC_TRANSLATABLE), in the order an
// English message is looked up.
inline constexpr const char* kPlainContexts[] = {"Model", "HandOff", "Device", "Platform"};

struct PatternMatch {
    const MessagePattern& pattern;
    std::vector<std::string_view> values; // values[i] stands where the pattern has %(i+1)
};

// The pattern an English message was made from, and its values; nullopt for a message of no pattern.
std::optional<PatternMatch> matchMessagePattern(std::string_view message);

// The translation of `english` in `context`, or nullopt where it has none.
using Translator = std::function<std::optional<std::string>(const char* context, std::string_view english)>;

// A message that the model, the device access or the backend words in English, in the user's language
// as `translate` gives it: the text itself where it has a translation, else the pattern it was made from
// with its values kept (and a value that is a message shown the same way). A message with neither, such
// as a system's own error message, stays as it is.
std::string shownMessage(std::string_view english, const Translator& translate);

} // namespace kc::backend
