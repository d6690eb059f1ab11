/*
 * Lets readAhead() start its work at once on another thread.
 */
#include "ui/shell/read_ahead.h"

namespace kc::ui {

std::launch readAheadLaunch() {
    return std::launch::async;
}

} // namespace kc::ui
