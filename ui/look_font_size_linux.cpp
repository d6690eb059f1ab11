#include "ui/look.h"

namespace kc::ui::look {

// 10 points, the size of KDE Plasma and of the Qt settings tools; GNOME starts at 11 and enlarges the look.
double defaultFontPointSize() {
    return 10;
}

} // namespace kc::ui::look
