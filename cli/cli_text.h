#pragma once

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

} // namespace text

} // namespace kc::cli
