#pragma once

#include <memory>

#include <QApplication>
#include <QRect>
#include <QTest>

#include "tests/ui/fake_bridge.h"
#include "tests/ui/fake_dialogs.h"
#include "ui/shell/main_window.h"

namespace kc::ui::testing {

// The real window over a fake bridge and fake dialogs, as the window tests start it: placed on a desktop
// of 1920 × 1080 with a task bar (the offscreen screen itself is smaller), shown, and waited for until
// the first frame and the rest of the start are done.
struct WindowFixture {
    std::unique_ptr<FakeBridge> bridge;
    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<MainWindow> window;

    // False when the window was not shown or its start did not finish.
    [[nodiscard]] bool start() {
        bridge = std::make_unique<FakeBridge>();
        dialogs = std::make_unique<FakeDialogs>();
        window = std::make_unique<MainWindow>(*bridge, *dialogs);
        window->placeInArea(QRect(0, 0, 1920, 1040));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        if (!QTest::qWaitFor([this] { return window->isStartupDone(); }))
            return false;
        QApplication::setActiveWindow(window.get());
        return true;
    }

    // The window first: nothing it does on its way out may reach a bridge or dialogs already gone.
    void reset() {
        window.reset();
        dialogs.reset();
        bridge.reset();
    }

    ~WindowFixture() { reset(); }
};

} // namespace kc::ui::testing
