/*
 * Converts between configuration text and a ConfigModel. Reading starts from the default model,
 * then matches each line's key, normalizes its value and stores it, collecting warnings for lines
 * it can't use. Writing puts the settings under section headings in a fixed order. Both apply the
 * schedule rule to a complete model: reading after the last line, writing on its own copy.
 * Normalizing only settles spelling, so an invalid value still reaches the model.
 */
#include "model/device_module.h"
#include "model/field_rules.h"
#include "model/plain_text.h"
#include "model/text_rules.h"

namespace kc::model {
namespace {

using detail::isAsciiDigit;

// Splits at CR LF, lone LF and lone CR; calls onLine for every line, the empty last one included.
template <typename OnLine> void forEachLine(std::string_view text, OnLine&& onLine) {
    // Each round drops one line and its break, so "a\r\n" yields "a" and then an empty line, and
    // empty text yields one empty line.
    while (true) {
        const std::size_t brk = text.find_first_of("\r\n");
        if (brk == std::string_view::npos) {
            onLine(text);
            return;
        }
        onLine(text.substr(0, brk));
        // CR LF has to count as one break, or each such line would be followed by an extra empty
        // one. The size test covers a CR that ends the text.
        const std::size_t width =
            (text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n') ? 2 : 1;
        text.remove_prefix(brk + width);
    }
}

// The warning's text with the line or key in place of its %1.
std::string joined(std::string_view pattern, std::string_view text) {
    // Both patterns used here contain %1, which the two substr calls rely on; a %1 inside the
    // inserted text stays as it is.
    const std::size_t at = pattern.find("%1");
    std::string out;
    out.reserve(pattern.size() + text.size());
    out.append(pattern.substr(0, at));
    out.append(text);
    out.append(pattern.substr(at + 2));
    return out;
}

void appendLine(std::string& out, std::string_view key, const std::string& value) {
    out.append(key);
    out.push_back('=');
    out.append(value);
    out.push_back('\n');
}

} // namespace

std::optional<ConfigKey> canonicalKey(std::string_view key) {
    const std::string lowered = toLower(key);
    for (const ConfigKey candidate : kAllConfigKeys) {
        const std::string_view name = keyName(candidate);
        // The names keep their capitals, so the comparison folds them: "WAKE" is lowered to "wake"
        // and matches "Wake".
        if (lowered.size() == name.size() && equalAsciiCaseInsensitive(name, lowered)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string normalizeTimeZone(std::string_view value) {
    // [+-]? digit{1,2} ':' digit{2}
    std::string_view rest = value;
    char sign = '+';
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        sign = rest.front();
        rest.remove_prefix(1);
    }
    const std::size_t colon = rest.find(':');
    // The colon test comes first so that the digit tests index only inside rest. Only the shape is
    // checked: "99:99" passes and becomes "+99:99".
    const bool shaped = (colon == 1 || colon == 2) && rest.size() == colon + 3 && isAsciiDigit(rest[0]) &&
                        isAsciiDigit(rest[colon - 1]) && isAsciiDigit(rest[colon + 1]) &&
                        isAsciiDigit(rest[colon + 2]);
    if (!shaped) {
        return toUpper(value);
    }
    std::string out(1, sign);
    // "8:00" becomes "+08:00" and "-5:30" becomes "-05:30".
    if (colon == 1) {
        out.push_back('0');
    }
    out.append(rest);
    return out;
}

std::string normalizeSpeedMask(std::string_view value) {
    std::string upper = toUpper(value);
    if (upper == "OFF") {
        return upper;
    }
    // digit+ space* ("km" | "mi"), the unit in any ASCII letter case
    std::size_t digits = 0;
    while (digits < value.size() && isAsciiDigit(value[digits])) {
        ++digits;
    }
    // With two characters left after the digits, the unit can't overlap them and size() - 2 can't
    // wrap around.
    if (digits == 0 || value.size() < digits + 2) {
        return upper;
    }
    const std::string_view unit = value.substr(value.size() - 2);
    const bool km = equalAsciiCaseInsensitive(unit, "km");
    if (!km && !equalAsciiCaseInsensitive(unit, "mi")) {
        return upper;
    }
    // For "10 mi" this is the single space; anything but white space, such as the ".5" of
    // "10.5km", leaves the value merely upper-cased.
    const std::string_view between = value.substr(digits, value.size() - 2 - digits);
    if (!detail::trimView(between).empty()) {
        return upper;
    }
    std::string out(value.substr(0, digits));
    out.append(km ? "KM" : "MI");
    return out;
}

std::string normalizeValue(ConfigKey key, std::string_view trimmedValue) {
    switch (key) {
    case ConfigKey::TimeZone:
        return normalizeTimeZone(trimmedValue);
    case ConfigKey::SpeedMask:
        return normalizeSpeedMask(trimmedValue);
    case ConfigKey::LogMode:
        if (toLower(trimmedValue) == "1hz") {
            return "1Hz";
        }
        return std::string(trimmedValue);
    case ConfigKey::Fusion: {
        std::string upper = toUpper(trimmedValue);
        // Order and separator don't matter: "imu, gnss" is stored as "GNSS+IMU", while "gnss"
        // alone is just upper-cased.
        if (upper.find("GNSS") != std::string::npos && upper.find("IMU") != std::string::npos) {
            return "GNSS+IMU";
        }
        return upper;
    }
    case ConfigKey::MotionDetectionMode:
    case ConfigKey::Format:
    case ConfigKey::OneTrackPerDay:
    case ConfigKey::Schedule:
    case ConfigKey::Wake:
    case ConfigKey::Duration:
        break;
    }
    return toUpper(trimmedValue);
}

bool enforceSchedulePriority(ConfigModel& model) {
    if (detail::breaksSchedulePriority(model)) {
        model.set(ConfigKey::MotionDetectionMode, "OFF");
        return true;
    }
    return false;
}

ParseResult parse(std::string_view text) {
    ParseResult result{getDefaultModel(), {}};
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    forEachLine(text, [&result](std::string_view rawLine) {
        const std::string_view line = detail::trimView(rawLine);
        if (line.empty() || line.front() == ';' || line.front() == '#' ||
            (line.front() == '[' && line.back() == ']')) {
            return;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            result.warnings.push_back(joined(kIgnoredLineWarning, line));
            return;
        }
        const std::string_view keyText = detail::trimView(line.substr(0, equals));
        const std::optional<ConfigKey> key = canonicalKey(keyText);
        if (!key) {
            result.warnings.push_back(joined(kUnknownKeyWarning, keyText));
            return;
        }
        // Only the first '=' separates, so a value may contain others. An empty value replaces the
        // default, and a repeated key overwrites the earlier value while still counting in
        // settingLines.
        result.model.set(*key, normalizeValue(*key, detail::trimView(line.substr(equals + 1))));
        ++result.settingLines;
    });
    // Waits until all lines are read, since Schedule may come after MotionDetectionMode.
    if (enforceSchedulePriority(result.model)) {
        result.warnings.emplace_back(kSchedulePriorityWarning);
    }
    return result;
}

bool setsNoSetting(const ParseResult& parsed) noexcept {
    return parsed.settingLines == 0;
}

std::string serialize(const ConfigModel& model) {
    ConfigModel copy = model;
    enforceSchedulePriority(copy);
    // Taken after the rule has run, so the conditions match the values being written.
    const detail::FieldConditions conditions = detail::conditionsOf(copy);

    std::string out;
    // A field that does not apply is left out, except motion detection: always written, OFF under a schedule.
    const auto line = [&](ConfigKey key) {
        // A setting left out here comes back as its default when the text is read again.
        if (key == ConfigKey::MotionDetectionMode || !detail::disabledReason(conditions, key)) {
            appendLine(out, keyName(key), copy.get(key));
        }
    };
    out.append("[SETTINGS]\n");
    line(ConfigKey::TimeZone);
    line(ConfigKey::MotionDetectionMode);
    out.append("\n[RECORD]\n");
    line(ConfigKey::Format);
    line(ConfigKey::Fusion);
    line(ConfigKey::LogMode);
    line(ConfigKey::SpeedMask);
    line(ConfigKey::OneTrackPerDay);
    out.append("\n[SCHEDULE]\n");
    line(ConfigKey::Schedule);
    line(ConfigKey::Wake);
    line(ConfigKey::Duration);
    return out;
}

} // namespace kc::model
