#include "model/device_module.h"
#include "model/text_rules.h"

namespace kc::model {
namespace {

using detail::isAsciiDigit;

struct Conditions {
    bool fusionFormat;
    bool imuOnly;
    bool scheduled;
};

// Applicability compares Format, Fusion and Schedule upper-cased.
Conditions conditionsOf(const ConfigModel& model) {
    const bool fusionFormat = toUpper(model.get(ConfigKey::Format)) == "FUSION";
    return {
        .fusionFormat = fusionFormat,
        .imuOnly = fusionFormat && toUpper(model.get(ConfigKey::Fusion)) == "IMU",
        .scheduled = toUpper(model.get(ConfigKey::Schedule)) == "ON",
    };
}

std::optional<std::string> disabledReason(const Conditions& conditions, std::string_view keyText) {
    const std::optional<ConfigKey> key = keyFromName(keyText);
    if (!key) {
        return std::nullopt;
    }
    switch (*key) {
    case ConfigKey::Fusion:
        if (!conditions.fusionFormat) {
            return "Fusion content is not used for this format.";
        }
        break;
    case ConfigKey::LogMode:
        if (conditions.imuOnly) {
            return "Logging mode is ignored (continuous IMU recording).";
        }
        break;
    case ConfigKey::MotionDetectionMode:
        if (conditions.scheduled) {
            return "Turn off scheduled power-on to use motion detection. Schedule has priority on Q-4800.";
        }
        break;
    case ConfigKey::Wake:
    case ConfigKey::Duration:
        if (!conditions.scheduled) {
            return "Enable scheduled power-on to set wake time and duration.";
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

bool isUpperMember(const std::string& value, std::span<const std::string_view> set) {
    return detail::isMember(toUpper(value), set);
}

} // namespace

bool isFieldEnabled(const ConfigModel& model, std::string_view key) {
    return !disabledReason(conditionsOf(model), key).has_value();
}

std::optional<std::string> fieldDisabledReason(const ConfigModel& model, std::string_view key) {
    return disabledReason(conditionsOf(model), key);
}

bool isValidTimeOfDay(std::string_view value) noexcept {
    // Spaces around the time are tolerated and written as held, but a line break would split the
    // written line and lose the time on reading back.
    if (value.find_first_of("\r\n") != std::string_view::npos) {
        return false;
    }
    const std::string_view v = detail::trimView(value);
    const std::size_t colon = v.find(':');
    if (colon != 1 && colon != 2) {
        return false;
    }
    if (v.size() != colon + 3 || !isAsciiDigit(v[colon + 1]) || v[colon + 1] > '5' ||
        !isAsciiDigit(v[colon + 2])) {
        return false;
    }
    if (colon == 1) {
        return isAsciiDigit(v[0]);
    }
    const char tens = v[0];
    const char ones = v[1];
    return isAsciiDigit(ones) && (tens == '0' || tens == '1' || (tens == '2' && ones <= '3'));
}

bool isValidSpeedMask(std::string_view value) {
    if (toUpper(value) == "OFF") {
        return true;
    }
    // 1..3 ASCII digits, then KM or MI in any ASCII letter case, nothing else; 1 to 200.
    if (value.size() < 3 || value.size() > 5) {
        return false;
    }
    const std::size_t digits = value.size() - 2;
    int number = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (!isAsciiDigit(value[i])) {
            return false;
        }
        number = number * 10 + (value[i] - '0');
    }
    std::string unit(value.substr(digits));
    for (char& c : unit) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return (unit == "KM" || unit == "MI") && number >= 1 && number <= 200;
}

std::vector<ValidationIssue> validate(const ConfigModel& model) {
    std::vector<ValidationIssue> issues;
    const auto error = [&issues](ConfigKey key, std::string_view message) {
        issues.push_back({key, "error", std::string(message)});
    };
    const Conditions conditions = conditionsOf(model);
    const std::string format = toUpper(model.get(ConfigKey::Format));

    if (!detail::isMember(model.get(ConfigKey::TimeZone), timeZones())) {
        error(ConfigKey::TimeZone, "Invalid time zone.");
    }
    if (!isUpperMember(model.get(ConfigKey::MotionDetectionMode), motionDetectionModes())) {
        error(ConfigKey::MotionDetectionMode, "Invalid motion detection mode.");
    }
    if (!detail::isMember(format, formats())) {
        error(ConfigKey::Format, "Invalid file format.");
    }
    if (conditions.fusionFormat && !detail::isMember(model.get(ConfigKey::Fusion), fusionContents())) {
        error(ConfigKey::Fusion, "Invalid Fusion content.");
    }
    if (!conditions.imuOnly && !detail::isMember(model.get(ConfigKey::LogMode), logModes())) {
        error(ConfigKey::LogMode, "Invalid logging mode.");
    }
    if (!isValidSpeedMask(model.get(ConfigKey::SpeedMask))) {
        error(ConfigKey::SpeedMask, "Use OFF or 1–200 KM/MI.");
    }
    if (!isUpperMember(model.get(ConfigKey::OneTrackPerDay), oneTrackPerDayValues())) {
        error(ConfigKey::OneTrackPerDay, "Invalid one-track-per-day value.");
    }
    if (!isUpperMember(model.get(ConfigKey::Schedule), scheduleValues())) {
        error(ConfigKey::Schedule, "Invalid schedule value.");
    }
    if (conditions.scheduled) {
        if (!isValidTimeOfDay(model.get(ConfigKey::Wake))) {
            error(ConfigKey::Wake, "Wake time must be HH:MM (00:00–23:59).");
        }
        if (!isValidTimeOfDay(model.get(ConfigKey::Duration))) {
            error(ConfigKey::Duration, "Duration must be HH:MM (00:00–23:59).");
        }
        if (toUpper(model.get(ConfigKey::MotionDetectionMode)) != "OFF") {
            error(ConfigKey::MotionDetectionMode,
                  "Motion detection must be Off while scheduled power-on is On.");
        }
    }
    if ((format == "GPX" || format == "NMEA") && !model.get(ConfigKey::TimeZone).empty()) {
        issues.push_back({ConfigKey::TimeZone, "info", "Time zone has no effect for this format."});
    }
    return issues;
}

bool hasErrors(std::span<const ValidationIssue> issues) noexcept {
    for (const ValidationIssue& issue : issues) {
        if (issue.level == "error") {
            return true;
        }
    }
    return false;
}

} // namespace kc::model
