#pragma once

#include <string_view>

#include <QString>

namespace kc::ui {

// The texts that several features show alike, worded once so that a notice one feature showed is known
// again by another.

// A text that the backend words for the window and kalvorne-cli alike (the hand-off's, the loggers'), in
// the window's language.
QString sharedText(std::string_view english);
// "Fix the highlighted fields before writing."
QString validationFailedText();

} // namespace kc::ui
