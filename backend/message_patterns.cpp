/*
 * Puts English messages into the user's language by two routes. A failure with a code is
 * translated through that code, and its values recursively. A recorded text has only its words: it
 * is looked up whole, then compared with the known patterns to recover its values, which are put
 * into the translated pattern. Where a pattern has no translation its English is used, while the
 * values inside can still be translated.
 */
#include "backend/message_patterns.h"

#include "backend/hand_off_texts.h"
#include "device/device_texts.h"
#include "model/device_module.h"

namespace kc::backend {

namespace {

constexpr unsigned kSecondIsMessage = 1U << 1;

// How deep a reason inside a reason is looked at.
constexpr int kDepthLimit = 4;

std::string shownAt(std::string_view english, const Translator& translate, int depth) {
    for (const char* context : kPlainContexts) {
        if (auto text = translate(context, english)) {
            return std::move(*text);
        }
    }
    // Checked after the lookup above, so a reason at depth 4 can still be translated whole; it is
    // only not taken apart further.
    if (depth >= kDepthLimit) {
        return std::string(english);
    }
    const auto match = matchMessagePattern(english);
    if (!match) {
        return std::string(english);
    }
    const std::optional<std::string> pattern =
        translate(match->pattern.text.context, match->pattern.text.english);
    std::vector<std::string> shown;
    shown.reserve(match->values.size());
    for (std::size_t i = 0; i < match->values.size(); ++i) {
        // Bit i belongs to %(i+1): with messageValues 2, %1 is copied and %2 goes through shownAt
        // again.
        shown.push_back(((match->pattern.messageValues >> i) & 1U) != 0
                            ? shownAt(match->values[i], translate, depth + 1)
                            : std::string(match->values[i]));
    }
    const std::vector<std::string_view> values(shown.begin(), shown.end());
    return model::withValues(pattern ? std::string_view(*pattern) : match->pattern.text.english, values);
}

} // namespace

// A value that is a reason needs its bit set here, or it stays English. The vector is filled
// during start-up, so static initialisers in other files cannot count on it.
const std::vector<MessagePattern> kMessagePatterns = {
    {model::kIgnoredLineWarning},
    {model::kUnknownKeyWarning},
    {hand_off_text::kJournalFailed, 1U},
    {hand_off_text::kDataFolderOnDrive},
    {device::text::kReadBackFailed, kSecondIsMessage},
    {device::text::kReadBackDiffers, kSecondIsMessage},
    {device::text::kHoldsMore},
    {device::text::kFirstDifference},
    {device::text::kEjectFailed, kSecondIsMessage},
    {device::text::kNoBlockDevice},
    {device::text::kStillPresent},
    {device::text::kNotFound},
    {device::text::kNotMounted},
    {device::text::kSeveralDrives},
    {device::text::kNoDriveAt},
    {device::text::kCovered},
    {device::text::kNoLongerTheDrive},
    {device::text::kBusy},
    {device::text::kUnmountedDuringWrite},
    {device::text::kNoDriveLetter},
    {device::text::kUnsupportedDevice},
};

// The values are views into `message`, so a match must not outlive the text it was made from.
std::optional<PatternMatch> matchMessagePattern(std::string_view message) {
    for (const MessagePattern& pattern : kMessagePatterns) {
        // The pattern as literal pieces between its placeholders: each piece is found in the message in
        // turn, the first one at its start and the last one at its end.
        std::string_view rest = pattern.text.english;
        std::vector<std::string_view> values;
        std::string_view left = message;
        const std::size_t first = rest.find('%');
        if (!left.starts_with(rest.substr(0, first))) {
            continue;
        }
        left.remove_prefix(first);
        rest.remove_prefix(first);
        bool matched = true;
        while (matched && !rest.empty()) {
            const auto index = static_cast<std::size_t>(rest[1] - '1');
            rest.remove_prefix(2);
            const std::size_t next = rest.find('%');
            const std::string_view piece = rest.substr(0, next);
            std::size_t end = std::string_view::npos;
            if (next == std::string_view::npos) {
                // The last piece is tied to the end, an inner one to its first find: "%1 on %2."
                // against "a on b on c." gives "a" and "b on c". When the pattern ends in a
                // placeholder the piece is empty and the value takes all that is left.
                end = left.ends_with(piece) ? left.size() - piece.size() : std::string_view::npos;
            } else if (!piece.empty()) {
                end = left.find(piece);
            }
            if (end == std::string_view::npos) {
                matched = false;
                break;
            }
            const std::string_view value = left.substr(0, end);
            // %2 may come before %1: values then grows to two, and the empty view at index 0 is
            // filled later.
            if (values.size() <= index) {
                values.resize(index + 1);
            } else if (!values[index].empty() && values[index] != value) {
                matched = false; // the same placeholder twice, with two values
            }
            values[index] = value;
            left.remove_prefix(end + piece.size());
            rest.remove_prefix(piece.size());
        }
        if (matched && left.empty()) {
            return PatternMatch{pattern, std::move(values)};
        }
    }
    return std::nullopt;
}

std::string shownError(const CommandError& error, const Translator& translate) {
    if (!error.code) {
        return error.message;
    }
    const std::optional<std::string> pattern = translate(error.code->context, error.code->english);
    std::vector<std::string> shown;
    shown.reserve(error.values.size());
    for (const CommandError& value : error.values) {
        // The order is kept, so shown[0] is put in for %1. A plain value has no code and comes
        // back as its message, which ends the recursion.
        shown.push_back(shownError(value, translate));
    }
    const std::vector<std::string_view> values(shown.begin(), shown.end());
    return model::withValues(pattern ? std::string_view(*pattern) : error.code->english, values);
}

std::string shownRecordedText(std::string_view english, const Translator& translate) {
    return shownAt(english, translate, 0);
}

} // namespace kc::backend
