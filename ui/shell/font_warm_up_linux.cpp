#include "ui/shell/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace kc::ui {

// Qt's font database starts by loading fontconfig's configuration (parsing its XML files), the larger part of
// the time the first text of a program takes here. fontconfig keeps one configuration per process and builds
// it safely from any thread; whoever asks while it is being read waits for it or reads it again, and the
// first finished copy is kept.
FontWarmUp::FontWarmUp() {
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads it when the first text needs it, as without this.
    }
}

FontWarmUp::~FontWarmUp() {
    if (thread_.joinable())
        thread_.join();
}

} // namespace kc::ui
