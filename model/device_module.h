#pragma once

#include "model/config_model.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kc::model {

struct ParseResult {
    ConfigModel model;
    std::vector<std::string> warnings;
};

struct ValidationIssue {
    ConfigKey key;
    std::string level; // "error" or "info"
    std::string message;

    bool operator==(const ValidationIssue&) const = default;
};

// The one supported device model. Immutable; every operation is pure and never throws.
struct DeviceModule {
    std::string_view id;
    std::string_view displayName;
    std::string_view volumeLabel;
    std::string_view configFileName;

    ConfigModel (*getDefaultModel)();
    std::string (*getDefaultText)();
    ParseResult (*parse)(std::string_view text);
    std::string (*serialize)(const ConfigModel& model);
    std::vector<ValidationIssue> (*validate)(const ConfigModel& model);
    // Key names are taken as text so that any name can be asked about; unknown names always apply.
    bool (*isFieldEnabled)(const ConfigModel& model, std::string_view key);
    std::optional<std::string> (*fieldDisabledReason)(const ConfigModel& model, std::string_view key);
};

const DeviceModule& getDeviceModule() noexcept;

// The operations behind the module, also usable directly.
ConfigModel getDefaultModel();
std::string getDefaultText();
ParseResult parse(std::string_view text);
std::string serialize(const ConfigModel& model);
std::vector<ValidationIssue> validate(const ConfigModel& model);
bool isFieldEnabled(const ConfigModel& model, std::string_view key);
std::optional<std::string> fieldDisabledReason(const ConfigModel& model, std::string_view key);
bool hasErrors(std::span<const ValidationIssue> issues) noexcept;

// Turns MotionDetectionMode off when Schedule is ON; answers whether it changed the model.
bool enforceSchedulePriority(ConfigModel& model);

// Key lookup used when reading text: Unicode lower-casing, then exact comparison with the ten names.
std::optional<ConfigKey> canonicalKey(std::string_view key);
// The value as reading stores it; takes an already trimmed value.
std::string normalizeValue(ConfigKey key, std::string_view trimmedValue);
std::string normalizeTimeZone(std::string_view value);
std::string normalizeSpeedMask(std::string_view value);
bool isValidTimeOfDay(std::string_view value) noexcept;
bool isValidSpeedMask(std::string_view value);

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
std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);

} // namespace kc::model
