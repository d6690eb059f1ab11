#pragma once

#include <string_view>

#include "model/translatable_text.h"

// The failures of the device commands, in English, as the commands answer them; the window and
// kalvorne-cli show them in the user's language. A value is written %1, %2: the drive's label or path,
// or a reason that is itself one of these texts or the system's.
namespace kc::device::text {

// Finding the drive.
inline constexpr model::TextId kUnsupportedDevice =
    KC_TRANSLATABLE("Device", "Unsupported device id for volume detection: %1");
inline constexpr model::TextId kNotFound =
    KC_TRANSLATABLE("Device", "%1 not found. Plug in the device and wait until a drive named %1 appears.");
inline constexpr model::TextId kNotMounted = KC_TRANSLATABLE("Device", "%1 is not currently mounted.");
inline constexpr model::TextId kSeveralDrives = KC_TRANSLATABLE(
    "Device", "Multiple drives are labeled %1. Unplug the extras so only one remains, then try again.");
inline constexpr model::TextId kNoDriveAt = KC_TRANSLATABLE("Device", "No drive is mounted at %1 any more.");
inline constexpr model::TextId kCovered = KC_TRANSLATABLE(
    "Device", "The drive's folder %1 is covered by another file system; unmount it and try again.");
inline constexpr model::TextId kNoLongerTheDrive =
    KC_TRANSLATABLE("Device", "The drive at %1 is no longer the one that was found.");

// Writing.
inline constexpr model::TextId kBusy = KC_TRANSLATABLE("Device", "%1 is being written by another program");
inline constexpr model::TextId kUnmountedDuringWrite = KC_TRANSLATABLE(
    "Device", "%1 was unmounted before the write was finished. Plug it in again and write once more.");
// %1 the label, %2 why.
inline constexpr model::TextId kReadBackFailed = KC_TRANSLATABLE(
    "Device",
    "Could not read CONFIG.TXT back from %1 to verify it (%2). Write it again before unplugging the "
    "device.");
inline constexpr model::TextId kReadBackDiffers = KC_TRANSLATABLE(
    "Device",
    "CONFIG.TXT on %1 does not read back as written (%2). Write it again; if this repeats, the drive "
    "may be full or failing.");
// How it differs: %1 the bytes written; %1 the first byte that differs, %2 the bytes written.
inline constexpr model::TextId kHoldsMore =
    KC_TRANSLATABLE("Device", "it holds more than the %1 bytes written");
inline constexpr model::TextId kFirstDifference =
    KC_TRANSLATABLE("Device", "first difference at byte %1 of the %2 written");

// Ejecting and revealing. %1 the label, %2 why.
inline constexpr model::TextId kEjectFailed = KC_TRANSLATABLE(
    "Device", "Could not eject %1 automatically (%2). Use Safely Remove Hardware in the system tray, then "
              "unplug the device.");
inline constexpr model::TextId kUnknownError = KC_TRANSLATABLE("Device", "unknown error");
inline constexpr model::TextId kNoEjectTool =
    KC_TRANSLATABLE("Device", "neither udisksctl of udisks2 nor umount is installed");
inline constexpr model::TextId kNoBlockDevice = KC_TRANSLATABLE("Device", "no block device is mounted at %1");
inline constexpr model::TextId kStillPresent = KC_TRANSLATABLE(
    "Device",
    "Eject was requested for %1, but the volume is still present. Use Safely Remove Hardware in the "
    "system tray, then unplug the device.");
inline constexpr model::TextId kNoDriveLetter =
    KC_TRANSLATABLE("Device", "Could not determine drive letter for %1.");
inline constexpr model::TextId kRevealFailed =
    KC_TRANSLATABLE("Device", "Could not reveal path in Explorer.");

} // namespace kc::device::text
