// Linux: the kernel marks /proc/self/mountinfo with POLLPRI and POLLERR whenever a mount or an unmount
// changes this process's mount table. The poll that reports a change also takes note of it, so the
// next one waits for the next change; nothing has to be read.
#include "device/mount_change_wait.h"

#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace kc::device {

namespace {

class LinuxMountChangeWait final : public MountChangeWait {
public:
    LinuxMountChangeWait() : fd_(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {}
    LinuxMountChangeWait(const LinuxMountChangeWait&) = delete;
    LinuxMountChangeWait& operator=(const LinuxMountChangeWait&) = delete;
    ~LinuxMountChangeWait() override {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    bool waitForChange(std::chrono::milliseconds timeout) override {
        if (fd_ < 0) {
            std::this_thread::sleep_for(timeout);
            return false;
        }
        pollfd watched{.fd = fd_, .events = POLLPRI, .revents = 0};
        // A signal (Ctrl+C) ends the poll with EINTR, which is just an early return here.
        const int ready = ::poll(&watched, 1, static_cast<int>(timeout.count()));
        return ready > 0 && (watched.revents & (POLLPRI | POLLERR)) != 0;
    }

private:
    int fd_;
};

} // namespace

std::unique_ptr<MountChangeWait> makeMountChangeWait() {
    return std::make_unique<LinuxMountChangeWait>();
}

} // namespace kc::device
