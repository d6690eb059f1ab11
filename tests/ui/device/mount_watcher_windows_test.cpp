// The Windows mount watcher for real: Windows tells every top-level window of a volume that arrives or
// leaves by broadcasting WM_DEVICECHANGE with a DEV_BROADCAST_VOLUME, and the watcher must turn exactly
// those notices into mountsChanged. The broadcast is made here as the system makes it, because a real
// drive letter cannot be added in a test: Windows needs a device and administrator rights for one, and
// under Wine 8 the notice of a letter added through Wine's mount manager reached no program's window
// (there the program finds a new drive through its timed poll).
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <windows.h>

#include <dbt.h>

#include "ui/device/mount_watcher.h"

class MountWatcherWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void systemWatcher_signalsVolumeArrivalAndRemovalOnly_data();
    void systemWatcher_signalsVolumeArrivalAndRemovalOnly();
};

void MountWatcherWindowsTest::systemWatcher_signalsVolumeArrivalAndRemovalOnly_data() {
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("signalled");
    QTest::newRow("a volume arrives") << int(DBT_DEVICEARRIVAL) << true;
    QTest::newRow("a volume is removed") << int(DBT_DEVICEREMOVECOMPLETE) << true;
    QTest::newRow("removal is only asked about") << int(DBT_DEVICEQUERYREMOVE) << false;
    QTest::newRow("some device node changed") << int(DBT_DEVNODES_CHANGED) << false;
}

void MountWatcherWindowsTest::systemWatcher_signalsVolumeArrivalAndRemovalOnly() {
    QFETCH(int, event);
    QFETCH(bool, signalled);
    // WM_DEVICECHANGE goes to top-level windows, as the program's main window is.
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto watcher = kc::ui::makeMountWatcher();
    QSignalSpy changed(watcher.get(), &kc::ui::MountWatcher::mountsChanged);

    DEV_BROADCAST_VOLUME volume{};
    volume.dbcv_size = sizeof(volume);
    volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
    volume.dbcv_unitmask = 1u << ('R' - 'A');
    // Sent, not posted, as the system sends it: the notice carries a pointer.
    DWORD recipients = BSM_APPLICATIONS;
    QVERIFY(BroadcastSystemMessageW(BSF_QUERY | BSF_FORCEIFHUNG, &recipients, WM_DEVICECHANGE, WPARAM(event),
                                    reinterpret_cast<LPARAM>(&volume)) > 0);
    // The watcher hands the notice on after the window procedure has returned.
    if (signalled) {
        QTRY_COMPARE(changed.size(), 1);
    } else {
        QTest::qWait(300);
        QCOMPARE(changed.size(), 0);
    }
}

QTEST_MAIN(MountWatcherWindowsTest)
#include "mount_watcher_windows_test.moc"
