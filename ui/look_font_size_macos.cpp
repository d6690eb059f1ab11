#include "ui/look.h"

namespace kc::ui::look {

// The system font at 13 points, the size of macOS's own controls.
double defaultFontPointSize() {
    return 13;
}

} // namespace kc::ui::look
