/*
 * Checks what the user reads about a fleet run and about the journal: the wording of a drive's
 * results, the lines of the journal dialog, the count the fleet dialog starts with, and the panel
 * as a run goes on. The widgets are read through their accessors and their host is not shown. The
 * panel is given the controller anew by display() after each step, so a change of the run appears
 * only after that call.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "tests/ui/fake_bridge.h"
#include "ui/drive_result_text.h"
#include "ui/fleet/fleet_dialog.h"
#include "ui/fleet/fleet_panel.h"
#include "ui/journal/journal_dialog.h"

using kc::ui::FleetController;
using kc::ui::FleetPanel;
using kc::ui::JournalDialog;
using kc::ui::JournalEntry;
using kc::ui::testing::FakeBridge;

namespace {

// Takes for granted that the fake's status can be decoded. A single drive is what makes an armed
// controller send its hand-off.
kc::ui::DeviceVolumeStatus one(const char* path) {
    return *kc::ui::decodeDeviceVolumeStatus(kc::ui::testing::volumeOne(path));
}

} // namespace

class FleetWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs three step results with the line expected for them. An eject that was not
    // requested adds nothing to the line, while one that failed is named.
    void driveResultText_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("verification");
        QTest::addColumn<QString>("eject");
        QTest::addColumn<QString>("text");
        QTest::newRow("all done") << "ok"
                                  << "passed"
                                  << "ejected"
                                  << "written, read back, ejected";
        QTest::newRow("single write") << "ok"
                                      << "passed"
                                      << "not requested"
                                      << "written, read back";
        QTest::newRow("no read-back") << "ok"
                                      << "not checked"
                                      << "not requested"
                                      << "written, not read back";
        QTest::newRow("read back wrong") << "ok"
                                         << "failed"
                                         << "not requested"
                                         << "written, read back wrong";
        QTest::newRow("eject failed") << "ok"
                                      << "passed"
                                      << "failed"
                                      << "written, read back, not ejected";
        // After a failed write the other two steps say nothing, so the line ends there.
        QTest::newRow("write failed") << "failed"
                                      << "not checked"
                                      << "not requested"
                                      << "not written";
    }
    void driveResultText() {
        QFETCH(QString, write);
        QFETCH(QString, verification);
        QFETCH(QString, eject);
        QFETCH(QString, text);
        using namespace kc::model;
        using kc::ui::testing::resultNamed;
        // The rows hold results by name; the template argument chooses the enum in which each name
        // is looked up, since failed exists in more than one.
        QCOMPARE(kc::ui::driveResultText(resultNamed<WriteResult>(qPrintable(write)),
                                         resultNamed<Verification>(qPrintable(verification)),
                                         resultNamed<EjectResult>(qPrintable(eject))),
                 text);
    }

    void journalDialog_listsNewestFirstWithFailuresAndUnreadableLines() {
        QWidget host;
        host.resize(800, 600);
        JournalDialog dialog(&host);
        // Before a page is set, the list holds one line saying so rather than being empty.
        QCOMPARE(dialog.lines(), QStringList{QStringLiteral("No writes yet.")});
        kc::ui::JournalPage page;
        using namespace kc::model;
        // Entries go in oldest first, as in the journal, and are expected newest first. This one
        // has a volume id and a profile name; the next has neither, and its line must leave out
        // those parts along with their separators.
        page.entries.push_back(JournalEntry{
            "2026-05-17T09:30:00Z", "kalvorne-cli", "q4800", "/media/a", "1A2B-3C4D", "config-club-1", "Club",
            "ab", WriteResult::Ok, Verification::Passed, EjectResult::Ejected, std::nullopt, std::nullopt});
        page.entries.push_back(
            JournalEntry{"2026-05-17T09:31:05Z", "kalvorne-config", "q4800", "E:\\", std::nullopt,
                         std::nullopt, std::nullopt, "cd", WriteResult::Failed, Verification::NotChecked,
                         EjectResult::NotRequested, "Access is denied. (os error 5)", std::nullopt});
        // Times show on the local clock (here two hours ahead of UTC); the journal keeps UTC.
        qputenv("TZ", "XST-2");
        // Lines that could not be read are only counted, and the count comes last, below the
        // entries.
        page.unreadableLines = 2;
        dialog.setPage(page);
        // 09:31:05 UTC shows as 11:31, without seconds. In a POSIX TZ value the offset is what
        // must be added to reach UTC, so a zone ahead of it has a negative number.
        QCOMPARE(
            dialog.lines(),
            QStringList(
                {QString::fromUtf8("2026-05-17 11:31 \u00b7 E:\\ \u00b7 not written \u2014 Access is "
                                   "denied. (os error 5)"),
                 QString::fromUtf8("2026-05-17 11:30 \u00b7 /media/a [1A2B-3C4D] \u00b7 Club \u00b7 written, "
                                   "read back, ejected"),
                 QStringLiteral("2 line(s) of the journal hold no entry.")}));
    }

    void fleetDialog_startsWithTheCountChosen() {
        QWidget host;
        host.resize(800, 600);
        kc::ui::FleetDialog dialog(&host);
        QSignalSpy started(&dialog, &kc::ui::FleetDialog::startRequested);
        dialog.open();
        // Three is the count offered at first, and one the least that can be chosen.
        QCOMPARE(dialog.countBox()->value(), 3);
        QCOMPARE(dialog.countBox()->minimum(), 1);
        dialog.countBox()->setValue(5);
        // The signal has to carry the number now in the box, 5, and not the one the dialog opened
        // with.
        dialog.startButton()->click();
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.at(0).at(0).toInt(), 5);
    }

    // Takes one panel through never armed, waiting, stopping, stopped and dismissed.
    void fleetPanel_followsTheRun() {
        FakeBridge bridge;
        FleetController fleet(bridge, QStringLiteral("q4800"));
        QWidget host;
        FleetPanel panel(&host);
        panel.display(fleet);
        // isHidden() tells whether the widget itself was hidden. isVisible() would be false
        // throughout, because the host is not shown.
        QVERIFY(panel.isHidden()); // never armed

        fleet.arm(QStringLiteral("Format=CSV\n"), 2, std::nullopt, std::nullopt);
        panel.display(fleet);
        QVERIFY(!panel.isHidden());
        QCOMPARE(panel.progressLabel()->text(), QStringLiteral("Writing to several devices: 0 of 2 done"));
        QCOMPARE(panel.stateLabel()->text(), QStringLiteral("Plug in the next Q-4800."));
        QVERIFY(!panel.stopButton()->isHidden());
        QVERIFY(panel.closeButton()->isHidden());

        fleet.onDeviceStatus(one("E:\\"));
        // The hand-off is unanswered, so the stop has to wait. The panel says so and disables its
        // button, as a second press would change nothing.
        fleet.stop();
        panel.display(fleet);
        QCOMPARE(panel.stateLabel()->text(), QString::fromUtf8("Stopping after this device\u2026"));
        QVERIFY(!panel.stopButton()->isEnabled());

        // Built from the request just sent, so it has to come after the drive was reported.
        const kc::ui::Json entry = kc::ui::testing::handOffEntry(
            *bridge.last(QStringLiteral("hand_off_to_device")), "ok", "passed", "ejected");
        bridge.answerValue(QStringLiteral("hand_off_to_device"),
                           kc::ui::testing::handOffAnswer("ok", "passed", "ejected", nullptr, entry));
        panel.display(fleet);
        // The drive under way when the stop came is part of the total, hence 1 of 2.
        QCOMPARE(panel.progressLabel()->text(), QStringLiteral("Stopped: 1 of 2 devices written."));
        QCOMPARE(panel.lastDriveLabel()->text(),
                 QStringLiteral("Last device (E:\\): written, read back, ejected"));
        // Once the run is over there is nothing to stop, so the close button takes the place of
        // the stop button.
        QVERIFY(panel.stopButton()->isHidden());
        QVERIFY(!panel.closeButton()->isHidden());
        // Dismissing works on the controller; the panel hides only when it is next displayed.
        fleet.dismiss();
        panel.display(fleet);
        QVERIFY(panel.isHidden());
    }
};

// Widgets need a full application object, so this test cannot use the variant without a GUI.
QTEST_MAIN(FleetWidgetsTest)
#include "fleet_widgets_test.moc"
