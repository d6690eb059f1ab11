#pragma once

#include <chrono>
#include <memory>

namespace kc::device {

// Wakes a waiting program when the system's set of mounted drives may have changed, so that it looks
// for drives at once instead of at its next tick. One implementation per OS
// (mount_change_wait_<os>.cpp); where the system gives no notice, it only sleeps.
class MountChangeWait {
public:
    virtual ~MountChangeWait() = default;
    // Returns after `timeout` or as soon as the mounted drives may have changed since the last call
    // (or since this object was made), whichever comes first; answers true in the second case. A
    // signal may end the wait early too, answering false.
    virtual bool waitForChange(std::chrono::milliseconds timeout) = 0;
};

std::unique_ptr<MountChangeWait> makeMountChangeWait();

} // namespace kc::device
