/*
 * Checks that the window stays usable on a small laptop screen. Each test gets a freshly started
 * window, placed in the small area and filled with eight stored profiles, and measures the
 * laid-out widgets.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "tests/support/window_fixture.h"
#include "ui/profiles/profile_sidebar.h"
#include "ui/profiles/profile_workflows.h"
#include "ui/shell/main_controller.h"
#include "ui/shell/top_bar.h"

using kc::ui::Json;

// The window on a 1366 × 768 laptop screen at 150 % (910 × 485 logical pixels for windows): the rows hold
// several profiles and the notices show whole.
class SmallScreenTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(fixture_.start());
        // Multiplying before dividing matters in whole numbers: 1366 * 2 / 3 is 910, while 2 / 3
        // taken first would be 0.
        fixture_.window->placeInArea(QRect(0, 0, 1366 * 2 / 3, (768 - 40) * 2 / 3));
        Json list = Json::array();
        for (int i = 1; i <= 8; ++i) {
            const std::string id = "config-trip-" + std::to_string(i);
            list.push_back(kc::ui::testing::profileAnswer(
                kc::ui::testing::storedProfile(id, "Trip " + std::to_string(i))));
        }
        QVERIFY(fixture_.bridge->answerValue(QStringLiteral("list_profiles"), list));
        QTest::qWait(20);
    }
    void cleanup() { fixture_.reset(); }

    void smallScreen_showsMoreThanThreeProfiles() {
        auto* sidebar = fixture_.window->findChild<kc::ui::ProfileSidebar*>();
        QVERIFY(sidebar);
        // The buttons' wrapping may settle only after some events, so this retries before the rows
        // are counted.
        QTRY_VERIFY(!fixture_.window->topBar()->buttonsWrapped());
        QCOMPARE(sidebar->buttonRows(), 2);
        kc::ui::ProfileListView* view = sidebar->listView();
        const int row = view->sizeHintForRow(0);
        // Guards the division below; an empty list would give a hint of -1.
        QVERIFY(row > 0);
        // Division drops a partly shown row: at 30 px a row, 120 px count as four and 119 px as
        // three.
        QVERIFY2(view->viewport()->height() / row >= 4,
                 qPrintable(QStringLiteral("%1 px for rows of %2").arg(view->viewport()->height()).arg(row)));
    }

    void smallScreen_showsAnImportsNoticeWhole() {
        kc::ui::MainController& c = fixture_.window->controller();
        c.dialogs().showNotice(kc::ui::joinWarnings({"Unknown key: Brightness", "Ignored line: noequals",
                                                     std::string(kc::model::kSchedulePriorityWarning)},
                                                    QStringLiteral("\u2026 and %1 more")));
        auto* scroll = fixture_.window->findChild<QScrollArea*>(QStringLiteral("noticeScroll"));
        QVERIFY(scroll && scroll->isVisible());
        // A maximum of 0 means the notice has nothing left to scroll to.
        QTRY_COMPARE(scroll->verticalScrollBar()->maximum(), 0);
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
    }

private:
    kc::ui::testing::WindowFixture fixture_;
};

QTEST_MAIN(SmallScreenTest)
#include "small_screen_test.moc"
