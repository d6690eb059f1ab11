#include "ui/look.h"

namespace kc::ui::look {

// Segoe UI at 9 points, the size Windows gives its message boxes.
double defaultFontPointSize() {
    return 9;
}

} // namespace kc::ui::look
