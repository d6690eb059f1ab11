#include "ui/shell/read_ahead.h"

namespace kc::ui {

// Never on a thread of its own: with MinGW's emulated thread-local storage, a thread's storage is freed
// before the destructors of its thread-local objects run, and Qt keeps such objects (drawing text or
// loading an image plugin touches them). The thread's end then reads freed memory, and the program
// crashed at about every second start. Done when first needed, on the GUI thread.
std::launch readAheadLaunch() {
    return std::launch::deferred;
}

} // namespace kc::ui
