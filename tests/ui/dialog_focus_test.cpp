/*
 * Drives the real main window by key presses, with a fake bridge standing in for the backend, and
 * checks which widget holds the keyboard before, during and after a dialog. Each test gets a newly
 * started window and an empty list of announcements, which an accessibility observer fills while
 * the test runs. Bridge calls stay pending until a test answers them, so a test first triggers a
 * call, then answers it, then looks at the dialog. The last test differs: it runs a modal file
 * dialog and steers it from a timer.
 */
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "tests/support/window_fixture.h"
#include "tests/support/write_answers.h"
#include "ui/accessible_interfaces.h"
#include "ui/device/info_dialogs.h"
#include "ui/form/config_form.h"
#include "ui/form/field_frame.h"
#include "ui/native_dialogs.h"
#include "ui/overlay_dialog.h"
#include "ui/shell/dialog_host.h"
#include "ui/shell/main_controller.h"

using kc::ui::Json;
using kc::ui::OverlayDialog;

namespace {

// The dialogs that announced themselves, by object name, while the observer listened.
std::vector<QString> announced;

void observe(QAccessibleEvent* event) {
    // A dialog counts only if it is already open when its alert arrives, so an alert sent before
    // opening leaves no trace and the test reports "not announced".
    if (event->type() == QAccessible::Alert)
        if (auto* dialog = qobject_cast<OverlayDialog*>(event->object()); dialog && dialog->isOpen())
            announced.push_back(dialog->objectName());
}

} // namespace

// Where the keyboard is when an in-window dialog opens, what its keys do, and where the keyboard goes when
// it closes, in the real window.
class DialogFocusTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, not just once per test. The list is emptied after the window has
    // started, so a row sees only its own announcements.
    void init() {
        QVERIFY(fixture_.start());
        announced.clear();
        kc::ui::accessibility::setEventObserver(&observe);
    }
    // The observer goes first, so nothing raised while the window is torn down reaches the list.
    void cleanup() {
        kc::ui::accessibility::setEventObserver(nullptr);
        fixture_.reset();
    }

    // Compares widgets by identity: the first entry of kAllConfigKeys must also be the field that
    // gets the focus at start, so reordering the keys or the form affects this test.
    void start_focusIsInTheFormsFirstField() {
        kc::ui::FieldFrame* first = fixture_.window->form()->frame(kc::model::kAllConfigKeys[0]);
        QVERIFY(first);
        QCOMPARE(QApplication::focusWidget(), first->control());
    }

    void dialog_takesTheFocusIsAnnouncedAndGivesItBack_data() {
        // Opened from `opener` with the keyboard; `focused` has the focus then; after `key` on it the
        // dialog is still open or not; closed (by `closer` if still open), the focus is on `focusAfter`.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("openAfterKey");
        QTest::addColumn<QString>("closer");
        QTest::addColumn<QString>("focusAfter");
        // The values must be streamed in the order and with the types of the columns above. That
        // is why the key goes in as an int, and the test turns it back into a Qt::Key.
        const auto row = [](const char* name, const char* dialog, const char* opener, const char* focused,
                            Qt::Key key, bool open, const char* closer, const char* after) {
            QTest::newRow(name) << QString::fromLatin1(dialog) << QString::fromLatin1(opener)
                                << QString::fromLatin1(focused) << int(key) << open
                                << QString::fromLatin1(closer) << QString::fromLatin1(after);
        };
        // The success and How to apply dialogs close only through their buttons.
        row("success, Escape", "writeSuccessDialog", "writeButton", "successEjectButton", Qt::Key_Escape,
            true, "successCloseButton", "writeButton");
        // Tab may move to another button but must stay inside: the test checks that the dialog is
        // an ancestor of whatever has the focus afterwards.
        row("success, Tab", "writeSuccessDialog", "writeButton", "successEjectButton", Qt::Key_Tab, true,
            "successCloseButton", "writeButton");
        // An empty last column leaves the focus after closing unchecked; the closer is not read
        // either, since Enter has already closed the dialog.
        row("success, Enter ejects", "writeSuccessDialog", "writeButton", "successEjectButton",
            Qt::Key_Return, false, "", "");
        row("how to apply, Escape", "howToApplyDialog", "howToApplyButton", "howToApplyCloseButton",
            Qt::Key_Escape, true, "howToApplyCloseButton", "howToApplyButton");
        row("how to apply, Enter closes", "howToApplyDialog", "howToApplyButton", "howToApplyCloseButton",
            Qt::Key_Return, false, "", "howToApplyButton");
        row("how to apply, Tab", "howToApplyDialog", "howToApplyButton", "howToApplyCloseButton", Qt::Key_Tab,
            true, "howToApplyCloseButton", "howToApplyButton");
        // So do About and the journal; Save As and fleet mode cancel with Escape.
        row("journal, Escape", "journalDialog", "journalButton", "journalCloseButton", Qt::Key_Escape, true,
            "journalCloseButton", "journalButton");
        row("journal, Enter", "journalDialog", "journalButton", "journalCloseButton", Qt::Key_Return, false,
            "", "journalButton");
        row("fleet, Escape", "fleetDialog", "fleetButton", "fleetCountBox", Qt::Key_Escape, false, "",
            "fleetButton");
        row("save as, Escape", "saveAsDialog", "saveAsProfileButton", "saveAsNameEdit", Qt::Key_Escape, false,
            "", "saveAsProfileButton");
        // About is reached through How to apply here, so the focus returns to howToApplyButton in
        // the window behind, not to aboutButton. Opened from the top bar, as in the last row, it
        // returns to its own opener.
        row("about, Escape", "aboutDialog", "aboutButton", "aboutCloseButton", Qt::Key_Escape, true,
            "aboutCloseButton", "howToApplyButton");
        row("about, Enter", "aboutDialog", "aboutButton", "aboutCloseButton", Qt::Key_Return, false, "",
            "howToApplyButton");
        row("about from the top bar, Enter", "aboutDialog", "topBarAboutButton", "aboutCloseButton",
            Qt::Key_Return, false, "", "topBarAboutButton");
    }
    void dialog_takesTheFocusIsAnnouncedAndGivesItBack() {
        QFETCH(QString, dialog);
        QFETCH(QString, opener);
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(bool, openAfterKey);
        QFETCH(QString, closer);
        QFETCH(QString, focusAfter);
        kc::ui::testing::FakeBridge& bridge = *fixture_.bridge;
        kc::ui::MainWindow& window = *fixture_.window;
        // The poll has to come first: answerValue finds only a call that is already pending and
        // returns false otherwise.
        window.controller().device().poll();
        QVERIFY(bridge.answerValue(QStringLiteral("find_device_volume"), kc::ui::testing::volumeOne()));

        if (opener == QLatin1String("aboutButton")) {
            // From How to apply, as from a help menu.
            press(window.findChild<QPushButton*>(QStringLiteral("howToApplyButton")), Qt::Key_Space);
            press(window.findChild<QPushButton*>(opener), Qt::Key_Space);
        } else {
            QWidget* button = window.findChild<QWidget*>(opener);
            QVERIFY2(button, qPrintable(opener));
            // Queued before the press, because an unscripted confirmation answers Cancel and no
            // write would follow.
            if (opener == QLatin1String("writeButton"))
                fixture_.dialogs->setNextConfirm(true);
            press(button, Qt::Key_Space);
            if (opener == QLatin1String("writeButton"))
                QVERIFY(kc::ui::testing::answerWriteTaken(bridge));
            if (opener == QLatin1String("journalButton"))
                QVERIFY(
                    bridge.answerValue(QStringLiteral("read_journal"), kc::ui::testing::journalAnswer({})));
        }
        // Being found is not enough, as a closed dialog can still be a child of the window; it
        // must also be open.
        auto* shown = window.findChild<OverlayDialog*>(dialog);
        QVERIFY2(shown && shown->isOpen(), qPrintable(dialog));
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QVERIFY2(std::find(announced.begin(), announced.end(), dialog) != announced.end(), "not announced");

        // The key goes to the focused widget, as from a real keyboard, so the row also depends on
        // the dialog having placed the focus properly.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(shown->isOpen(), openAfterKey);
        if (shown->isOpen()) {
            QVERIFY(shown->isAncestorOf(QApplication::focusWidget()));
            press(shown->findChild<QPushButton*>(closer), Qt::Key_Space);
            QVERIFY(!shown->isOpen());
        }
        if (!focusAfter.isEmpty()) {
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        }
    }

    void successDialog_withNothingToEject_focusesClose() {
        kc::ui::testing::FakeBridge& bridge = *fixture_.bridge;
        kc::ui::MainWindow& window = *fixture_.window;
        window.controller().device().poll();
        QVERIFY(bridge.answerValue(QStringLiteral("find_device_volume"), kc::ui::testing::volumeOne()));
        fixture_.dialogs->setNextConfirm(true);
        press(window.findChild<QPushButton*>(QStringLiteral("writeButton")), Qt::Key_Space);
        // The drive went while it was written: the dialog opens with Eject disabled.
        window.controller().device().poll();
        // The first lookup is already answered, so this reaches the second one, although the write
        // was asked in between: answers are matched by name. The write is answered last, so the
        // drive is gone by the time the dialog opens.
        QVERIFY(bridge.answerValue(QStringLiteral("find_device_volume"), kc::ui::testing::volumeNone()));
        QVERIFY(kc::ui::testing::answerWriteTaken(bridge));
        QVERIFY(window.deviceUi().successDialog()->isOpen());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("successCloseButton"));
    }

    void loadFileDialog_givesTheFocusBackWhereItWas_data() {
        QTest::addColumn<bool>("choose");
        QTest::newRow("a file chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void loadFileDialog_givesTheFocusBackWhereItWas() {
        QFETCH(bool, choose);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("CONFIG.TXT"));
        // Creates an empty file, so that the dialog has an existing one to accept.
        QFile(file).open(QIODevice::WriteOnly);
        kc::ui::MainWindow& window = *fixture_.window;
        QWidget* field = window.form()->frame(kc::model::ConfigKey::Format)->control();
        field->setFocus(Qt::TabFocusReason);
        kc::ui::QtNativeDialogs dialogs(&window);
        // openFile blocks in the dialog's own event loop, so the timer must be set before the
        // call; it fires inside that loop, when the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            if (choose) {
                dialog->selectFile(file);
                // accept is protected in QFileDialog but public in QDialog. The call is virtual,
                // so the file dialog's own version still runs.
                static_cast<QDialog*>(dialog)->accept();
            } else {
                dialog->reject();
            }
        });
        const std::optional<QString> chosen = dialogs.openFile(QStringLiteral("Load"), {});
        QCOMPARE(chosen.has_value(), choose);
        QCOMPARE(QApplication::focusWidget(), field);
    }

private:
    // keyClick delivers to the widget whether or not it has the focus, so the focus is set
    // explicitly; without that, a dialog would have no opener to give it back to.
    static void press(QWidget* w, Qt::Key key) {
        QVERIFY(w);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, key);
    }

    // Started in init and reset in cleanup, so no window state carries over from one row to the
    // next.
    kc::ui::testing::WindowFixture fixture_;
};

QTEST_MAIN(DialogFocusTest)
#include "dialog_focus_test.moc"
