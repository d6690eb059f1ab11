// macOS: DiskArbitration reports disks that appear or go and volumes whose mount path changes, on the
// main run loop that Qt's event loop runs.
#include "ui/device/mount_watcher.h"

#include <DiskArbitration/DiskArbitration.h>

namespace kc::ui {

namespace {

class MacMountWatcher final : public MountWatcher {
public:
    // Without a session the object still exists but never signals, and the destructor has nothing
    // to undo.
    MacMountWatcher() : session_(DASessionCreate(kCFAllocatorDefault)) {
        if (!session_)
            return;
        // A null match means all disks. Disks already present are reported as appeared too, so a
        // first signal need not mean that anything changed.
        DARegisterDiskAppearedCallback(session_, nullptr, &diskChanged, this);
        DARegisterDiskDisappearedCallback(session_, nullptr, &diskChanged, this);
        DARegisterDiskDescriptionChangedCallback(session_, nullptr, kDADiskDescriptionWatchVolumePath,
                                                 &descriptionChanged, this);
        DASessionScheduleWithRunLoop(session_, CFRunLoopGetMain(), kCFRunLoopDefaultMode);
    }
    MacMountWatcher(const MacMountWatcher&) = delete;
    MacMountWatcher& operator=(const MacMountWatcher&) = delete;
    ~MacMountWatcher() override {
        if (!session_)
            return;
        // Undone before the members go: the callbacks hold a raw `this`, and unregistering finds
        // them by the same function and context that were registered.
        DASessionUnscheduleFromRunLoop(session_, CFRunLoopGetMain(), kCFRunLoopDefaultMode);
        DAUnregisterCallback(session_, reinterpret_cast<void*>(&diskChanged), this);
        DAUnregisterCallback(session_, reinterpret_cast<void*>(&descriptionChanged), this);
        // The session came from a Create function, so this object owns the reference.
        CFRelease(session_);
    }

private:
    static void diskChanged(DADiskRef, void* context) {
        // Queued, so that receivers run from the event loop and not inside the DiskArbitration
        // callback; Qt drops the call if the watcher is destroyed first.
        QMetaObject::invokeMethod(static_cast<MacMountWatcher*>(context), &MountWatcher::mountsChanged,
                                  Qt::QueuedConnection);
    }
    static void descriptionChanged(DADiskRef disk, CFArrayRef, void* context) { diskChanged(disk, context); }

    DASessionRef session_;
};

} // namespace

std::unique_ptr<MountWatcher> makeMountWatcher() {
    return std::make_unique<MacMountWatcher>();
}

} // namespace kc::ui
