#include "model/device_module.h"
#include "model/field_rules.h"
#include "model/plain_text.h"
#include "model/text_rules.h"
#include "model/translatable_text.h"

namespace kc::model {

namespace detail {

// Fusion content counts only under the FUSION format: with Format CSV and Fusion IMU, imuOnly
// stays false and the logging mode still applies.
FieldConditions conditionsOf(const ConfigModel& model) {
    const bool fusionFormat = toUpper(model.get(ConfigKey::Format)) == "FUSION";
    return {
        .fusionFormat = fusionFormat,
        .imuOnly = fusionFormat && toUpper(model.get(ConfigKey::Fusion)) == "IMU",
        .scheduled = isScheduled(model),
    };
}

// Whatever is not ON in some letter case, an empty or invalid value included, counts as not
// scheduled.
bool isScheduled(const ConfigModel& model) {
    return toUpper(model.get(ConfigKey::Schedule)) == "ON";
}

// While the schedule is on, only OFF passes. A mode outside the value set breaks the priority too,
// so validate() can report the motion detection field twice.
bool breaksSchedulePriority(const ConfigModel& model) {
    return isScheduled(model) && toUpper(model.get(ConfigKey::MotionDetectionMode)) != "OFF";
}

} // namespace detail

namespace {

using detail::FieldConditions;
using detail::isAsciiDigit;

// The fields that can be disabled: when each applies, and why it does not. Every other field always applies.
struct ApplicabilityRule {
    ConfigKey key;
    // True means the field is enabled; the reason is used only when this returns false.
    bool (*applies)(const FieldConditions&);
    std::string_view reason;
};

constexpr std::string_view kScheduleOff =
    KC_TRANSLATABLE("Model", "Enable scheduled power-on to set wake time and duration.");

// One row per key, as ruleFor() stops at the first match. The lambdas capture nothing, which lets
// them become plain function pointers in a constant table.
constexpr ApplicabilityRule kApplicabilityRules[] = {
    {ConfigKey::Fusion, [](const FieldConditions& c) { return c.fusionFormat; },
     KC_TRANSLATABLE("Model", "Fusion content is not used for this format.")},
    {ConfigKey::LogMode, [](const FieldConditions& c) { return !c.imuOnly; },
     KC_TRANSLATABLE("Model", "Logging mode is ignored (continuous IMU recording).")},
    {ConfigKey::MotionDetectionMode, [](const FieldConditions& c) { return !c.scheduled; },
     KC_TRANSLATABLE(
         "Model", "Turn off scheduled power-on to use motion detection. Schedule has priority on Q-4800.")},
    {ConfigKey::Wake, [](const FieldConditions& c) { return c.scheduled; }, kScheduleOff},
    {ConfigKey::Duration, [](const FieldConditions& c) { return c.scheduled; }, kScheduleOff},
};

// The pointer leads into the static table and stays valid; null means that no rule can disable the
// field.
const ApplicabilityRule* ruleFor(ConfigKey key) noexcept {
    for (const ApplicabilityRule& rule : kApplicabilityRules) {
        if (rule.key == key) {
            return &rule;
        }
    }
    return nullptr;
}

// The value as the rules compare it with its value set.
std::string comparable(ConfigKey key, const ConfigModel& model) {
    const std::string& value = model.get(key);
    // "off" is compared as "OFF" for motion detection, while a logging mode is compared exactly as
    // held.
    return comparesUpperCased(key) ? toUpper(value) : value;
}

bool isComparableMember(ConfigKey key, const ConfigModel& model, std::span<const std::string_view> set) {
    return detail::isMember(comparable(key, model), set);
}

std::optional<std::string> toText(std::optional<std::string_view> text) {
    return text ? std::optional<std::string>(std::in_place, *text) : std::nullopt;
}

} // namespace

// The returned view refers to a text literal, so it outlives the conditions passed in.
std::optional<std::string_view> detail::disabledReason(const FieldConditions& conditions,
                                                       ConfigKey key) noexcept {
    const ApplicabilityRule* rule = ruleFor(key);
    if (rule == nullptr || rule->applies(conditions)) {
        return std::nullopt;
    }
    return rule->reason;
}

// Needs no model: a key without a row in the table is enabled whatever the other values are.
bool isAlwaysEnabled(ConfigKey key) noexcept {
    return ruleFor(key) == nullptr;
}

bool comparesUpperCased(ConfigKey key) noexcept {
    // Logging modes must stay out of this list: their set holds lower-case letters, so "1Hz"
    // turned into "1HZ" would no longer match.
    switch (key) {
    case ConfigKey::MotionDetectionMode:
    case ConfigKey::Format:
    case ConfigKey::OneTrackPerDay:
    case ConfigKey::Schedule:
        return true;
    default:
        return false;
    }
}

bool isFieldEnabled(const ConfigModel& model, ConfigKey key) {
    return !detail::disabledReason(detail::conditionsOf(model), key).has_value();
}

std::optional<std::string> fieldDisabledReason(const ConfigModel& model, ConfigKey key) {
    return toText(detail::disabledReason(detail::conditionsOf(model), key));
}

bool isFieldEnabled(const ConfigModel& model, std::string_view key) {
    const std::optional<ConfigKey> known = keyFromName(key);
    // An unknown name counts as enabled, and fieldDisabledReason() correspondingly gives no reason
    // for it.
    return !known || isFieldEnabled(model, *known);
}

std::optional<std::string> fieldDisabledReason(const ConfigModel& model, std::string_view key) {
    const std::optional<ConfigKey> known = keyFromName(key);
    return known ? fieldDisabledReason(model, *known) : std::nullopt;
}

// Accepts H:MM and HH:MM from 0:00 to 23:59, so both "7:05" and "07:05" pass.
bool isValidTimeOfDay(std::string_view value) noexcept {
    // Spaces around the time are tolerated and written as held, but a line break would split the
    // written line and lose the time on reading back.
    if (value.find_first_of("\r\n") != std::string_view::npos) {
        return false;
    }
    const std::string_view v = detail::trimView(value);
    const std::size_t colon = v.find(':');
    // A missing colon gives npos, which fails here too, before the position is used in sums and
    // indexes.
    if (colon != 1 && colon != 2) {
        return false;
    }
    // The length is compared first, so both minute digits exist when they are read. In "7:05" the
    // colon is at 1 and the size is 4.
    if (v.size() != colon + 3 || !isAsciiDigit(v[colon + 1]) || v[colon + 1] > '5' ||
        !isAsciiDigit(v[colon + 2])) {
        return false;
    }
    if (colon == 1) {
        return isAsciiDigit(v[0]);
    }
    const char tens = v[0];
    const char ones = v[1];
    // The ones digit is limited only after a 2: "19:00" and "23:00" pass, "24:00" does not.
    return isAsciiDigit(ones) && (tens == '0' || tens == '1' || (tens == '2' && ones <= '3'));
}

bool isValidSpeedMask(std::string_view value) {
    if (toUpper(value) == "OFF") {
        return true;
    }
    // 1..3 ASCII digits, then KM or MI in any ASCII letter case, nothing else; kSpeedMaskMin..kSpeedMaskMax.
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
    std::ranges::transform(unit, unit.begin(), asciiUpper);
    return detail::isMember(unit, speedMaskUnits()) && number >= kSpeedMaskMin && number <= kSpeedMaskMax;
}

std::vector<ValidationIssue> validate(const ConfigModel& model) {
    std::vector<ValidationIssue> issues;
    const auto error = [&issues](ConfigKey key, std::string_view message) {
        issues.push_back({key, IssueLevel::Error, std::string(message)});
    };
    const FieldConditions conditions = detail::conditionsOf(model);
    const std::string format = comparable(ConfigKey::Format, model);

    if (!isComparableMember(ConfigKey::TimeZone, model, timeZones())) {
        error(ConfigKey::TimeZone, KC_TRANSLATABLE("Model", "Invalid time zone."));
    }
    if (!isComparableMember(ConfigKey::MotionDetectionMode, model, motionDetectionModes())) {
        error(ConfigKey::MotionDetectionMode, KC_TRANSLATABLE("Model", "Invalid motion detection mode."));
    }
    if (!detail::isMember(format, formats())) {
        error(ConfigKey::Format, KC_TRANSLATABLE("Model", "Invalid file format."));
    }
    if (conditions.fusionFormat && !isComparableMember(ConfigKey::Fusion, model, fusionContents())) {
        error(ConfigKey::Fusion, KC_TRANSLATABLE("Model", "Invalid Fusion content."));
    }
    if (!conditions.imuOnly && !isComparableMember(ConfigKey::LogMode, model, logModes())) {
        error(ConfigKey::LogMode, KC_TRANSLATABLE("Model", "Invalid logging mode."));
    }
    if (!isValidSpeedMask(model.get(ConfigKey::SpeedMask))) {
        error(ConfigKey::SpeedMask, KC_TRANSLATABLE("Model", "Use OFF or 1–200 KM/MI."));
    }
    if (!isComparableMember(ConfigKey::OneTrackPerDay, model, oneTrackPerDayValues())) {
        error(ConfigKey::OneTrackPerDay, KC_TRANSLATABLE("Model", "Invalid one-track-per-day value."));
    }
    if (!isComparableMember(ConfigKey::Schedule, model, scheduleValues())) {
        error(ConfigKey::Schedule, KC_TRANSLATABLE("Model", "Invalid schedule value."));
    }
    if (conditions.scheduled) {
        if (!isValidTimeOfDay(model.get(ConfigKey::Wake))) {
            error(ConfigKey::Wake, KC_TRANSLATABLE("Model", "Wake time must be HH:MM (00:00–23:59)."));
        }
        if (!isValidTimeOfDay(model.get(ConfigKey::Duration))) {
            error(ConfigKey::Duration, KC_TRANSLATABLE("Model", "Duration must be HH:MM (00:00–23:59)."));
        }
        if (detail::breaksSchedulePriority(model)) {
            error(ConfigKey::MotionDetectionMode,
                  KC_TRANSLATABLE("Model", "Motion detection must be Off while scheduled power-on is On."));
        }
    }
    if ((format == "GPX" || format == "NMEA") && !model.get(ConfigKey::TimeZone).empty()) {
        issues.push_back({ConfigKey::TimeZone, IssueLevel::Info,
                          std::string(KC_TRANSLATABLE("Model", "Time zone has no effect for this format."))});
    }
    return issues;
}

// An empty list has no errors.
bool hasErrors(std::span<const ValidationIssue> issues) noexcept {
    for (const ValidationIssue& issue : issues) {
        if (issue.level == IssueLevel::Error) {
            return true;
        }
    }
    return false;
}

} // namespace kc::model
