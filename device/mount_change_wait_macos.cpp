// macOS: the notice of new volumes (Disk Arbitration) comes through a run loop, which this plain
// program does not have; the timed look for drives finds them.
#include "device/mount_change_wait.h"

#include <thread>

namespace kc::device {

namespace {

class SleepingMountChangeWait final : public MountChangeWait {
public:
    bool waitForChange(std::chrono::milliseconds timeout) override {
        std::this_thread::sleep_for(timeout);
        return false;
    }
};

} // namespace

std::unique_ptr<MountChangeWait> makeMountChangeWait() {
    return std::make_unique<SleepingMountChangeWait>();
}

} // namespace kc::device
