#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/hand_off_texts.h"

namespace kc::cli {

// The wording of kalvorne-cli. Where the window has a text for the same situation, it is the window's.
namespace text {

// The window's texts for the drive's state and the read-back.
using namespace kc::backend::hand_off_text;

std::string usage();
std::string tryHelp();
// "kalvorne-cli <version>", the version of this build.
std::string version();
// The help of one command: its synopsis, options and the exit statuses it can end with; nullopt for a
// name that is no command.
std::optional<std::string> commandHelp(std::string_view command);

// status answers once, so it tells what it saw rather than what it waits for.
inline constexpr std::string_view kNoDrive =
    "No Q-4800 drive found. Plug in the device via USB; its volume label must be Q-4800.";

} // namespace text

} // namespace kc::cli
