#pragma once

#include <future>
#include <system_error>
#include <utility>

namespace kc::ui {

// How start-up work that uses Qt (drawing the logo, decoding the icon) is read ahead: on a short-lived
// thread of its own where the system allows it, else when its result is first needed, on the calling
// thread. One answer per OS (read_ahead_<os>.cpp).
std::launch readAheadLaunch();

// Starts `work` as readAheadLaunch() says; without a thread to spare, it runs when first needed instead.
template <typename Work> auto readAhead(Work&& work) {
    try {
        return std::async(readAheadLaunch(), work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::forward<Work>(work));
    }
}

} // namespace kc::ui
