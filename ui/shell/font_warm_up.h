#pragma once

#include <thread>

namespace kc::ui {

// Reads the system's font configuration on a thread of its own while the application object and the window
// are being built, so that the window's first text does not wait for it. Made before the QApplication; waits
// for its thread when it goes. Where the system keeps no such configuration it does nothing.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread thread_;
};

} // namespace kc::ui
