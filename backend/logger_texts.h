#pragma once

#include <string_view>

#include "model/translatable_text.h"

// What the window and kalvorne-cli both say about the loggers they know by name and identity.
namespace kc::backend::logger_text {

inline constexpr model::TextId kNoIdentity = KC_TRANSLATABLE(
    "HandOff", "The drive does not tell its volume serial number or UUID, so it cannot be named.");
inline constexpr model::TextId kNameControl =
    KC_TRANSLATABLE("HandOff", "A logger's name cannot hold line breaks or other control characters.");
inline constexpr model::TextId kNameTooLong =
    KC_TRANSLATABLE("HandOff", "A logger's name can be at most 200 bytes long.");
// %1: the logger's name. The device bar and kalvorne-cli status say this for a named logger.
inline constexpr model::TextId kNamedConnected = KC_TRANSLATABLE("HandOff", "%1 (Q-4800) connected");

} // namespace kc::backend::logger_text
