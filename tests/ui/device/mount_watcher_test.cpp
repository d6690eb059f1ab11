// The system's mount watcher for real: a mount and an unmount made by this test must each be noticed.
// Mounting needs root; skipped otherwise.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

#include "ui/device/mount_watcher.h"

class MountWatcherTest : public QObject {
    Q_OBJECT

private slots:
    void systemWatcher_signalsMountAndUnmount();
};

void MountWatcherTest::systemWatcher_signalsMountAndUnmount() {
    if (::geteuid() != 0)
        QSKIP("needs root to mount a file system");
    QTemporaryDir point;
    QVERIFY(point.isValid());
    auto watcher = kc::ui::makeMountWatcher();
    QSignalSpy changed(watcher.get(), &kc::ui::MountWatcher::mountsChanged);

    const QByteArray path = point.path().toLocal8Bit();
    if (::mount("kc-watch", path.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("tmpfs cannot be mounted here");
    QVERIFY(changed.wait(2000));
    changed.clear();
    QVERIFY(::umount2(path.constData(), 0) == 0);
    QVERIFY(changed.wait(2000));
    // Once told, it waits for the next change rather than firing on and on. Other programs may mount
    // meanwhile, so only a flood counts as a failure.
    changed.clear();
    QTest::qWait(100);
    QVERIFY2(changed.count() < 20, QByteArray::number(changed.count()).constData());
}

QTEST_GUILESS_MAIN(MountWatcherTest)
#include "mount_watcher_test.moc"
