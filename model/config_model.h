#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kc::model {

// The ten settings, in the order of the form and of the configuration text.
enum class ConfigKey {
    TimeZone,
    MotionDetectionMode,
    Format,
    Fusion,
    LogMode,
    SpeedMask,
    OneTrackPerDay,
    Schedule,
    Wake,
    Duration,
};

inline constexpr std::size_t kConfigKeyCount = 10;

inline constexpr std::array<ConfigKey, kConfigKeyCount> kAllConfigKeys = {
    ConfigKey::TimeZone,       ConfigKey::MotionDetectionMode,
    ConfigKey::Format,         ConfigKey::Fusion,
    ConfigKey::LogMode,        ConfigKey::SpeedMask,
    ConfigKey::OneTrackPerDay, ConfigKey::Schedule,
    ConfigKey::Wake,           ConfigKey::Duration,
};

// The key's name exactly as the device spells it ("OneTrackPerDay").
std::string_view keyName(ConfigKey key) noexcept;

// Exact (case-sensitive) lookup of a key name; none for anything else.
std::optional<ConfigKey> keyFromName(std::string_view name) noexcept;

// All ten settings as UTF-8 text. Always complete; values may be invalid. A plain value type.
class ConfigModel {
public:
    const std::string& get(ConfigKey key) const { return values_[static_cast<std::size_t>(key)]; }
    void set(ConfigKey key, std::string value) { values_[static_cast<std::size_t>(key)] = std::move(value); }

    bool operator==(const ConfigModel&) const = default;

private:
    std::array<std::string, kConfigKeyCount> values_{};
};

} // namespace kc::model
