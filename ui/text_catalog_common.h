#pragma once

#include "backend/hand_off_texts.h"

// The texts the window shares with kalvorne-cli live beside the hand-off; this name stays for code
// that has not moved to that header yet.
namespace kc::ui {
namespace common_text = kc::backend::hand_off_text;
} // namespace kc::ui
