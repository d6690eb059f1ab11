#pragma once

#include "model/config_model.h"
#include "model/device_identity.h"
#include "model/translatable_text.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kc::model {

// The warning of reading, and the notice of an edit, when scheduled power-on turns motion detection off.
inline constexpr model::TextId kSchedulePriorityWarning = KC_TRANSLATABLE(
    "Model", "Motion detection was turned off because scheduled power-on has priority (Schedule=ON).");
// The warnings of reading a line that is no setting, and a key the device does not know; %1 is the line or
// the key.
inline constexpr model::TextId kIgnoredLineWarning = KC_TRANSLATABLE("Model", "Ignored line: %1");
inline constexpr model::TextId kUnknownKeyWarning = KC_TRANSLATABLE("Model", "Unknown key: %1");

struct ParseResult {
    ConfigModel model;
    std::vector<std::string> warnings;
    // The lines that set one of the ten settings, whatever their value.
    std::size_t settingLines = 0;
};

// A text that sets none of the device's settings (empty, comments and sections only, or some other
// file altogether) says nothing to write: its model would be the factory defaults, which no one asked
// for. A text with some lines the device does not know and at least one setting is a configuration.
bool setsNoSetting(const ParseResult& parsed) noexcept;

// An error makes a model unfit to save or write; an info blocks nothing.
enum class IssueLevel { Error, Info };

struct ValidationIssue {
    ConfigKey key;
    IssueLevel level;
    std::string message;

    bool operator==(const ValidationIssue&) const = default;
};

// The model after one edit of one field, and whether scheduled power-on turned motion detection off for it.
struct FieldChange {
    ConfigModel model;
    bool motionDetectionTurnedOff = false;
};

// The operations behind the module, also usable directly.
ConfigModel getDefaultModel();
std::string getDefaultText();
ParseResult parse(std::string_view text);
std::string serialize(const ConfigModel& model);
std::vector<ValidationIssue> validate(const ConfigModel& model);
bool isFieldEnabled(const ConfigModel& model, ConfigKey key);
std::optional<std::string> fieldDisabledReason(const ConfigModel& model, ConfigKey key);
// By key name, so that any name can be asked about: unknown names always apply.
bool isFieldEnabled(const ConfigModel& model, std::string_view key);
std::optional<std::string> fieldDisabledReason(const ConfigModel& model, std::string_view key);
bool hasErrors(std::span<const ValidationIssue> issues) noexcept;

// Fields that apply whatever the other settings are: no rule ever disables them.
bool isAlwaysEnabled(ConfigKey key) noexcept;
// Fields whose values the rules compare upper-cased, so that "csv" counts as the "CSV" of the value set.
bool comparesUpperCased(ConfigKey key) noexcept;

// Sets `key` to `value` on a copy of `current`, as the user's edit. Turning scheduled power-on on also fills
// an empty wake time and duration with the defaults and turns motion detection off, which the device would
// ignore anyway.
FieldChange applyFieldChange(const ConfigModel& current, ConfigKey key, std::string_view value);

// Turns MotionDetectionMode off when Schedule is ON; answers whether it changed the model.
bool enforceSchedulePriority(ConfigModel& model);

// The one supported device model. Immutable; every operation is pure and never throws.
struct DeviceModule {
    std::string_view id;
    std::string_view displayName;
    std::string_view volumeLabel;
    std::string_view configFileName;

    ConfigModel getDefaultModel() const { return kc::model::getDefaultModel(); }
    std::string getDefaultText() const { return kc::model::getDefaultText(); }
    ParseResult parse(std::string_view text) const { return kc::model::parse(text); }
    std::string serialize(const ConfigModel& model) const { return kc::model::serialize(model); }
    std::vector<ValidationIssue> validate(const ConfigModel& model) const {
        return kc::model::validate(model);
    }
    bool isFieldEnabled(const ConfigModel& model, ConfigKey key) const {
        return kc::model::isFieldEnabled(model, key);
    }
    bool isFieldEnabled(const ConfigModel& model, std::string_view key) const {
        return kc::model::isFieldEnabled(model, key);
    }
    std::optional<std::string> fieldDisabledReason(const ConfigModel& model, ConfigKey key) const {
        return kc::model::fieldDisabledReason(model, key);
    }
    std::optional<std::string> fieldDisabledReason(const ConfigModel& model, std::string_view key) const {
        return kc::model::fieldDisabledReason(model, key);
    }
    bool isAlwaysEnabled(ConfigKey key) const noexcept { return kc::model::isAlwaysEnabled(key); }
    bool comparesUpperCased(ConfigKey key) const noexcept { return kc::model::comparesUpperCased(key); }
    FieldChange applyFieldChange(const ConfigModel& current, ConfigKey key, std::string_view value) const {
        return kc::model::applyFieldChange(current, key, value);
    }
};

const DeviceModule& getDeviceModule() noexcept;

// Key lookup used when reading text: Unicode lower-casing, then exact comparison with the ten names.
std::optional<ConfigKey> canonicalKey(std::string_view key);
// The value as reading stores it; takes an already trimmed value.
std::string normalizeValue(ConfigKey key, std::string_view trimmedValue);
std::string normalizeTimeZone(std::string_view value);
std::string normalizeSpeedMask(std::string_view value);
bool isValidTimeOfDay(std::string_view value) noexcept;
bool isValidSpeedMask(std::string_view value);
// The speed mask's threshold, in its unit: 1 to 200.
inline constexpr int kSpeedMaskMin = 1;
inline constexpr int kSpeedMaskMax = 200;

// Value sets in the order the form offers them.
std::span<const std::string_view> timeZones() noexcept;            // 42
std::span<const std::string_view> motionDetectionModes() noexcept; // OFF L M H
std::span<const std::string_view> formats() noexcept;              // FUSION CSV GPX NMEA
std::span<const std::string_view> fusionContents() noexcept;       // GNSS GNSS+IMU IMU
std::span<const std::string_view> logModes() noexcept;             // 96: fixed, minutes, hours
std::span<const std::string_view> oneTrackPerDayValues() noexcept; // OFF ON
std::span<const std::string_view> scheduleValues() noexcept;       // OFF ON (a separate set)
std::span<const std::string_view> speedMaskUnits() noexcept;       // KM MI

// Unicode helpers with the model's own trimming set and locale-independent full case mapping.
// Bytes that are not well-formed UTF-8 are never white space and pass through case mapping unchanged.
std::string trimText(std::string_view text);
// Unicode's White_Space property and ASCII letter case are in plain_text.h.
std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);

} // namespace kc::model
