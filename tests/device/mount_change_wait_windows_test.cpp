#include <gtest/gtest.h>

#include <chrono>

#include <windows.h>

#include <dbt.h>

#include "device/mount_change_wait.h"

namespace kc::device {
namespace {

using namespace std::chrono_literals;

// The wait's hidden window, made on a thread of its own: given a moment to appear. None where the
// session has no window station (Wine without a display), where the wait falls back to sleeping.
HWND waitWindow() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (HWND window = FindWindowW(L"KalvorneMountChangeWait", nullptr))
            return window;
        Sleep(20);
    }
    return nullptr;
}

// The notice the system broadcasts to top-level windows, delivered to the wait's hidden window.
void announce(HWND window, WPARAM event) {
    SendMessageW(window, WM_DEVICECHANGE, event, 0);
}

TEST(MountChangeWait, wakesAtAVolumeArrivingOrLeavingAndNotOtherwise) {
    const auto wait = makeMountChangeWait();
    HWND window = waitWindow();
    if (window == nullptr)
        GTEST_SKIP() << "no window can be made in this session (no display): the wait sleeps instead";
    EXPECT_FALSE(wait->waitForChange(20ms));
    announce(window, DBT_DEVNODES_CHANGED);
    EXPECT_FALSE(wait->waitForChange(0ms)) << "other device changes are not a volume's";
    for (const WPARAM event : {DBT_DEVICEARRIVAL, DBT_DEVICEREMOVECOMPLETE}) {
        announce(window, event);
        EXPECT_TRUE(wait->waitForChange(60s));
        EXPECT_FALSE(wait->waitForChange(0ms)) << "taken note of once";
    }
}

} // namespace
} // namespace kc::device
