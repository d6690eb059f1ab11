#pragma once

#include <string_view>

// The Q-4800's identity. Header-only and free of the model's dependencies, so that device access (also built
// for Windows without ICU) names the device from the same place as the device module.
namespace kc::model {

inline constexpr std::string_view kQ4800Id = "q4800";
inline constexpr std::string_view kQ4800DisplayName = "Q-4800";
inline constexpr std::string_view kQ4800VolumeLabel = "Q-4800";
inline constexpr std::string_view kQ4800ConfigFileName = "CONFIG.TXT";

} // namespace kc::model
