/*
 * Drives the main window's controller through pairs of steps: a cause that raises a notice, then a
 * mend that changes the state behind it. Device states come from canned answers to the volume
 * query, so no drive is needed. Each data row names both steps as strings, and the test body turns
 * them into polls, edits and writes.
 */
#include <QTest>

#include "tests/support/window_fixture.h"
#include "ui/shell/main_controller.h"

using kc::model::ConfigKey;
using kc::ui::Json;

// A notice that tells of a state goes once the state has, in the real window; other notices stay.
class NoticeCauseTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before each data row and cleanup after it, so a notice raised in one row
    // is not carried into the next.
    void init() { QVERIFY(fixture_.start()); }
    void cleanup() { fixture_.reset(); }

    void notice_goesWhenItsCauseIsGone_data() {
        // `cause` raises a notice; `mend` changes what the window sees; the notice then still shows or not.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("mend");
        QTest::addColumn<bool>("stays");
        QTest::newRow("two drives, one unplugged") << "two drives"
                                                   << "one drive" << false;
        QTest::newRow("two drives, both unplugged") << "two drives"
                                                    << "no drive" << false;
        // Polling the same state again must not clear the notice: the cause still holds.
        QTest::newRow("two drives, still two") << "two drives"
                                               << "two drives" << true;
        QTest::newRow("written without a drive, then plugged in") << "write, no drive"
                                                                  << "one drive" << false;
        QTest::newRow("written without a drive, still none") << "write, no drive"
                                                             << "no drive" << true;
        QTest::newRow("written with errors, then fixed") << "write, errors"
                                                         << "fix" << false;
        QTest::newRow("a failure of the system stays") << "system error"
                                                       << "one drive" << true;
    }
    void notice_goesWhenItsCauseIsGone() {
        QFETCH(QString, cause);
        QFETCH(QString, mend);
        QFETCH(bool, stays);
        kc::ui::MainController& c = fixture_.window->controller();
        // The poll goes first, so that there is a query to answer. Any text but the two compared
        // here gives no volume, which is how "no drive" works. A failed QVERIFY leaves only the
        // lambda, but still marks the test as failed.
        const auto poll = [&](const QString& drives) {
            c.device().poll();
            QVERIFY(fixture_.bridge->answerValue(
                QStringLiteral("find_device_volume"),
                drives == QLatin1String("two drives")  ? kc::ui::testing::volumeMany()
                : drives == QLatin1String("one drive") ? kc::ui::testing::volumeOne()
                                                       : kc::ui::testing::volumeNone()));
        };
        if (cause == QLatin1String("two drives")) {
            poll(cause);
        } else if (cause == QLatin1String("write, no drive")) {
            poll(QStringLiteral("no drive"));
            c.write();
        } else if (cause == QLatin1String("write, errors")) {
            // With one drive present, the bad time zone is what is left to hinder the write, not a
            // missing drive.
            poll(QStringLiteral("one drive"));
            c.edit().onFieldChange(ConfigKey::TimeZone, QStringLiteral("+99:00"));
            c.write();
        } else {
            c.dialogs().showNotice(QStringLiteral("Permission denied (os error 13)"));
        }
        QVERIFY(c.dialogs().notice());
        // Copied before the mend, so the check at the end also catches a notice that was replaced
        // by another.
        const QString shown = *c.dialogs().notice();
        if (mend == QLatin1String("fix"))
            c.edit().onFieldChange(ConfigKey::TimeZone, QStringLiteral("+01:00"));
        else
            poll(mend);
        // Checked without waiting: the notice has to go within the mend call itself.
        QCOMPARE(c.dialogs().notice().has_value(), stays);
        if (stays)
            QCOMPARE(*c.dialogs().notice(), shown);
    }

private:
    kc::ui::testing::WindowFixture fixture_;
};

QTEST_MAIN(NoticeCauseTest)
#include "notice_cause_test.moc"
