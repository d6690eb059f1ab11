#include "ui/shell/font_warm_up.h"

namespace kc::ui {

// The system's font service is already running here: nothing to read ahead.
FontWarmUp::FontWarmUp() = default;

FontWarmUp::~FontWarmUp() = default;

} // namespace kc::ui
