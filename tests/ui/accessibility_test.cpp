// Keyboard, screen-reader and screen-size behaviour of the window: the accessibility tree as a screen
// reader reads it (through QAccessible), the Tab order, the focus ring, the shortcuts and the window's
// geometry on small screens.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsEffect>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <vector>

#include "backend/hand_off_texts.h"
#include "model/device_module.h"
#include "tests/support/window_fixture.h"
#include "tests/support/write_answers.h"
#include "tests/ui/fake_bridge.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/profiles/profile_rows.h"
#include "ui/accessible_interfaces.h"
#include "ui/device/host_os.h"
#include "ui/device/info_dialogs.h"
#include "ui/focus_ring.h"
#include "ui/form/config_form.h"
#include "ui/form/field_frame.h"
#include "ui/profiles/profile_sidebar.h"
#include "ui/shared_texts.h"
#include "ui/shell/error_notice.h"
#include "ui/shell/main_controller.h"
#include "ui/shell/main_window.h"
#include "ui/shell/window_geometry.h"

using kc::model::ConfigKey;
using kc::ui::Json;
using kc::ui::MainWindow;
using kc::ui::testing::FakeBridge;
using kc::ui::testing::FakeDialogs;
using kc::ui::testing::volumeOne;

namespace {

// Accessibility interfaces belong to Qt's own cache, so callers use the returned pointer and do
// not delete it. An object without one ends the whole run through qFatal, which lets callers chain
// calls on the result without a null test.
QAccessibleInterface* a11y(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// What a screen reader calls a stop: the name it reads, else the object name.
QString stopName(QWidget* w) {
    // QApplication::focusWidget() is null when nothing has the focus. The placeholder makes that
    // case show up as an entry in a failed list comparison instead of a crash.
    if (!w)
        return QStringLiteral("<none>");
    const QString name = a11y(w)->text(QAccessible::Name);
    return name.isEmpty() ? w->objectName() : name;
}

// One stored profile next to the built-in entry, so the sidebar has two rows once this is
// answered: "Default" at 0 and "Coast" at 1. The shortcut test selects this profile by its id, so
// the two must stay the same.
Json storedProfiles() {
    return kc::ui::testing::profileListAnswer(
        {kc::ui::testing::storedProfile("config-coast-1", "Coast", "1765800000")});
}

} // namespace

// Each test drives a real MainWindow whose backend and native dialogs are fakes. A request stays
// pending in the fake bridge until the test answers it, so a test decides when profiles and device
// states arrive. Most checks follow one path: change state through the controller or with
// simulated keys, answer what was asked, then read the widgets or the accessibility tree. QTRY
// macros and short waits are used where the window settles only after the event loop has run.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test and every data row, so each starts from a new fixture.
    // If the start fails, QVERIFY marks the failure and the test body is not run.
    void init() { QVERIFY(fixture_.start()); }
    void cleanup() { fixture_.reset(); }

    // The preferred 960 × 680 window is centred on the area, then moved and shrunk until its frame
    // fits. On the first row x = (1920 − 960) / 2 = 480 and y = (1040 − 680) / 2 = 180. The second
    // row adds the screen's own left edge: 1920 + (1280 − 960) / 2 = 2080.
    void initialGeometry_fitsTheAvailableArea_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QSize>("minimum");
        const QMargins titleBar(0, 32, 0, 0);
        QTest::newRow("1920x1080, task bar")
            << QRect(0, 0, 1920, 1040) << titleBar << QRect(480, 180, 960, 680) << QSize(840, 560);
        QTest::newRow("second screen")
            << QRect(1920, 0, 1280, 984) << titleBar << QRect(2080, 152, 960, 680) << QSize(840, 560);
        // Centring would give y = (728 − 680) / 2 = 24, which leaves too little room for the
        // 32-pixel title bar. The window moves down to 32 and keeps its size, as 32 + 680 = 712
        // still fits in 728.
        QTest::newRow("1366x768: pushed below the title bar")
            << QRect(0, 0, 1366, 728) << titleBar << QRect(203, 32, 960, 680) << QSize(840, 560);
        // Here the height has to give way: 520 − 32 = 488. The minimum height drops from 560 to
        // the same 488, because a larger minimum would push the window back over the edge of the
        // area.
        QTest::newRow("1920x1080 at 200 %")
            << QRect(0, 0, 960, 520) << titleBar << QRect(0, 32, 960, 488) << QSize(840, 488);
        // The two dimensions of the minimum are limited separately: the width drops from 840 to
        // the 800 there is, while the height keeps its usual 560 because 600 is enough.
        QTest::newRow("tiny, no frame")
            << QRect(0, 0, 800, 600) << QMargins() << QRect(0, 0, 800, 600) << QSize(800, 560);
        // The frame is taken off on both sides: 900 − 8 − 8 = 884 wide and 700 − 30 − 8 = 662
        // high. Both exceed 840 × 560, so the minimum stays as it is.
        QTest::newRow("side frame") << QRect(0, 0, 900, 700) << QMargins(8, 30, 8, 8)
                                    << QRect(8, 30, 884, 662) << QSize(840, 560);
    }
    void initialGeometry_fitsTheAvailableArea() {
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QRect, geometry);
        QFETCH(QSize, minimum);
        // The geometry excludes the frame, as QWidget::geometry() does. That is why the
        // containment check below adds the margins again before comparing with the area.
        QCOMPARE(kc::ui::initialWindowGeometry(available, frame), geometry);
        QCOMPARE(kc::ui::minimumWindowSize(available, frame), minimum);
        // Frame and title bar always on the area.
        QVERIFY(available.contains(geometry.marginsAdded(frame)));
    }

    void smallScreen_keepsBothBarsWhole() {
        window_->placeInArea(QRect(0, 0, 960, 520));
        QTest::qWait(50);
        // The whole window, frame included, on the 960 × 520 area.
        QVERIFY(QRect(0, 0, 960, 520).contains(window_->frameGeometry()));
        // The window must really have gone below its usual minimum, and the lowered minimum must
        // equal the height it got. Otherwise the checks of the two bars would pass without having
        // tested a squeezed layout.
        QVERIFY(window_->height() < MainWindow::kMinimumSize.height());
        QCOMPARE(window_->minimumHeight(), window_->height());
        QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("topBar"))->y(), 0);
        auto* bar = window_->findChild<QWidget*>(QStringLiteral("deviceBar"));
        // Maps the point just below the device bar into window coordinates. Equality with the
        // window height means the bar ends exactly at the bottom edge, neither cut off nor
        // floating above it.
        QCOMPARE(bar->mapTo(window_.get(), QPoint(0, bar->height())).y(), window_->height());
    }

    // Compares two sources: the order the window reports through keyboardOrder() and the order
    // real Tab presses produce. The device and the notice come first because they add stops:
    // Eject, Write and the notice's Close. Save, Delete and Undo are missing from the list since
    // they are disabled at this point.
    void tabOrder_followsTheScreen() {
        answerStart();
        poll(volumeOne());
        window_->controller().dialogs().showNotice(QStringLiteral("Access is denied. (os error 5)"));
        const QStringList expected = {
            "Journal",
            "Loggers",
            "Write to several devices…",
            "How to apply",
            "About",
            "Profiles",
            "Load…",
            "Save As…",
            "Time zone",
            "Help for Time zone",
            "Motion detection",
            "Help for Motion detection",
            "File format",
            "Help for File format",
            "Fusion content",
            "Help for Fusion content",
            "Logging mode",
            "Help for Logging mode",
            "Speed mask mode",
            "Speed mask value",
            "Speed mask unit",
            "Help for Speed mask",
            "One track per day",
            "Help for One track per day",
            "Scheduled power-on",
            "Help for Scheduled power-on",
            "Help for Wake time",
            "Help for Duration",
            kc::ui::revealText(), // the file manager of the system built for
            "Eject",
            "Write CONFIG.TXT to Q-4800",
            "Close",
        };
        QStringList forward;
        for (QWidget* w : window_->keyboardOrder())
            forward << stopName(w);
        QCOMPARE(forward, expected);
        // Tab itself goes that way, and wraps around; Shift+Tab goes back.
        QStringList tabbed;
        // Starting on the window itself makes the first Tab land on the first stop rather than on
        // the one after whatever had the focus.
        window_->setFocus();
        // The loop runs one step more than there are stops: 32 names, 33 Tab presses. The last
        // press must arrive at "Journal" again, which proves the wrap-around.
        for (qsizetype i = 0; i <= expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window_.get(),
                            Qt::Key_Tab);
            tabbed << stopName(QApplication::focusWidget());
        }
        QCOMPARE(tabbed.mid(0, expected.size()), expected);
        QCOMPARE(tabbed.last(), expected.first());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(stopName(QApplication::focusWidget()), expected.last());
        // Closing the notice from the keyboard goes back to where the user came from.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // The focus was on the notice's Close, the last stop, so one Shift+Tab reaches Write.
        // Tabbing forward from here makes Write the place the focus has to return to when Close is
        // pressed.
        QWidget* write = QApplication::focusWidget();
        QTest::keyClick(write, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!window_->controller().dialogs().notice());
        // The focused button vanishes with its notice. Without an explicit return the focus would
        // be lost or land on some neighbour, and the user would have to tab through the window
        // again.
        QCOMPARE(QApplication::focusWidget(), write);
        // With speed mask off and schedule on, the disabled controls leave and the enabled ones join.
        window_->controller().edit().onFieldChange(ConfigKey::SpeedMask, QStringLiteral("OFF"));
        window_->controller().edit().onFieldChange(ConfigKey::Schedule, QStringLiteral("ON"));
        forward.clear();
        for (QWidget* w : window_->keyboardOrder())
            forward << stopName(w);
        // The edits made Undo a stop, first of the top bar's buttons.
        QCOMPARE(forward.mid(0, 2), (QStringList{"Undo", "Journal"}));
        // Undo shifts every index by one, so Time zone is at 9 and its help at 10. Motion
        // detection has left the order while its help button stays, hence two help buttons in a
        // row.
        QCOMPARE(forward.mid(10, 2), (QStringList{"Help for Time zone", "Help for Motion detection"}));
        // The amount and the unit are gone as well, so the help follows the mode directly. With
        // three controls gone and Undo added, "Scheduled power-on" sits at 22 and its help at 23,
        // which puts the wake time at 24.
        QCOMPARE(forward.mid(18, 2), (QStringList{"Speed mask mode", "Help for Speed mask"}));
        QCOMPARE(forward.mid(24, 4),
                 (QStringList{"Wake time", "Help for Wake time", "Duration", "Help for Duration"}));
        // No stop without a name: the scroll areas are not stops.
        for (QWidget* w : window_->keyboardOrder())
            QVERIFY2(!stopName(w).isEmpty() && !qobject_cast<QScrollArea*>(w), qPrintable(w->objectName()));
    }

    // An open dialog takes the stops of the main screen out of the order, but the notice lies
    // above the dialog and must stay reachable. The exact list proves both at once.
    void tabOrder_overADialogReachesTheNoticeAndComesBack() {
        window_->controller().dialogs().open(kc::ui::Dialog::HowToApply);
        window_->controller().dialogs().showNotice(QStringLiteral("Access is denied. (os error 5)"));
        QStringList order;
        for (QWidget* w : window_->keyboardOrder())
            order << w->objectName();
        QCOMPARE(order, (QStringList{"aboutButton", "howToApplyCloseButton", "noticeCloseButton"}));
        // Index 1 is the dialog's Close button, which gets the focus on opening although it is not
        // the first stop. The Tab presses that follow therefore start in the middle of the order.
        QWidget* dialogClose = window_->keyboardOrder().at(1);
        QTRY_COMPARE(QApplication::focusWidget(), dialogClose);
        QTest::keyClick(dialogClose, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("noticeCloseButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window_->keyboardOrder().first());
    }

    void focusRing_followsTheFocusOutsideTheControl_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("round");
        QTest::newRow("primary button") << "writeButton" << false;
        QTest::newRow("secondary button") << "howToApplyButton" << false;
        QTest::newRow("help button") << "TimeZoneHelpButton" << true;
        QTest::newRow("drop-down in the scrolling form") << "formatCombo" << false;
    }
    void focusRing_followsTheFocusOutsideTheControl() {
        QFETCH(QString, name);
        // Without a device the Write button is disabled, and a disabled widget does not take the
        // focus. The poll is needed for the first data row.
        poll(volumeOne());
        auto* target = window_->findChild<QWidget*>(name);
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        auto* ring = window_->findChild<kc::ui::accessibility::FocusRing*>();
        QVERIFY(ring);
        QTRY_VERIFY(ring->isVisible());
        QCOMPARE(ring->target(), target);
        // The ring surrounds the control at a distance of the gap plus its own line width on every
        // side. If the two added up to 4, an 80 × 30 control would need a ring of 88 × 38.
        const int out = kc::ui::accessibility::FocusRing::kGap + kc::ui::accessibility::FocusRing::kWidth;
        const QRect around(target->mapTo(window_.get(), QPoint(-out, -out)),
                           target->size() + QSize(2 * out, 2 * out));
        // The ring is compared in window coordinates because it need not share a parent with its
        // target. For the drop-down inside the scroll area only the mapped positions can be
        // compared.
        QTRY_COMPARE(QRect(ring->mapTo(window_.get(), QPoint(0, 0)), ring->size()), around);
        // Drawn in the accent colour just outside the control, nothing painted over the control itself.
        const QImage image = window_->grab().toImage();
        // The grabbed image is in device pixels while widget positions are logical. At a ratio of
        // 2 the logical point (100, 20) is found at pixel (200, 40); without the factor the sample
        // would miss the ring on a scaled screen.
        const qreal dpr = image.devicePixelRatio();
        const QPoint mid = around.center();
        const QColor onRing = image.pixelColor(QPoint(mid.x(), around.top() + 1) * dpr);
        QCOMPARE(onRing.name(), QStringLiteral("#1b3a5c"));
        QCOMPARE(qobject_cast<QFocusFrame*>(ring) != nullptr, true); // not part of the accessibility tree
        QFETCH(bool, round);
        // Ties the data to the widget: only the row marked round may have the "help" role, so a
        // control that changes its role makes this row fail.
        QCOMPARE(target->property("role").toString() == QLatin1String("help"), round);
        // Focus elsewhere (outside the window's controls) hides it.
        target->clearFocus();
        QTRY_VERIFY(!ring->isVisible());
    }

    // The profile answer comes first, because the list checks need the second row. Names are
    // compared in full since they are what a screen reader speaks, including the "Built-in" part
    // that the row otherwise shows only visually.
    void tree_rolesNamesAndStates() {
        answerStart();
        QAccessibleInterface* window = a11y(window_.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name),
                 QString::fromUtf8("Default \u2014 Kalvorne Q-4800 Config Toolkit"));

        // The highlighted profile is the selected item of a list.
        auto* sidebar = window_->findChild<kc::ui::ProfileSidebar*>();
        using namespace kc::ui::testing;
        QCOMPARE(rowCount(*sidebar), 2);
        QCOMPARE(listAccessible(*sidebar)->childCount(), 2);
        QCOMPARE(rowAccessible(*sidebar, 0)->role(), QAccessible::ListItem);
        QCOMPARE(listAccessible(*sidebar)->role(), QAccessible::List);
        QCOMPARE(listAccessible(*sidebar)->text(QAccessible::Name), QStringLiteral("Profiles"));
        QCOMPARE(rowAccessible(*sidebar, 0)->text(QAccessible::Name), QStringLiteral("Default, Built-in"));
        QVERIFY(rowAccessible(*sidebar, 0)->state().selected);
        QVERIFY(!rowAccessible(*sidebar, 1)->state().selected);
        QVERIFY(rowAccessible(*sidebar, 1)->state().selectable);

        // Drop-downs read their names and their values apart.
        struct Named {
            const char* object;
            QString name;
            QString value;
        };
        // One stored text feeds three controls: "12MI" turns the mode on, puts 12 in the spin box
        // and MI in the unit. The table below checks that each reads its own part under its own
        // name.
        window_->controller().edit().onFieldChange(ConfigKey::SpeedMask, QStringLiteral("12MI"));
        for (const Named& c : {Named{"speedMaskModeCombo", "Speed mask mode", "On — set threshold"},
                               Named{"speedMaskUnitCombo", "Speed mask unit", "MI"},
                               Named{"speedMaskValueSpin", "Speed mask value", "12"},
                               Named{"formatCombo", "File format", "FUSION — Kalvorne fusion track"}}) {
            QAccessibleInterface* iface = a11y(window_->findChild<QWidget*>(QLatin1String(c.object)));
            QCOMPARE(iface->text(QAccessible::Name), c.name);
            QCOMPARE(iface->text(QAccessible::Value), c.value);
        }
        QCOMPARE(a11y(window_->findChild<QComboBox*>(QStringLiteral("speedMaskModeCombo")))->role(),
                 QAccessible::ComboBox);
        auto* spin = a11y(window_->findChild<QSpinBox*>(QStringLiteral("speedMaskValueSpin")));
        QCOMPARE(spin->role(), QAccessible::SpinBox);
        // The upper bound a screen reader reports must match the rule in the form's error text,
        // which allows 1–200.
        QCOMPARE(spin->valueInterface()->maximumValue().toInt(), 200);
    }

    // The description of a control changes with its state: the reason while disabled, the help
    // text while valid, the error while invalid. The wake time is taken through all three in that
    // order.
    void tree_errorsAndHelpDescribeTheFocusableControl() {
        auto* wake = window_->findChild<QLineEdit*>(QStringLiteral("wakeEdit"));
        auto* mode = window_->findChild<QComboBox*>(QStringLiteral("speedMaskModeCombo"));
        auto* unit = window_->findChild<QComboBox*>(QStringLiteral("speedMaskUnitCombo"));
        // Disabled: why; enabled without an error: the short help, never the placeholder.
        QCOMPARE(a11y(wake)->text(QAccessible::Description),
                 QStringLiteral("Enable scheduled power-on to set wake time and duration."));
        QCOMPARE(a11y(wake)->role(), QAccessible::EditableText);
        window_->controller().edit().onFieldChange(ConfigKey::Schedule, QStringLiteral("ON"));
        QCOMPARE(a11y(wake)->text(QAccessible::Description),
                 QStringLiteral("Time of day to wake the device (24-hour)."));
        // "7:5" lacks the two-digit hour and minute of HH:MM. The invalid text must stay readable
        // as the value, so that the user hears both what was typed and what is wrong with it.
        window_->controller().edit().onFieldChange(ConfigKey::Wake, QStringLiteral("7:5"));
        QCOMPARE(a11y(wake)->text(QAccessible::Description),
                 QStringLiteral("Wake time must be HH:MM (00:00–23:59)."));
        QCOMPARE(a11y(wake)->text(QAccessible::Value), QStringLiteral("7:5"));
        QVERIFY(a11y(wake)->textInterface());
        QCOMPARE(a11y(wake)->textInterface()->text(0, 3), QStringLiteral("7:5"));
        // The speed mask's error is read on the controls that take the focus.
        kc::model::ConfigModel model = window_->controller().edit().model();
        // 500 is above the spin box's maximum of 200, so the value is set on a copy of the model
        // and handed to the session as a whole. The error must then be heard on the mode and the
        // unit alike.
        model.set(ConfigKey::SpeedMask, "500KM");
        window_->controller().edit().setEditedModel(model);
        QCOMPARE(a11y(mode)->text(QAccessible::Description), QStringLiteral("Use OFF or 1–200 KM/MI."));
        QCOMPARE(a11y(unit)->text(QAccessible::Description), QStringLiteral("Use OFF or 1–200 KM/MI."));
        window_->controller().edit().onFieldChange(ConfigKey::SpeedMask, QStringLiteral("5KM"));
        QCOMPARE(a11y(mode)->text(QAccessible::Description),
                 QStringLiteral("Ignore movement below this speed (or Off)."));
    }

    void tree_dialogIsModalAndHidesWhatIsBehind() {
        QAccessibleInterface* window = a11y(window_.get());
        // Reads the children anew on each call, since the window's accessible children change
        // whenever a dialog opens or closes. Comparing object names keeps a failure message
        // readable.
        const auto childNames = [window] {
            QStringList names;
            for (int i = 0; i < window->childCount(); ++i)
                names << window->child(i)->object()->objectName();
            return names;
        };
        QVERIFY(childNames().contains(QStringLiteral("mainScreen")));
        window_->controller().dialogs().open(kc::ui::Dialog::HowToApply);
        window_->controller().dialogs().showNotice(QStringLiteral("Access is denied. (os error 5)"));
        // The exact list matters: the main screen must be absent, or a screen reader could wander
        // behind the modal dialog. The notice stays in the tree beside it.
        QCOMPARE(childNames(), (QStringList{"howToApplyDialog", "noticePanel"}));
        QAccessibleInterface* dialog = window->child(0);
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QVERIFY(dialog->state().modal);
        QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("How to apply"));
        // Assistive tools walk the tree in both directions, so the index lookup must agree with
        // child(0) for the same object.
        QCOMPARE(window->indexOfChild(dialog), 0);
        window_->controller().dialogs().close(kc::ui::Dialog::HowToApply);
        QVERIFY(childNames().contains(QStringLiteral("mainScreen")));
        // After writing, the keyboard user is back on Write once the success dialog closes.
        dialogs_->setNextConfirm(true);
        poll(volumeOne());
        auto* write = window_->findChild<QPushButton*>(QStringLiteral("writeButton"));
        write->setFocus();
        QTest::keyClick(write, Qt::Key_Space);
        // Returns false when no hand-off was asked, so this line also proves that Space got
        // through the confirmation to the backend. The answers it gives are what opens the success
        // dialog.
        QVERIFY(kc::ui::testing::answerWriteTaken(*bridge_));
        QVERIFY(window_->controller().dialogs().isOpen(kc::ui::Dialog::WriteSuccess));
        QCOMPARE(window->child(0)->role(), QAccessible::Dialog);
        // Eject comes first in the dialog; the keyboard user goes on to Close.
        auto* close = window_->findChild<QPushButton*>(QStringLiteral("successCloseButton"));
        close->setFocus();
        QTest::keyClick(close, Qt::Key_Space);
        QVERIFY(!window_->controller().dialogs().isOpen(kc::ui::Dialog::WriteSuccess));
        QCOMPARE(QApplication::focusWidget(), write);
    }

    void notice_isReadAndStaysBounded() {
        auto* notice = window_->findChild<kc::ui::ErrorNotice*>();
        window_->controller().dialogs().showNotice(QStringLiteral("Access is denied. (os error 5)"));
        QCOMPARE(a11y(notice)->role(), QAccessible::StatusBar);
        QCOMPARE(a11y(notice)->text(QAccessible::Name), QStringLiteral("Access is denied. (os error 5)"));

        // Forty import warnings: one per line, the notice no taller than its bound, the rest scrolls.
        QStringList warnings;
        // Both %1 marks in a line are replaced by the same number, which makes forty different
        // lines, far more than the notice can show at once.
        for (int i = 1; i <= 40; ++i)
            warnings << QStringLiteral("Line %1: unknown key \"Extra%1\" ignored.").arg(i);
        window_->controller().dialogs().showNotice(warnings.join(QLatin1Char('\n')));
        QVERIFY(notice->y() >= 0);
        // The bound is on the text, so 20 pixels are allowed on top for the panel around it.
        QVERIFY(notice->height() <= kc::ui::ErrorNotice::kMaxTextHeight + 20);
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height.
        // Adding 1 gives the real lower edge, which must keep its margin to the window's bottom
        // however long the text is.
        QCOMPARE(notice->geometry().bottom() + 1, window_->height() - kc::ui::ErrorNotice::kBottomMargin);
        auto* scroll = notice->findChild<QScrollArea*>();
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // The scroll area must not become a nameless Tab stop; the notice's only stop is its close
        // button.
        QCOMPARE(scroll->focusPolicy(), Qt::NoFocus);
        // Still bounded in a short window.
        window_->resize(840, 300);
        QTRY_VERIFY(notice->y() >= 0);
    }

    void form_changedFieldScrollsIntoViewWithItsMessage() {
        // At the smallest size the form is taller than its view, so there is something to scroll.
        // The schedule is switched on because the wake time is disabled without it and would
        // accept neither focus nor keys.
        window_->resize(MainWindow::kMinimumSize);
        window_->controller().edit().onFieldChange(ConfigKey::Schedule, QStringLiteral("ON"));
        auto* scroll = window_->findChild<QScrollArea*>(QStringLiteral("formScrollArea"));
        auto* wake = window_->findChild<QLineEdit*>(QStringLiteral("wakeEdit"));
        wake->setFocus();
        // The box just inside the bottom of the view, its (coming) error below it.
        QTest::qWait(20);
        // Measured in the coordinates of the scrolled content, so the value does not depend on the
        // current scroll position.
        const int boxBottom = wake->mapTo(scroll->widget(), QPoint(0, wake->height())).y();
        // Puts the box's lower edge two pixels above the bottom of the view. With an edge at 700
        // and a view 400 high the bar goes to 302, and the edge shows at 398. The error line below
        // it then starts out of sight.
        scroll->verticalScrollBar()->setValue(boxBottom - scroll->viewport()->height() + 2);
        // Selecting first makes the typed text replace the old time instead of being inserted into
        // it.
        wake->selectAll();
        QTest::keyClicks(wake, QStringLiteral("7:5"));
        auto* error = window_->findChild<QWidget*>(QStringLiteral("WakeError"));
        QTRY_VERIFY(error->isVisible());
        QTRY_VERIFY(scroll->viewport()->rect().contains(
            QRect(error->mapTo(scroll->viewport(), QPoint(0, 0)), error->size())));
        // Scrolling to the message alone could push the box out at the top, so the box must be
        // wholly visible too.
        QVERIFY(scroll->viewport()->rect().contains(
            QRect(wake->mapTo(scroll->viewport(), QPoint(0, 0)), wake->size())));
    }

    void form_disabledControlsAreDimmedAlike() {
        auto* spin = window_->findChild<QSpinBox*>(QStringLiteral("speedMaskValueSpin"));
        auto* unit = window_->findChild<QComboBox*>(QStringLiteral("speedMaskUnitCombo"));
        auto* wake = window_->findChild<QLineEdit*>(QStringLiteral("wakeEdit"));
        // Gives the opacity a control is really drawn with. A missing effect and a switched-off
        // one both count as 1.0, so the test does not depend on which way the form removes the
        // dimming.
        const auto dimmed = [](QWidget* w) {
            auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
            return effect && effect->isEnabled() ? effect->opacity() : 1.0;
        };
        // Speed mask off, schedule off: amount, unit and wake time are disabled and drawn the same way.
        window_->controller().edit().onFieldChange(ConfigKey::SpeedMask, QStringLiteral("OFF"));
        QVERIFY(!spin->isEnabled() && !unit->isEnabled() && !wake->isEnabled());
        QCOMPARE(dimmed(spin), 0.55);
        QCOMPARE(dimmed(unit), 0.55);
        QCOMPARE(dimmed(wake), 0.55);
        window_->controller().edit().onFieldChange(ConfigKey::SpeedMask, QStringLiteral("5KM"));
        QCOMPARE(dimmed(spin), 1.0);
        QCOMPARE(dimmed(unit), 1.0);
    }

    // Walks through the shortcuts in one window, since several steps rely on the state left by
    // earlier ones: the dialog opened by Save As blocks Ctrl+O, and the counts of requests run
    // over the whole test.
    void shortcuts_runTheSidebarActions() {
        answerStart();
        auto* sidebar = window_->findChild<kc::ui::ProfileSidebar*>();
        // Disabled on the built-in entry, Save says why instead of its key.
        QCOMPARE(sidebar->saveButton()->toolTip(),
                 QStringLiteral("The built-in profile cannot be changed; use Save As\u2026 instead."));
        QCOMPARE(sidebar->loadButton()->toolTip(),
                 QStringLiteral("Load (%1)")
                     .arg(QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText)));
        QVERIFY(sidebar->saveAsButton()->toolTip().startsWith(QStringLiteral("Save As (")));

        // Ctrl+O: the file dialog of Load…
        dialogs_->setNextOpenFile(std::nullopt);
        QTest::keySequence(window_.get(), QKeySequence::Open);
        QCOMPARE(dialogs_->openFileTitles.size(), 1);
        // Save on the built-in entry is disabled, so its shortcut does nothing; Save As opens the dialog.
        QTest::keySequence(window_.get(), QKeySequence::Save);
        QVERIFY(!window_->controller().dialogs().isOpen(kc::ui::Dialog::SaveAs));
        QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window_->controller().dialogs().isOpen(kc::ui::Dialog::SaveAs));
        // Nothing behind the open dialog answers.
        QTest::keySequence(window_.get(), QKeySequence::Open);
        // Still one title: the second Ctrl+O must not have reached Load while the dialog was open.
        QCOMPARE(dialogs_->openFileTitles.size(), 1);
        window_->controller().dialogs().close(kc::ui::Dialog::SaveAs);
        // On a stored profile Ctrl+S saves it.
        window_->controller().profileList().setSelectedId(QStringLiteral("config-coast-1"));
        QCOMPARE(sidebar->saveButton()->toolTip(),
                 QStringLiteral("Save (%1)")
                     .arg(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)));
        QTest::keySequence(window_.get(), QKeySequence::Save);
        // The count covers the whole test, so exactly 1 also shows that the earlier Ctrl+S on the
        // built-in entry sent nothing.
        QCOMPARE(bridge_->count(QStringLiteral("save_profile")), 1);

        // Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) step through the form's edits; F1 opens "How to apply".
        kc::ui::EditSession& edit = window_->controller().edit();
        // A copy taken before the edit, so that undo can be compared with the whole model and not
        // just with the one field.
        const kc::model::ConfigModel before = edit.model();
        edit.onFieldChange(ConfigKey::Format, QStringLiteral("CSV"));
        auto* undo = window_->findChild<QPushButton*>(QStringLiteral("undoButton"));
        QVERIFY(undo->isEnabled());
        QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(edit.model() == before);
        // The edit was the only step, so taking it back leaves nothing to undo and the button must
        // be disabled again.
        QVERIFY(!undo->isEnabled());
        QTest::keyClick(window_.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(edit.model().get(ConfigKey::Format), std::string("CSV"));
        // Undone once more so that Ctrl+Shift+Z has a step to redo. Without this the form would
        // already hold CSV and the last check would pass even if the shortcut did nothing.
        QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(edit.model().get(ConfigKey::Format), std::string("CSV"));
        QTest::keyClick(window_.get(), Qt::Key_F1);
        QVERIFY(window_->controller().dialogs().isOpen(kc::ui::Dialog::HowToApply));
    }

    // The mark shows in three places that must agree: the row, its accessible name and the window
    // title. The last row is checked as well, so that the mark is not simply drawn on every entry.
    void unsavedMark_onTheHighlightedEntryAndTheTitle() {
        answerStart();
        auto* sidebar = window_->findChild<kc::ui::ProfileSidebar*>();
        using namespace kc::ui::testing;
        QVERIFY(!hasUnsavedMark(*sidebar, 0));
        window_->controller().edit().onFieldChange(ConfigKey::Format, QStringLiteral("CSV"));
        QVERIFY(hasUnsavedMark(*sidebar, 0));
        QVERIFY(!hasUnsavedMark(*sidebar, rowCount(*sidebar) - 1));
        QCOMPARE(rowAccessible(*sidebar, 0)->text(QAccessible::Name),
                 QStringLiteral("Default, Built-in, unsaved changes"));
        QCOMPARE(window_->windowTitle(),
                 QString::fromUtf8("Default \u2022 \u2014 Kalvorne Q-4800 Config Toolkit"));
        // A new list keeps the mark on the highlighted entry.
        window_->controller().profileList().refresh();
        // The refreshed list brings its rows in anew, so the mark has to be put back. The check
        // after this waits, because new rows appear only after the list's layout has run.
        QVERIFY(bridge_->answerValue(QStringLiteral("list_profiles"), storedProfiles()));
        QTRY_VERIFY(hasUnsavedMark(*sidebar, 0));
        window_->controller().edit().setUnsavedChanges(false);
        QVERIFY(!hasUnsavedMark(*sidebar, 0));
        QCOMPARE(rowAccessible(*sidebar, 0)->text(QAccessible::Name), QStringLiteral("Default, Built-in"));
    }

    // Two different reasons are tested, no device and an invalid field, with the enabled state
    // between them, where the tip must be empty so that no old reason stays behind.
    void writeButton_saysWhyItIsDisabled() {
        auto* write = window_->findChild<QPushButton*>(QStringLiteral("writeButton"));
        QCOMPARE(write->toolTip(), kc::ui::sharedText(kc::backend::hand_off_text::kNotFound));
        QCOMPARE(a11y(write)->text(QAccessible::Description),
                 kc::ui::sharedText(kc::backend::hand_off_text::kNotFound));
        poll(volumeOne());
        QCOMPARE(write->toolTip(), QString());
        // "X" is not accepted for this field, so the write is blocked by the form although the
        // device is there.
        window_->controller().edit().onFieldChange(ConfigKey::MotionDetectionMode, QStringLiteral("X"));
        QVERIFY(!write->isEnabled());
        QCOMPARE(write->toolTip(), QStringLiteral("Fix the highlighted fields before writing."));
        // The pointer rests on the disabled button's cover, which shows the same tip.
        QWidget* cover = nullptr;
        // There may be more than one such cover under the same parent. The right one is visible
        // and has exactly the button's geometry, which can be compared directly as both are
        // siblings.
        for (QWidget* w :
             write->parentWidget()->findChildren<QWidget*>(QStringLiteral("disabledButtonPointer")))
            if (w->isVisible() && w->geometry() == write->geometry())
                cover = w;
        QVERIFY(cover);
        // Sent straight to the cover instead of moving a pointer and waiting for the hover delay.
        // The event needs the same spot twice, in the cover's coordinates and on the screen.
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), cover->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(cover, &hover);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Fix the highlighted fields before writing."));
    }

    void dialog_takesTheFocusAndGivesItBackAndEnterClicks() {
        answerStart();
        auto* howToApply = window_->findChild<QPushButton*>(QStringLiteral("howToApplyButton"));
        howToApply->setFocus();
        // Enter on a focused button is that button, on the screen and in a dialog.
        QTest::keyClick(howToApply, Qt::Key_Return);
        QVERIFY(window_->controller().dialogs().isOpen(kc::ui::Dialog::HowToApply));
        auto* close = window_->findChild<QPushButton*>(QStringLiteral("howToApplyCloseButton"));
        QCOMPARE(QApplication::focusWidget(), close); // its default button
        // Key_Enter is the keypad key and Key_Return the main one. The test uses one for opening
        // and the other for closing, so both have to click the focused button.
        QTest::keyClick(close, Qt::Key_Enter);
        QVERIFY(!window_->controller().dialogs().isOpen(kc::ui::Dialog::HowToApply));
        QCOMPARE(QApplication::focusWidget(), howToApply);
    }

    // Deleting the selected profile brings the selection back to the built-in entry, where Delete
    // is disabled while it still has the focus. The focus must move to a usable neighbour, or the
    // keyboard user would be stranded.
    void disabledFocusedButton_handsTheFocusToItsNeighbour() {
        answerStart();
        auto* sidebar = window_->findChild<kc::ui::ProfileSidebar*>();
        kc::ui::testing::clickRow(*sidebar, kc::ui::testing::rowCount(*sidebar) - 1); // "Coast"
        QVERIFY(bridge_->answerValue(QStringLiteral("load_profile"), Json("Format=CSV\n")));
        QPushButton* remove = sidebar->deleteButton();
        QVERIFY(remove->isEnabled());
        remove->setFocus();
        dialogs_->setNextConfirm(true);
        QTest::keyClick(remove, Qt::Key_Return);
        QCOMPARE(dialogs_->confirmations.size(), 1u);
        // Cancel has to be the default, so that pressing Return twice in a row does not confirm
        // the deletion.
        QVERIFY(dialogs_->confirmations[0].cancelIsDefault);
        QVERIFY(bridge_->answerValue(QStringLiteral("delete_profile"), Json()));
        QVERIFY(!remove->isEnabled());
        // Save is disabled on the built-in entry too, so the next usable button is Save As.
        QCOMPARE(stopName(QApplication::focusWidget()), QStringLiteral("Save As\u2026"));
        // The disabled Delete and Save say why.
        QCOMPARE(a11y(remove)->text(QAccessible::Description),
                 QStringLiteral("The built-in profile cannot be deleted."));
        QCOMPARE(sidebar->saveButton()->toolTip(),
                 QStringLiteral("The built-in profile cannot be changed; use Save As\u2026 instead."));
    }

    void status_changesAreAnnounced() {
        // Static because the observer lambda captures nothing and can reach the list only this
        // way. It would keep its entries between runs of the test, hence the clear.
        static std::vector<std::pair<QAccessible::Event, QString>> events;
        events.clear();
        // Offscreen, no screen reader listens and Qt drops the events; the observer sees them all the same.
        kc::ui::accessibility::setEventObserver([](QAccessibleEvent* event) {
            // Stores the label's text as it is when the event arrives. Reading it afterwards would
            // give only the last status, and the "connected" text would be lost once the device
            // has gone.
            if (auto* label = qobject_cast<QLabel*>(event->object()))
                events.emplace_back(event->type(), label->text());
        });
        // Both events are required for a text: the changed name and the alert. Matching on the
        // beginning allows a label to show more after the status itself.
        const auto said = [](const QString& text) {
            bool named = false, alerted = false;
            for (const auto& [type, shown] : events) {
                named = named || (type == QAccessible::NameChanged && shown.startsWith(text));
                alerted = alerted || (type == QAccessible::Alert && shown.startsWith(text));
            }
            return named && alerted;
        };
        poll(volumeOne());
        poll(kc::ui::testing::volumeNone());
        // Removed before the checks, because a failing QVERIFY2 returns at once and would leave
        // the observer active for the tests that follow.
        kc::ui::accessibility::setEventObserver(nullptr);
        QVERIFY2(said(kc::ui::sharedText(kc::backend::hand_off_text::kConnected)),
                 qPrintable(kc::ui::sharedText(kc::backend::hand_off_text::kConnected)));
        QVERIFY2(said(kc::ui::sharedText(kc::backend::hand_off_text::kWaitingDevice)),
                 qPrintable(kc::ui::sharedText(kc::backend::hand_off_text::kWaitingDevice)));
        // The INFO.TXT text has a name of its own.
        kc::ui::InfoTextDialog info(window_.get());
        QCOMPARE(info.findChild<QWidget*>(QStringLiteral("infoText"))->accessibleName(),
                 QStringLiteral("INFO.TXT on Q-4800"));
    }

private:
    // Answers the profile list requested at start. Tests that never look at the stored profile
    // leave that request pending and have only the built-in entry.
    void answerStart() {
        bridge_->answerValue(QStringLiteral("list_profiles"), storedProfiles());
        QTest::qWait(20); // new entries show once the list's layout has run
    }
    // Asks for the device once, then gives the same status to every lookup still waiting, until
    // answerValue() returns false. An older unanswered lookup therefore cannot bring in a
    // different state later in the test. Reads of the drive's state are not answered here.
    void poll(const Json& status) {
        window_->controller().device().poll();
        while (bridge_->answerValue(QStringLiteral("find_device_volume"), status)) {
        }
    }

    // Must stay above the three references, since members are initialised in the order they are
    // declared. The references name the fixture's unique_ptr objects and not what these point to,
    // so they remain valid while init() and cleanup() replace the window and the fakes for each
    // test.
    kc::ui::testing::WindowFixture fixture_;
    std::unique_ptr<FakeBridge>& bridge_ = fixture_.bridge;
    std::unique_ptr<FakeDialogs>& dialogs_ = fixture_.dialogs;
    std::unique_ptr<MainWindow>& window_ = fixture_.window;
};

// Provides main() with the QApplication that widgets need. The moc file has to be included after
// it because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
