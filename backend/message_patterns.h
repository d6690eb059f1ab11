#pragma once

#include <optional>
#include <string_view>

#include "backend/hand_off_texts.h"
#include "model/device_module.h"

namespace kc::backend {

// The messages of the model and the backend that hold a value, written %1 in their English text, with the
// context their translation stands in.
struct MessagePattern {
    const char* context;
    std::string_view english;
};

inline constexpr MessagePattern kMessagePatterns[] = {
    {"Model", kc::model::kIgnoredLineWarning},
    {"Model", kc::model::kUnknownKeyWarning},
    {"HandOff", hand_off_text::kJournalFailed},
};

struct PatternMatch {
    const MessagePattern& pattern;
    std::string_view value; // what stands in the message where the pattern has %1
};

// The pattern an English message was made from, and its value; nullopt for a message of no pattern.
inline std::optional<PatternMatch> matchMessagePattern(std::string_view message) {
    for (const MessagePattern& pattern : kMessagePatterns) {
        const std::size_t at = pattern.english.find("%1");
        const std::string_view prefix = pattern.english.substr(0, at);
        const std::string_view suffix = pattern.english.substr(at + 2);
        if (message.size() >= prefix.size() + suffix.size() && message.starts_with(prefix) &&
            message.ends_with(suffix)) {
            return PatternMatch{
                pattern, message.substr(prefix.size(), message.size() - prefix.size() - suffix.size())};
        }
    }
    return std::nullopt;
}

} // namespace kc::backend
