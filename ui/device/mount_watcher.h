#pragma once

#include <memory>

#include <QObject>

namespace kc::ui {

// Tells when the system's set of mounted drives may have changed, so that the device poll can run at
// once instead of at its next tick. One implementation per OS (mount_watcher_<os>.cpp); tests emit the
// signal themselves.
class MountWatcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void mountsChanged();
};

// The running system's watcher. Where the system offers no notice it never signals, and the poll's
// timer alone finds the drive.
std::unique_ptr<MountWatcher> makeMountWatcher();

} // namespace kc::ui
