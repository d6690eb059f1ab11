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
    if (depth >= kDepthLimit) {
        return std::string(english);
    }
    const auto match = matchMessagePattern(english);
    if (!match) {
        return std::string(english);
    }
    const std::optional<std::string> pattern = translate(match->pattern.context, match->pattern.english);
    std::vector<std::string> shown;
    shown.reserve(match->values.size());
    for (std::size_t i = 0; i < match->values.size(); ++i) {
        shown.push_back(((match->pattern.messageValues >> i) & 1U) != 0
                            ? shownAt(match->values[i], translate, depth + 1)
                            : std::string(match->values[i]));
    }
    // The translated pattern with the values put in, in one pass.
    const std::string_view text = pattern ? std::string_view(*pattern) : match->pattern.english;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < shown.size()) {
                out += shown[index];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

const std::vector<MessagePattern> kMessagePatterns = {
    {"Model", model::kIgnoredLineWarning},
    {"Model", model::kUnknownKeyWarning},
    {"HandOff", hand_off_text::kJournalFailed, 1U},
    {"HandOff", hand_off_text::kDataFolderOnDrive},
    {"Device", device::text::kReadBackFailed, kSecondIsMessage},
    {"Device", device::text::kReadBackDiffers, kSecondIsMessage},
    {"Device", device::text::kHoldsMore},
    {"Device", device::text::kFirstDifference},
    {"Device", device::text::kEjectFailed, kSecondIsMessage},
    {"Device", device::text::kNoBlockDevice},
    {"Device", device::text::kStillPresent},
    {"Device", device::text::kNotFound},
    {"Device", device::text::kNotMounted},
    {"Device", device::text::kSeveralDrives},
    {"Device", device::text::kNoDriveAt},
    {"Device", device::text::kCovered},
    {"Device", device::text::kNoLongerTheDrive},
    {"Device", device::text::kBusy},
    {"Device", device::text::kUnmountedDuringWrite},
    {"Device", device::text::kNoDriveLetter},
    {"Device", device::text::kUnsupportedDevice},
};

std::optional<PatternMatch> matchMessagePattern(std::string_view message) {
    for (const MessagePattern& pattern : kMessagePatterns) {
        // The pattern as literal pieces between its placeholders: each piece is found in the message in
        // turn, the first one at its start and the last one at its end.
        std::string_view rest = pattern.english;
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
                end = left.ends_with(piece) ? left.size() - piece.size() : std::string_view::npos;
            } else if (!piece.empty()) {
                end = left.find(piece);
            }
            if (end == std::string_view::npos) {
                matched = false;
                break;
            }
            const std::string_view value = left.substr(0, end);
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

std::string shownMessage(std::string_view english, const Translator& translate) {
    return shownAt(english, translate, 0);
}

} // namespace kc::backend
