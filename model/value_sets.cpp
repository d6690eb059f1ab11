/*
 * Holds the names of the configuration keys and the values each choice field may take, and is what
 * validation compares a model with. Key names are found by the key's numeric value, and the way
 * back from a name searches the same table. The value sets are constant arrays with static
 * storage, handed out as spans, so nothing is copied and a span stays valid as long as the program
 * runs.
 */
#include "model/device_module.h"

#include <array>

namespace kc::model {
namespace {

// The order must follow the numeric values of ConfigKey, as keyName() indexes this table with
// them; swapping two entries would silently swap two fields.
constexpr std::array<std::string_view, kConfigKeyCount> kKeyNames = {
    "TimeZone",  "MotionDetectionMode", "Format",   "Fusion", "LogMode",
    "SpeedMask", "OneTrackPerDay",      "Schedule", "Wake",   "Duration",
};

// Ascending offsets, with the sign and two hour digits written out: "+00:00" is a member, "0:00"
// is not. The count must match the entries, since a count too high would add empty texts at the
// end as values.
constexpr std::array<std::string_view, 42> kTimeZones = {
    "-12:00", "-11:00", "-10:00", "-09:30", "-09:00", "-08:00", "-07:00", "-06:00", "-05:00",
    "-04:30", "-04:00", "-03:30", "-03:00", "-02:30", "-02:00", "-01:00", "+00:00", "+01:00",
    "+02:00", "+03:00", "+03:30", "+04:00", "+04:30", "+05:00", "+05:30", "+05:45", "+06:00",
    "+06:30", "+07:00", "+08:00", "+08:45", "+09:00", "+09:30", "+10:00", "+10:30", "+11:00",
    "+11:30", "+12:00", "+12:45", "+13:00", "+13:45", "+14:00",
};

// Validation upper-cases the motion detection, format, one-track-per-day and schedule values and
// the speed unit before comparing, so a lower-case entry in those sets could never match.
constexpr std::array<std::string_view, 4> kMotionDetectionModes = {"OFF", "L", "M", "H"};
constexpr std::array<std::string_view, 4> kFormats = {"FUSION", "CSV", "GPX", "NMEA"};
constexpr std::array<std::string_view, 3> kFusionContents = {"GNSS", "GNSS+IMU", "IMU"};
constexpr std::array<std::string_view, 2> kOneTrackPerDayValues = {"OFF", "ON"};
constexpr std::array<std::string_view, 2> kScheduleValues = {"OFF", "ON"};
constexpr std::array<std::string_view, 2> kSpeedMaskUnits = {"KM", "MI"};

// Fixed rates, distances and times; then every whole minute 1..59; then every whole hour 1..24.
constexpr std::array<std::string_view, 96> kLogModes = {
    "1Hz",   "5m",    "10m",   "20m",   "50m",   "100m",  "20ft",  "50ft",  "100ft", "200ft", "500ft",
    "5s",    "10s",   "1min",  "2min",  "3min",  "4min",  "5min",  "6min",  "7min",  "8min",  "9min",
    "10min", "11min", "12min", "13min", "14min", "15min", "16min", "17min", "18min", "19min", "20min",
    "21min", "22min", "23min", "24min", "25min", "26min", "27min", "28min", "29min", "30min", "31min",
    "32min", "33min", "34min", "35min", "36min", "37min", "38min", "39min", "40min", "41min", "42min",
    "43min", "44min", "45min", "46min", "47min", "48min", "49min", "50min", "51min", "52min", "53min",
    "54min", "55min", "56min", "57min", "58min", "59min", "1h",    "2h",    "3h",    "4h",    "5h",
    "6h",    "7h",    "8h",    "9h",    "10h",   "11h",   "12h",   "13h",   "14h",   "15h",   "16h",
    "17h",   "18h",   "19h",   "20h",   "21h",   "22h",   "23h",   "24h",
};

} // namespace

std::string_view keyName(ConfigKey key) noexcept {
    const auto index = static_cast<std::size_t>(key);
    // A number outside the table gives an empty name instead of a read past its end.
    return index < kKeyNames.size() ? kKeyNames[index] : std::string_view{};
}

// The match is exact, so "timezone" does not find TimeZone.
std::optional<ConfigKey> keyFromName(std::string_view name) noexcept {
    for (const ConfigKey key : kAllConfigKeys) {
        if (keyName(key) == name) {
            return key;
        }
    }
    return std::nullopt;
}

std::span<const std::string_view> timeZones() noexcept {
    return kTimeZones;
}
std::span<const std::string_view> motionDetectionModes() noexcept {
    return kMotionDetectionModes;
}
std::span<const std::string_view> formats() noexcept {
    return kFormats;
}
std::span<const std::string_view> fusionContents() noexcept {
    return kFusionContents;
}
std::span<const std::string_view> logModes() noexcept {
    return kLogModes;
}
std::span<const std::string_view> oneTrackPerDayValues() noexcept {
    return kOneTrackPerDayValues;
}
std::span<const std::string_view> scheduleValues() noexcept {
    return kScheduleValues;
}
std::span<const std::string_view> speedMaskUnits() noexcept {
    return kSpeedMaskUnits;
}

} // namespace kc::model
