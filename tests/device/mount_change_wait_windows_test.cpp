#include <gtest/gtest.h>

#include <chrono>

#include <windows.h>

#include <dbt.h>

#include "device/mount_change_wait.h"

namespace kc::device {
namespace {

using namespace std::chrono_literals;

// The notice the system broadcasts to top-level windows, delivered to the wait's hidden window.
void announce(WPARAM event) {
    HWND window = FindWindowW(L"KalvorneMountChangeWait", nullptr);
    ASSERT_NE(window, nullptr);
    SendMessageW(window, WM_DEVICECHANGE, event, 0);
}

TEST(MountChangeWait, wakesAtAVolumeArrivingOrLeavingAndNotOtherwise) {
    const auto wait = makeMountChangeWait();
    EXPECT_FALSE(wait->waitForChange(20ms));
    announce(DBT_DEVNODES_CHANGED);
    EXPECT_FALSE(wait->waitForChange(0ms)) << "other device changes are not a volume's";
    for (const WPARAM event : {DBT_DEVICEARRIVAL, DBT_DEVICEREMOVECOMPLETE}) {
        announce(event);
        EXPECT_TRUE(wait->waitForChange(60s));
        EXPECT_FALSE(wait->waitForChange(0ms)) << "taken note of once";
    }
}

} // namespace
} // namespace kc::device
