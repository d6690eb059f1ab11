#pragma once

#include <string_view>

#include "model/translatable_text.h"

// What the window and kalvorne-cli both say about the loggers they know by name and identity.
namespace kc::backend::logger_text {

inline constexpr std::string_view kNoIdentity = KC_TRANSLATABLE(
    "HandOff", "The drive does not tell its volume serial number or UUID, so it cannot be named.");
inline constexpr std::string_view kNameControl =
    KC_TRANSLATABLE("HandOff", "A logger's name cannot hold line breaks or other control characters.");
inline constexpr std::string_view kNameTooLong =
    KC_TRANSLATABLE("HandOff", "A logger's name can be at most 200 bytes long.");
// %1: the logger's name. The device bar and kalvorne-cli status say this for a named logger.
inline constexpr std::string_view kNamedConnected = KC_TRANSLATABLE("HandOff", "%1 (Q-4800) connected");

} // namespace kc::backend::logger_text
