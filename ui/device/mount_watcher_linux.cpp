// Linux: the kernel marks /proc/self/mountinfo with POLLPRI and POLLERR whenever a mount or an unmount
// changes this process's mount table; a socket notifier of the Exception kind polls for exactly that.
#include "ui/device/mount_watcher.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

namespace kc::ui {

namespace {

class LinuxMountWatcher final : public MountWatcher {
public:
    LinuxMountWatcher() : fd_(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0)
            return;
        auto* notifier = new QSocketNotifier(fd_, QSocketNotifier::Exception, this);
        // The poll that reports a change also takes note of it, so the next one waits for the next
        // change; nothing has to be read.
        connect(notifier, &QSocketNotifier::activated, this, &MountWatcher::mountsChanged);
    }
    LinuxMountWatcher(const LinuxMountWatcher&) = delete;
    LinuxMountWatcher& operator=(const LinuxMountWatcher&) = delete;
    ~LinuxMountWatcher() override {
        // The notifier must let go of the descriptor before it is closed.
        qDeleteAll(findChildren<QSocketNotifier*>());
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    int fd_;
};

} // namespace

std::unique_ptr<MountWatcher> makeMountWatcher() {
    return std::make_unique<LinuxMountWatcher>();
}

} // namespace kc::ui
