// Windows: every top-level window receives WM_DEVICECHANGE when a volume arrives or leaves; a native
// event filter sees it before Qt drops it.
#include "ui/device/mount_watcher.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

#include <dbt.h>

namespace kc::ui {

namespace {

class WindowsMountWatcher final : public MountWatcher, public QAbstractNativeEventFilter {
public:
    WindowsMountWatcher() { QCoreApplication::instance()->installNativeEventFilter(this); }
    WindowsMountWatcher(const WindowsMountWatcher&) = delete;
    WindowsMountWatcher& operator=(const WindowsMountWatcher&) = delete;
    ~WindowsMountWatcher() override {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_DEVICECHANGE &&
            (msg->wParam == DBT_DEVICEARRIVAL || msg->wParam == DBT_DEVICEREMOVECOMPLETE))
            // Out of the window procedure first: the poll it starts must not run inside it.
            QMetaObject::invokeMethod(this, &MountWatcher::mountsChanged, Qt::QueuedConnection);
        return false; // Qt and the rest of the program still see the message
    }
};

} // namespace

std::unique_ptr<MountWatcher> makeMountWatcher() {
    return std::make_unique<WindowsMountWatcher>();
}

} // namespace kc::ui
