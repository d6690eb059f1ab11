#pragma once

#include <string_view>

#include "model/translatable_text.h"

// Texts that the window and kalvorne-cli both show, in plain C++ so that the command line needs no Qt:
// the drive's state, and what the hand-off of a configuration to a drive says. The window's catalog
// takes them from here, so both programs always say the same.
namespace kc::backend::hand_off_text {

inline constexpr model::TextId kConnected = KC_TRANSLATABLE("HandOff", "Q-4800 connected");
inline constexpr model::TextId kWaitingDevice = KC_TRANSLATABLE(
    "HandOff", "Waiting for Q-4800\u2026 Plug in the device via USB. The volume label must be Q-4800.");
inline constexpr model::TextId kMultipleDrives = KC_TRANSLATABLE(
    "HandOff", "Multiple drives are labeled Q-4800. Unplug the extras so only one remains, then try again.");
inline constexpr model::TextId kNotFound = KC_TRANSLATABLE(
    "HandOff", "Q-4800 not found. Plug in the device and wait until a drive named Q-4800 appears.");

// The read-back after a write.
inline constexpr model::TextId kReadBackDiffers =
    KC_TRANSLATABLE("HandOff", "CONFIG.TXT on the drive does not hold the configuration that was written.");
inline constexpr model::TextId kReadBackGone =
    KC_TRANSLATABLE("HandOff", "The drive was gone before CONFIG.TXT could be read back.");
// %1: the folder of the profiles and the journal, %2: the drive's root.
inline constexpr model::TextId kDataFolderOnDrive = KC_TRANSLATABLE(
    "HandOff", "The folder of the profiles and the journal, %1, is on the Q-4800 drive at %2: nothing was "
               "written. Keep that folder on this computer (APPDATA, XDG_DATA_HOME or HOME).");
// A fleet run that finds a logger it wrote already, and an eject after a write that finds another drive.
inline constexpr model::TextId kAlreadyWritten = KC_TRANSLATABLE(
    "HandOff", "This Q-4800 was already written in this run \u2014 unplug it and plug in the next one.");
inline constexpr model::TextId kNotTheWrittenDrive = KC_TRANSLATABLE(
    "HandOff", "This is not the Q-4800 that was just written: nothing was ejected. The drive there now is "
               "another one; use Eject in the device bar to eject it.");
// %1: the journal's own message.
inline constexpr model::TextId kJournalFailed =
    KC_TRANSLATABLE("HandOff", "The journal could not record this write: %1");

// A text whose settings have errors is written to no drive.
inline constexpr model::TextId kConfigurationHasErrors =
    KC_TRANSLATABLE("HandOff", "The configuration has errors: nothing was written.");

// A roster run refuses a logger that its roster does not list.
inline constexpr model::TextId kNotInRoster = KC_TRANSLATABLE(
    "HandOff", "This Q-4800 is not in the roster: nothing was written. Unplug it and plug in the next one.");

} // namespace kc::backend::hand_off_text
