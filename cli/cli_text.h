#pragma once

#include <string>
#include <string_view>

namespace kc::cli {

// The wording of kalvorne-cli. Where the window has a text for the same situation, it is the window's.
namespace text {

inline constexpr std::string_view kProgram = "kalvorne-cli";

// The window's texts for the drive's state.
inline constexpr std::string_view kConnected = "Q-4800 connected";
inline constexpr std::string_view kWaitingDevice =
    "Waiting for Q-4800\u2026 Plug in the device via USB. The volume label must be Q-4800.";
inline constexpr std::string_view kMultipleDrives =
    "Multiple drives are labeled Q-4800. Unplug the extras so only one remains, then try again.";
inline constexpr std::string_view kNotFound =
    "Q-4800 not found. Plug in the device and wait until a drive named Q-4800 appears.";

std::string usage();
std::string tryHelp();

} // namespace text

} // namespace kc::cli
