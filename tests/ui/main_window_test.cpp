/*
 * Drives the whole main window through Qt Test, with the backend and most native questions
 * replaced by fakes. A fresh window is built before each test and each data row and taken down
 * afterwards, so tests hand no window state to one another. A typical test acts on a widget or on
 * the controller, the window sends a named request to the fake bridge, and the test answers that
 * request by name before it looks at texts, enabled states and geometry. Order matters: the
 * request goes out first and its answer follows, while the answer to a confirm question is queued
 * before the click that asks it. The native question tests use the real message boxes instead and
 * act on them from a timer while the question blocks.
 */
#include <QDateTime>
#include <QDir>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "backend/hand_off_texts.h"
#include "tests/support/window_fixture.h"
#include "tests/support/write_answers.h"
#include "tests/ui/fake_bridge.h"
#include "tests/ui/fake_dialogs.h"
#include "ui/device/device_bar.h"
#include "ui/device/host_os.h"
#include "ui/device/info_dialogs.h"
#include "ui/fleet/fleet_dialog.h"
#include "ui/fleet/fleet_panel.h"
#include "ui/form/config_form.h"
#include "ui/journal/journal_dialog.h"
#include "ui/look.h"
#include "ui/native_dialogs.h"
#include "ui/shared_texts.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/dialog_host.h"
#include "ui/shell/error_notice.h"
#include "ui/shell/logo_widget.h"
#include "ui/shell/main_controller.h"
#include "ui/shell/main_window.h"
#include "ui/shell/top_bar.h"

using kc::ui::Json;
using kc::ui::MainWindow;
using kc::ui::StatusDot;
using kc::ui::testing::FakeBridge;
using kc::ui::testing::FakeDialogs;
using kc::ui::testing::volumeMany;
using kc::ui::testing::volumeNone;
using kc::ui::testing::volumeOne;

namespace {

// Searches the dialog at any depth and keeps the order in which findChildren meets the labels.
// Callers compare with an ordered list, so the steps must be created in reading order.
QStringList listItems(QWidget* dialog) {
    QStringList items;
    for (QLabel* label : dialog->findChildren<QLabel*>(QStringLiteral("listItem")))
        items << label->text();
    return items;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here. A slot ending in _data is not a test: it fills the table for the test of the same name,
// which then runs once per row. A new test therefore needs its declaration in this section, not
// just a definition.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window_hasTitleSizesAndSlot();
    void look_everyTextUsesTheInterfaceFont_data();
    void look_everyTextUsesTheInterfaceFont();
    void deviceBar_followsThePoll_data();
    void deviceBar_followsThePoll();
    void deviceBar_validationErrorDisablesOnlyWrite();
    void deviceBar_measuresItsSpacingFromTheDot();
    void disabledButton_showsTheNotAllowedPointer();
    void writeButton_confirmWritingSuccessDialog();
    void revealButton_followsTheHost();
    void howToApply_closesOnlyThroughClose();
    void notice_staysInFrontOfDialogsAndCloses();
    void notice_showsItsWholeMessage_data();
    void notice_showsItsWholeMessage();
    void notice_staysClearOfTheBarsButtons();
    void topBar_titleNeverLiesUnderTheButtons_data();
    void topBar_titleNeverLiesUnderTheButtons();
    void title_namesTheProfileAndUnsavedEdits_data();
    void title_namesTheProfileAndUnsavedEdits();
    void about_tellsVersionLicenceProfilesAndLeadsToTheJournal();
    void nativeConfirm_showsTheTextAsIsAndTrueOnlyForItsVerb_data();
    void nativeConfirm_showsTheTextAsIsAndTrueOnlyForItsVerb();
    void nativeSaveQuestion_answersEachButton_data();
    void nativeSaveQuestion_answersEachButton();
    void deviceBar_showsWhetherTheDeviceTookTheSettings();
    void ejectButton_ejectsThenShowsSafeToUnplug();
    void successDialog_offersEjectFirstBesideClose();
    void fleetMode_armedWindowBlocksTheFormAndShowsProgress();
    void fleetMode_armedWindowLooksLockedAndForgetsAnEarlierEject();
    void journalButton_showsTheLastEntries();

private:
    // Looks through the whole window, dialogs and hidden widgets included, and returns the first
    // match for the name and type. Where a name occurs in more than one dialog, as listItem does,
    // search from that dialog instead.
    template <typename T = QWidget> T* find(const char* name) {
        auto* widget = window_->findChild<T*>(QString::fromLatin1(name));
        // A QVERIFY cannot be used here, as it returns without a value and this function returns a
        // pointer. qFatal ends the whole test program, so callers may use the result without a
        // null check.
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    // Asks the controller for a poll and then answers the request it leads to, as the periodic
    // poll would. A failed QVERIFY in here marks the test as failed but returns from this helper
    // alone; the calling test goes on with its next line.
    void answerPoll(const Json& status) {
        window_->controller().device().poll();
        QVERIFY(bridge_->answerValue(QStringLiteral("find_device_volume"), status));
    }

    // Must stay above the three references: members are initialised in declaration order, and
    // those bind to parts of this one.
    kc::ui::testing::WindowFixture fixture_;
    // These are references to the fixture's unique_ptrs, not to the objects in them. They are
    // bound once per test class, yet show whatever window and fakes the fixture holds at the
    // moment, so a new start() needs no rebinding.
    std::unique_ptr<FakeBridge>& bridge_ = fixture_.bridge;
    std::unique_ptr<FakeDialogs>& dialogs_ = fixture_.dialogs;
    std::unique_ptr<MainWindow>& window_ = fixture_.window;
};

void MainWindowTest::init() {
    // Qt Test skips the test body when init() fails, so a test can count on a started window.
    QVERIFY(fixture_.start());
}

void MainWindowTest::cleanup() {
    // Runs after a failed test too, so a window left with an open dialog does not reach the next
    // one.
    fixture_.reset();
}

void MainWindowTest::window_hasTitleSizesAndSlot() {
    QCOMPARE(window_->windowTitle(), QString::fromUtf8("Default \u2014 Kalvorne Q-4800 Config Toolkit"));
    QCOMPARE(window_->size(), QSize(960, 680));
    // The smallest size is part of the layout's contract: the bars are tried at exactly this size
    // further down.
    QCOMPARE(window_->minimumSize(), QSize(840, 560));
    QVERIFY(!window_->windowIcon().isNull());
    QCOMPARE(find("profileSidebarSlot")->width(), 240);
    QCOMPARE(find("logo")->accessibleName(), QStringLiteral("Kalvorne"));
    QCOMPARE(find<QLabel>("appTitleLabel")->text(), QStringLiteral("Kalvorne Q-4800 Config Toolkit"));
    // Being shown (and painted) started the screen's work.
    QCOMPARE(bridge_->callNames(), (QStringList{"list_profiles", "find_device_volume"}));
    // At the smallest size the two bars stay whole.
    window_->resize(840, 560);
    // A resize only asks for a new layout. One pass through the event loop lets it happen before
    // the geometry is read.
    QTest::qWait(0);
    // QRect::bottom() is the last row inside the rectangle, so a bar flush with the lower edge of
    // a 560 px window gives 559.
    QVERIFY(find("deviceBar")->geometry().bottom() <= window_->height());
    QVERIFY(find<QPushButton>("writeButton")->isVisible());
}

// A path such as howToApplyDialog/listItem is needed because the success dialog has labels of the
// same name; the first part picks the dialog and the second the label in it.
void MainWindowTest::look_everyTextUsesTheInterfaceFont_data() {
    QTest::addColumn<QString>("path"); // object names from the window down, separated by '/'
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("color"); // empty: not checked
    QTest::newRow("title") << "appTitleLabel" << 15 << "#1a2332";
    QTest::newRow("top bar button") << "howToApplyButton" << 13 << "";
    QTest::newRow("device status") << "deviceStatusLabel" << 13 << "#3d4a5c";
    QTest::newRow("reveal button") << "revealButton" << 13 << "";
    QTest::newRow("write button") << "writeButton" << 13 << "";
    QTest::newRow("eject button") << "ejectButton" << 13 << "";
    QTest::newRow("device state") << "deviceStateLabel" << 13 << "#6b7785";
    QTest::newRow("dialog title") << "howToApplyDialog/overlayTitle" << 16 << "#1a2332";
    QTest::newRow("dialog list") << "howToApplyDialog/listItem" << 13 << "#3d4a5c";
    QTest::newRow("dialog button") << "howToApplyDialog/howToApplyCloseButton" << 13 << "";
    QTest::newRow("notice text") << "noticePanel/noticeLabel" << 13 << "#ffffff";
    QTest::newRow("notice button") << "noticePanel/noticeCloseButton" << 13 << "";
    QTest::newRow("sidebar heading") << "profilesHeading" << 13 << "#1a2332";
}

void MainWindowTest::look_everyTextUsesTheInterfaceFont() {
    QFETCH(QString, path);
    QFETCH(int, pixelSize);
    QFETCH(QString, color);
    // Both are opened for every row, also for rows about the bars, so that one body serves the
    // whole table.
    window_->controller().dialogs().open(kc::ui::Dialog::HowToApply);
    window_->controller().dialogs().showNotice(QStringLiteral("notice"));
    QWidget* widget = window_.get();
    // Each step searches below the widget found by the step before. For
    // howToApplyDialog/overlayTitle the dialog is found from the window, then the title from the
    // dialog; a missing step fails with its own name.
    for (const QString& name : path.split(u'/')) {
        widget = widget->findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
    }
    // Qt applies the style's font and palette when a widget is polished, normally at its first
    // showing. A label that is still hidden, such as the device state, would otherwise report the
    // defaults it was created with.
    widget->ensurePolished();
    // Compares the families asked for, not the font the system picked for them, so the result does
    // not depend on which fonts are installed.
    QCOMPARE(widget->font().families(), kc::ui::look::interfaceFont().families());
    // pixelSize() is -1 for a font sized in points, so this also demands that the size was set in
    // pixels.
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    if (!color.isEmpty())
        QCOMPARE(widget->palette().color(QPalette::WindowText).name(), color);
}

void MainWindowTest::deviceBar_followsThePoll_data() {
    QTest::addColumn<kc::ui::testing::JsonCell>("statusCell");
    QTest::addColumn<QString>("text");
    // The dot's state travels as an int in the table and is cast the same way where it is
    // compared.
    QTest::addColumn<int>("dot");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("none") << kc::ui::testing::JsonCell{volumeNone()}
                          << kc::ui::sharedText(kc::backend::hand_off_text::kWaitingDevice)
                          << int(StatusDot::State::Idle) << false;
    QTest::newRow("one") << kc::ui::testing::JsonCell{volumeOne("E:\\")}
                         << QStringLiteral("Q-4800 connected (E:\\)") << int(StatusDot::State::Ready) << true;
    // A found drive whose path is null still counts as ready: the buttons are enabled and the text
    // just drops the part in brackets.
    QTest::newRow("one without path")
        << kc::ui::testing::JsonCell{Json{{"present", true},
                                          {"path", nullptr},
                                          {"label", "Q-4800"},
                                          {"matchCount", 1},
                                          {"ambiguous", false}}}
        << QStringLiteral("Q-4800 connected") << int(StatusDot::State::Ready) << true;
    // With more than one match there is no telling which drive is meant, so both buttons stay
    // disabled although drives are present.
    QTest::newRow("two") << kc::ui::testing::JsonCell{volumeMany()}
                         << kc::ui::sharedText(kc::backend::hand_off_text::kMultipleDrives)
                         << int(StatusDot::State::Ambiguous) << false;
}

void MainWindowTest::deviceBar_followsThePoll() {
    QFETCH(kc::ui::testing::JsonCell, statusCell);
    const Json& status = statusCell.json;
    QFETCH(QString, text);
    QFETCH(int, dot);
    QFETCH(bool, enabled);
    // Before any answer: waiting, grey, both disabled.
    QCOMPARE(find<QLabel>("deviceStatusLabel")->text(),
             kc::ui::sharedText(kc::backend::hand_off_text::kWaitingDevice));
    // Checked before the answer so that the enabled rows show a real change, not a state the
    // buttons had from the start.
    QVERIFY(!find("writeButton")->isEnabled() && !find("revealButton")->isEnabled());
    // Answers the request the window sent when it was shown, which is why no poll() comes first.
    QVERIFY(bridge_->answerValue(QStringLiteral("find_device_volume"), status));
    QCOMPARE(find<QLabel>("deviceStatusLabel")->text(), text);
    QCOMPARE(int(find<StatusDot>("deviceStatusDot")->state()), dot);
    QCOMPARE(find("writeButton")->isEnabled(), enabled);
    QCOMPARE(find("revealButton")->isEnabled(), enabled);
}

void MainWindowTest::deviceBar_validationErrorDisablesOnlyWrite() {
    // The drive is reported first because without one both buttons are disabled anyway, and the
    // invalid setting would prove nothing.
    answerPoll(volumeOne());
    kc::model::ConfigModel model = kc::model::getDefaultModel();
    // An offset of 99 hours is outside what the settings' rules accept, which makes the whole
    // model unfit to write.
    model.set(kc::model::ConfigKey::TimeZone, "+99:00");
    window_->controller().edit().setEditedModel(model);
    // Asks the controller before the button, so a failure tells whether the rule or the bar went
    // wrong.
    QVERIFY(!window_->controller().edit().canWrite());
    QVERIFY(!find("writeButton")->isEnabled());
    // Opening the drive writes nothing, so it needs a drive but no valid settings.
    QVERIFY(find("revealButton")->isEnabled());
}

// The spacing is a sum of fixed parts: 16 px margin, 9 px dot and 8 px gap put the text at x = 33.
// The text's width limit comes from the bar: at 960 px the inner width is 928, 55 % of it is
// 510.4, cut to 510, and less 17 for dot and gap that leaves 493.
void MainWindowTest::deviceBar_measuresItsSpacingFromTheDot() {
    answerPoll(volumeOne());
    QWidget* bar = find("deviceBar");
    // The dot is measured by its centre, 16 + 4.5 = 20.5, since the widget also holds the ring and
    // is wider than the dot that is seen. Its left edge would depend on the ring's size.
    QWidget* dot = find("deviceStatusDot");
    QWidget* status = find("deviceStatusLabel");
    // The 9 px dot sits 16 px from the bar's edge and 8 px before the text; its ring takes no room.
    QCOMPARE(dot->mapTo(bar, QPoint(0, 0)).x() + dot->width() / 2.0, 16 + 9 / 2.0);
    QCOMPARE(status->mapTo(bar, QPoint(0, 0)).x(), 16 + 9 + 8);
    // Dot, gap and text together stay within 55 % of the bar's inner width.
    QCOMPARE(9 + 8 + status->maximumWidth(), int((bar->width() - 32) * 0.55));
}

void MainWindowTest::disabledButton_showsTheNotAllowedPointer() {
    // The pointer shape a pointer resting on the widget's middle gets: that of the topmost widget there,
    // or of its nearest parent that sets one (the real pointer is not moved, which some systems need).
    const auto pointerOver = [this](QWidget* widget) {
        // childAt() gives the topmost visible child at the point. Asking the button for its own
        // cursor would miss another widget lying over it.
        QWidget* under = window_->childAt(widget->mapTo(window_.get(), widget->rect().center()));
        // WA_SetCursor marks a widget that has a cursor of its own. A widget without one shows its
        // parent's, so the search climbs until it meets the mark or the window.
        while (under && under != window_.get() && !under->testAttribute(Qt::WA_SetCursor))
            under = under->parentWidget();
        return under ? under->cursor().shape() : Qt::ArrowCursor;
    };
    auto* write = find<QPushButton>("writeButton");
    // No poll has been answered yet, so there is no drive and the button starts disabled.
    QVERIFY(!write->isEnabled());
    QCOMPARE(pointerOver(write), Qt::ForbiddenCursor);
    // A click on the disabled button still does nothing.
    dialogs_->setNextConfirm(true);
    // A yes is already queued, so a click that got through would go on to ask; the empty list of
    // asked texts shows that it did not.
    QTest::mouseClick(write, Qt::LeftButton);
    QVERIFY(dialogs_->confirmTexts.isEmpty());

    // The pointer has to follow the enabled state in both directions: a hand once the drive is
    // there, and forbidden again after it has gone.
    answerPoll(volumeOne());
    QVERIFY(write->isEnabled());
    QCOMPARE(pointerOver(write), Qt::PointingHandCursor);
    answerPoll(volumeNone());
    QCOMPARE(pointerOver(write), Qt::ForbiddenCursor);
}

void MainWindowTest::writeButton_confirmWritingSuccessDialog() {
    answerPoll(volumeOne());
    auto* write = find<QPushButton>("writeButton");
    QCOMPARE(write->text(), QStringLiteral("Write CONFIG.TXT to Q-4800"));
    // Queued before the click because the question is asked and answered while the click is being
    // handled.
    dialogs_->setNextConfirm(true);
    QTest::mouseClick(write, Qt::LeftButton);
    QCOMPARE(dialogs_->confirmTexts.size(), 1);
    // The write request is still unanswered here. The busy text and the disabled button last until
    // its answer arrives, which keeps a second click from starting another write.
    QCOMPARE(write->text(), QStringLiteral("Writing\u2026"));
    QVERIFY(!write->isEnabled());
    // Plays the backend's side of a write that succeeded; the success dialog opens as a result of
    // this, not of the click.
    QVERIFY(kc::ui::testing::answerWriteTaken(*bridge_));
    QCOMPARE(write->text(), QStringLiteral("Write CONFIG.TXT to Q-4800"));
    QVERIFY(write->isEnabled());

    auto* dialog = window_->deviceUi().successDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Configuration written"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("overlayLead"))->text(),
             QStringLiteral("Next steps (required order):"));
    // The sequence is compared as well as the wording, since the steps have to be done in this
    // order.
    QCOMPARE(listItems(dialog),
             (QStringList{
                 QStringLiteral("Unplug USB \u2014 do not power on while the drive is still connected to the "
                                "computer."),
                 QStringLiteral("Long-press the power button on the device."),
                 QStringLiteral("Blue LED blinks 3\u00d7 = success; red = rejected."),
                 QStringLiteral("On success the device deletes CONFIG.TXT and creates INFO.TXT."),
             }));
    // Escape and a click beside the panel leave it open.
    QTest::keyClick(dialog, Qt::Key_Escape);
    // The point is in the dialog's own coordinates, close to its corner and thus outside the
    // centred panel.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(find<QPushButton>("successCloseButton"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // The controller keeps its own record of which dialogs are open. If only the widget were
    // hidden, the two would disagree and the dialog might not open again.
    QVERIFY(!window_->controller().dialogs().isOpen(kc::ui::Dialog::WriteSuccess));
}

void MainWindowTest::revealButton_followsTheHost() {
    auto* reveal = find<QPushButton>("revealButton");
    // The file manager of the system the program was built for.
    QCOMPARE(reveal->text(), kc::ui::revealText());
    // The answer to the window's first request supplies the path, and with it the button becomes
    // usable.
    QVERIFY(bridge_->answerValue(QStringLiteral("find_device_volume"), volumeOne("E:\\")));
    QTest::mouseClick(reveal, Qt::LeftButton);
    QCOMPARE(bridge_->last(QStringLiteral("reveal_path"))->arg("path"), std::string("E:\\"));
}

void MainWindowTest::howToApply_closesOnlyThroughClose() {
    auto* opener = find<QPushButton>("howToApplyButton");
    // Gives the opener the focus explicitly, because closing the dialog has to hand it back to
    // this button.
    opener->setFocus();
    QTest::keyClick(opener, Qt::Key_Space);
    auto* dialog = window_->deviceUi().howToApplyDialog();
    QVERIFY(dialog->isVisible());
    // The dialog is a child covering the whole window rather than a window of its own, so clicks
    // cannot reach the controls behind it.
    QCOMPARE(dialog->geometry(), window_->rect());
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("How to apply"));
    QCOMPARE(listItems(dialog),
             (QStringList{
                 QStringLiteral("Plug in Q-4800 so it mounts as a drive with volume label Q-4800."),
                 QStringLiteral("Edit settings and click Write CONFIG.TXT to Q-4800."),
                 QStringLiteral("Unplug USB (required)."),
                 QStringLiteral("Long-press power. Blue LED \u00d73 = success; red = rejected."),
             }));
    QCOMPARE(dialog->panel()->width(), 480);
    // The key goes to whatever holds the focus, as a real key press would, which also exercises
    // the focus having moved into the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    // Tab stays inside the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Without this limit Tab would walk on to the controls behind the dialog, which the user can
    // neither see properly nor should be using.
    QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(find<QPushButton>("howToApplyCloseButton"), Qt::Key_Space);
    QVERIFY(!dialog->isVisible());
    // The keyboard focus goes back to the button that opened it.
    QCOMPARE(QApplication::focusWidget(), opener);
}

void MainWindowTest::notice_staysInFrontOfDialogsAndCloses() {
    QTest::mouseClick(find<QPushButton>("howToApplyButton"), Qt::LeftButton);
    // Read after the dialog has opened, so it is the dialog's focus that the notice must leave
    // alone.
    QWidget* focusBefore = QApplication::focusWidget();
    window_->controller().dialogs().showNotice(QStringLiteral("first"));
    // Two notices in a row share one panel: the later text replaces the earlier one and nothing is
    // queued.
    window_->controller().dialogs().showNotice(QStringLiteral("second"));
    auto* notice = window_->dialogHost().notice();
    QVERIFY(notice->isVisible());
    QCOMPARE(find<QLabel>("noticeLabel")->text(), QStringLiteral("second"));
    QCOMPARE(QApplication::focusWidget(), focusBefore);
    // In front: the notice is the topmost child at its own position.
    const QPoint centre = notice->geometry().center();
    QWidget* top = window_->childAt(centre);
    // childAt() returns the deepest child, here perhaps the label or its scroll area, so a
    // descendant of the notice counts as the notice.
    QVERIFY(top == notice || notice->isAncestorOf(top));
    // The gaps are 16 px to the right and 72 px below. QRect's right() and bottom() name the last
    // pixel inside, hence the extra 1: in a 960 by 680 window they are 943 and 607.
    QCOMPARE(notice->geometry().right(), window_->width() - 16 - 1);
    QCOMPARE(notice->geometry().bottom(), window_->height() - 72 - 1);
    QVERIFY(notice->width() <= 360);
    QTest::mouseClick(find<QPushButton>("noticeCloseButton"), Qt::LeftButton);
    QVERIFY(!notice->isVisible());
    // Closing the notice must leave the dialog under it open; the two are closed independently.
    QVERIFY(window_->deviceUi().howToApplyDialog()->isVisible());
}

void MainWindowTest::notice_showsItsWholeMessage_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("scrolls");
    QStringList warnings;
    for (int i = 1; i <= 40; ++i)
        warnings << QStringLiteral("Line %1: unknown key \"Extra%1\" ignored.").arg(i + 2);
    QTest::newRow("system error") << "No such file or directory (os error 2)" << false;
    QTest::newRow("unknown key") << "Unknown key: TimeZoneOffsetForTheSecondaryDisplay" << false;
    // Has no space to break at, so a label wrapping only between words would cut it off at the
    // notice's greatest width.
    QTest::newRow("one long word")
        << "/media/someone/Q-4800/a/very/long/path/without/any/space/in/it/CONFIG.TXT" << false;
    QTest::newRow("a paragraph")
        << "Motion detection was turned off because scheduled power-on has priority (Schedule=ON). "
           "Line 4: unknown key \"Foo\" ignored. Line 9: value \"XX\" of LogMode is not one of the choices."
        << false;
    QTest::newRow("forty warnings") << warnings.join(QLatin1Char('\n')) << true;
}

void MainWindowTest::notice_showsItsWholeMessage() {
    QFETCH(QString, message);
    QFETCH(bool, scrolls);
    // The first notice of the window: shown before the look has ever been applied to it.
    window_->controller().dialogs().showNotice(message);
    auto* notice = window_->dialogHost().notice();
    // The label's height depends on its width, which is settled by the layout, so the events have
    // to run before anything is measured.
    QTest::qWait(0);
    auto* label = find<QLabel>("noticeLabel");
    auto* scroll = find<QScrollArea>("noticeScroll");
    QCOMPARE(label->text(), message);
    // Every line has its room in the label, and the label fills the scroll area's width.
    QVERIFY2(label->height() >= label->heightForWidth(label->width()),
             qPrintable(
                 QStringLiteral("%1 < %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
    // A label narrower than the viewport would wrap too early, and a wider one would hide the ends
    // of its lines.
    QCOMPARE(label->width(), scroll->viewport()->width());
    // The notice is held at its lower edge and grows upwards, so a long message could push its top
    // out of the window.
    QVERIFY(notice->geometry().top() >= 0);
    QVERIFY(notice->width() <= 360);
    if (scrolls) {
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        // The range must cover exactly the hidden part. A 600 px label in a 250 px viewport needs
        // 350: less would keep the last lines out of reach, more would scroll into nothing.
        QCOMPARE(scroll->verticalScrollBar()->maximum(), label->height() - scroll->viewport()->height());
    } else {
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        // A message that fits gets a viewport of exactly its own height, with neither a cut line
        // nor an empty strip.
        QCOMPARE(scroll->viewport()->height(), label->height());
    }
}

void MainWindowTest::notice_staysClearOfTheBarsButtons() {
    // A finished run leaves its panel, with Close, above the device bar.
    window_->controller().openFleetDialog();
    // Starts the run with the count the dialog offers by itself; the number plays no part here.
    window_->fleetUi().dialog()->startButton()->click();
    // Stopped before any device was handled, the run is over at once and the panel switches to
    // offering Close.
    window_->fleetPanel()->stopButton()->click();
    window_->controller().dialogs().showNotice(QStringLiteral("No such file or directory (os error 2)"));
    QTest::qWait(0);
    const QRect notice = window_->dialogHost().notice()->geometry();
    for (const char* name : {"fleetCloseButton", "writeButton", "ejectButton", "revealButton"}) {
        QWidget* button = find(name);
        QVERIFY(button->isVisible());
        // A button's own geometry is relative to its parent, the notice's to the window. Both need
        // the same origin before they can be intersected.
        const QRect where(button->mapTo(window_.get(), QPoint(0, 0)), button->size());
        QVERIFY2(!notice.intersects(where), name);
    }
    // Closed, the panel gives its room back: the notice goes down to its own place.
    window_->fleetPanel()->closeButton()->click();
    // Read without waiting for events, so the notice has to move while the panel's closing is
    // being handled. In the 680 px high window its lower edge is at 607 again.
    QCOMPARE(window_->dialogHost().notice()->geometry().bottom(), window_->height() - 72 - 1);
}

// Covers the smallest allowed width, the width the window opens with, and one with room to spare.
void MainWindowTest::topBar_titleNeverLiesUnderTheButtons_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("smallest") << 840;
    QTest::newRow("first size") << 960;
    QTest::newRow("wide") << 1400;
}

void MainWindowTest::topBar_titleNeverLiesUnderTheButtons() {
    QFETCH(int, width);
    window_->resize(width, 680);
    QTest::qWait(0);
    auto* bar = window_->topBar();
    QLabel* title = bar->titleLabel();
    // Gives the x just past the widget's last pixel, so a neighbour starting at exactly that x
    // touches it but does not overlap.
    const auto right = [bar](QWidget* w) {
        return w->mapTo(bar, QPoint(w->width(), 0)).x();
    };
    QVERIFY(right(bar->logo()) < title->mapTo(bar, QPoint(0, 0)).x());
    // Beside the title or on a row of their own below it, the buttons never cover it.
    const auto box = [bar](QWidget* w) {
        return QRect(w->mapTo(bar, QPoint(0, 0)), w->size());
    };
    // The bar may choose either layout, and the test accepts both. In the wrapped one the
    // comparison is strict because bottom() is still inside the title: a title ending on row 39
    // and buttons starting on row 40 is fine.
    if (bar->buttonsWrapped())
        QVERIFY(box(title).bottom() < box(bar->undoButton()).top());
    else
        QVERIFY(right(title) <= bar->undoButton()->mapTo(bar, QPoint(0, 0)).x());
    QVERIFY(right(bar->howToApplyButton()) <= bar->width());
    // Cut short, it says the whole title to the pointer.
    const bool whole = title->fontMetrics().horizontalAdvance(title->text()) <= title->contentsRect().width();
    // A full title gets no tooltip, as it would only repeat what can be read already.
    QCOMPARE(title->toolTip(), whole ? QString() : title->text());
    // At the smaller widths the title may be cut and the wordmark dropped; at 1400 px there is no
    // excuse for either.
    if (width == 1400)
        QVERIFY(whole && bar->logo()->isWordmarkShown());
}

void MainWindowTest::title_namesTheProfileAndUnsavedEdits_data() {
    QTest::addColumn<QString>("profile"); // empty: the built-in Default
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QString>("title");
    QTest::newRow("Default") << "" << false
                             << QString::fromUtf8("Default \u2014 Kalvorne Q-4800 Config Toolkit");
    // The bullet after the name marks unsaved edits and comes before the dash, so it reads as part
    // of the profile's name.
    QTest::newRow("Default, edited") << "" << true
                                     << QString::fromUtf8(
                                            "Default \u2022 \u2014 Kalvorne Q-4800 Config Toolkit");
    // The name holds a %1 on purpose. If the title were built by chained arg() calls, a later one
    // would put its text into the name instead of the template.
    QTest::newRow("stored") << "Coastal %1 patrol" << false
                            << QString::fromUtf8("Coastal %1 patrol \u2014 Kalvorne Q-4800 Config Toolkit");
    QTest::newRow("stored, edited") << "Coastal %1 patrol" << true
                                    << QString::fromUtf8(
                                           "Coastal %1 patrol \u2022 \u2014 Kalvorne Q-4800 Config Toolkit");
}

void MainWindowTest::title_namesTheProfileAndUnsavedEdits() {
    QFETCH(QString, profile);
    QFETCH(bool, unsaved);
    QFETCH(QString, title);
    auto& c = window_->controller();
    if (!profile.isEmpty()) {
        // The list is asked for and answered before the selection, so that the id belongs to a
        // known profile and its name can be shown.
        c.profileList().refresh();
        QVERIFY(bridge_->answerValue(QStringLiteral("list_profiles"),
                                     kc::ui::testing::profileListAnswer({kc::ui::testing::storedProfile(
                                         "config-coastal-1", profile.toStdString(), std::nullopt)})));
        // Selects by id, while the title is expected to show the display name.
        c.profileList().setSelectedId(QStringLiteral("config-coastal-1"));
    }
    // Goes through the same call as an edit in the form, so the unsaved mark comes from comparing
    // real settings and not from a flag set by the test.
    if (unsaved)
        c.edit().onFieldChange(kc::model::ConfigKey::Format, QStringLiteral("CSV"));
    QCOMPARE(window_->windowTitle(), title);
}

void MainWindowTest::about_tellsVersionLicenceProfilesAndLeadsToTheJournal() {
    // Opened from the help: F1, then About.
    QTest::keyClick(window_.get(), Qt::Key_F1);
    QTest::mouseClick(find<QPushButton>("aboutButton"), Qt::LeftButton);
    // About takes the place of the help instead of lying on top of it.
    QVERIFY(!window_->deviceUi().howToApplyDialog()->isOpen());
    auto* about = window_->dialogHost().aboutDialog();
    QVERIFY(about->isOpen());
    QCOMPARE(about->titleLabel()->text(), QStringLiteral("About Kalvorne Q-4800 Config Toolkit"));
    // KC_VERSION is a string literal from the build, which the compiler joins to the text before
    // it.
    QCOMPARE(about->versionLabel()->text(), QStringLiteral("Version " KC_VERSION));
    QVERIFY(!about->licenceLabel()->text().isEmpty());
    // Before any profile is stored the folder is not known yet; once one is, it is named.
    QVERIFY(!about->profilesLabel()->text().contains(u'/'));
    QTest::mouseClick(find<QPushButton>("aboutCloseButton"), Qt::LeftButton);
    QVERIFY(!about->isOpen());
    // Answers the list request still open from the window's start. The folder comes from the
    // stored profile's path with the file name taken off.
    QVERIFY(bridge_->answerValue(
        QStringLiteral("list_profiles"),
        kc::ui::testing::profileListAnswer(
            {{.id = "config-club-1",
              .displayName = "Club",
              .path = "/home/ana/.local/share/KalvorneConfig/profiles/q4800/config-club-1.txt",
              .builtIn = false,
              .updatedAt = "1765800000"}})));
    // The dialog is opened again after the answer, so its text is checked as a user would now see
    // it.
    window_->controller().dialogs().open(kc::ui::Dialog::About);
    // The folder is written the way the system writes paths.
    QCOMPARE(
        about->profilesLabel()->text(),
        QStringLiteral("Your profiles are kept in ") +
            QDir::toNativeSeparators(QStringLiteral("/home/ana/.local/share/KalvorneConfig/profiles/q4800")));
    // Leads on in the same way as the help did: About closes first, and one request for the
    // journal goes out.
    QTest::mouseClick(about->journalButton(), Qt::LeftButton);
    QVERIFY(!about->isOpen());
    QCOMPARE(bridge_->count(QStringLiteral("read_journal")), 1);
}

namespace {

// Runs `act` on the message box once it is up, modal.
template <typename Act> void onMessageBox(Act act) {
    // Must be called before the question is asked. The question blocks in an event loop of its
    // own, and the timer fires inside that loop, when the box is already up. Things the action
    // captures by reference stay alive because the test is waiting in that same call.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        act(box);
    });
}

// Compares the whole visible text and returns null when no button has it. The box lists its
// buttons as QAbstractButton, hence the cast.
QPushButton* buttonNamed(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

} // namespace

void MainWindowTest::nativeConfirm_showsTheTextAsIsAndTrueOnlyForItsVerb_data() {
    QTest::addColumn<bool>("cancelIsDefault");
    QTest::addColumn<int>("key"); // pressed in the box
    QTest::addColumn<bool>("result");
    QTest::newRow("Enter takes the verb") << false << int(Qt::Key_Enter) << true;
    QTest::newRow("Escape cancels") << false << int(Qt::Key_Escape) << false;
    // With Cancel as the default, a careless Enter leaves things as they were; deleting then takes
    // a deliberate choice of the verb.
    QTest::newRow("Enter cancels what cannot be undone") << true << int(Qt::Key_Enter) << false;
}

void MainWindowTest::nativeConfirm_showsTheTextAsIsAndTrueOnlyForItsVerb() {
    QFETCH(bool, cancelIsDefault);
    QFETCH(int, key);
    QFETCH(bool, result);
    // A profile's name may look like markup; the box must show it as it is.
    const QString text = QStringLiteral("Delete profile \u201c<b>Trip</b> & more\u201d?");
    // The real implementation, not the fake that the window was built with.
    kc::ui::QtNativeDialogs dialogs(window_.get());
    QString shown;
    QStringList buttons;
    onMessageBox([&](QMessageBox* box) {
        // The box keeps its text in an inner label, so all labels are searched. The text is noted
        // only if that label is set to plain text; otherwise it stays empty and the comparison
        // below fails.
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == text && label->textFormat() == Qt::PlainText)
                shown = label->text();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        QCOMPARE(box->defaultButton(), buttonNamed(box, cancelIsDefault ? "Cancel" : "Delete"));
        // Closes the box, which lets the blocked confirm() return. This has to be the last step,
        // after everything in the box has been read.
        QTest::keyClick(box, Qt::Key(key));
    });
    // Does not return until the action queued above has pressed its key.
    QCOMPARE(dialogs.confirm({text, QStringLiteral("Delete"), QStringLiteral("Cancel"), cancelIsDefault}),
             result);
    QCOMPARE(shown, text);
    // The order of the buttons in a message box differs between desktop systems, so they are
    // sorted before comparing.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Cancel", "Delete"}));
}

void MainWindowTest::nativeSaveQuestion_answersEachButton_data() {
    QTest::addColumn<QString>("button"); // clicked; empty: Enter, "Escape": the Escape key
    QTest::addColumn<int>("answer");
    // Enter on the untouched box has to choose saving, the answer that loses no work.
    QTest::newRow("Enter saves") << "" << int(kc::ui::SaveAnswer::Save);
    QTest::newRow("Save") << "Save" << int(kc::ui::SaveAnswer::Save);
    QTest::newRow("Discard") << "Discard" << int(kc::ui::SaveAnswer::Discard);
    QTest::newRow("Cancel") << "Cancel" << int(kc::ui::SaveAnswer::Cancel);
    // Escape must mean Cancel and not Discard, or dismissing the box would throw the edits away.
    QTest::newRow("Escape cancels") << "Escape" << int(kc::ui::SaveAnswer::Cancel);
}

void MainWindowTest::nativeSaveQuestion_answersEachButton() {
    QFETCH(QString, button);
    QFETCH(int, answer);
    kc::ui::QtNativeDialogs dialogs(window_.get());
    // The row's text is copied into the action. The word Escape is a key and not a button's text,
    // so it is handled before the search by name.
    onMessageBox([button](QMessageBox* box) {
        if (button.isEmpty())
            QTest::keyClick(box, Qt::Key_Enter);
        else if (button == QLatin1String("Escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            buttonNamed(box, button)->click();
    });
    // The texts go in as question, save, discard and cancel; the box then has to map the clicked
    // one back to the matching answer.
    QCOMPARE(
        int(dialogs.askToSave({QStringLiteral("You have unsaved changes. Save, discard, or cancel?"),
                               QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")})),
        answer);
}

void MainWindowTest::deviceBar_showsWhetherTheDeviceTookTheSettings() {
    auto* state = find<QLabel>("deviceStateLabel");
    auto* showInfo = find<QPushButton>("showInfoButton");
    answerPoll(volumeOne());
    // The drive is known, but its state is a separate request that is still open, so nothing is
    // claimed about the settings yet.
    QVERIFY(!state->isVisible());
    // CONFIG.TXT still on the drive means the device has not read it yet, and there is no INFO.TXT
    // to show.
    const Json pending{{"present", true},       {"path", "E:\\"},
                       {"configPending", true}, {"configText", "Format=GPX"},
                       {"infoText", nullptr},   {"infoModifiedAt", nullptr}};
    QVERIFY(bridge_->answerValue(QStringLiteral("read_device_state"), pending));
    QVERIFY(state->isVisible());
    QCOMPARE(state->text(),
             QStringLiteral("CONFIG.TXT is waiting on Q-4800 \u2014 unplug and long-press power to apply"));
    QVERIFY(!showInfo->isVisible());
    // The state has a label of its own, so the connection text beside it stays unchanged.
    QCOMPARE(find<QLabel>("deviceStatusLabel")->text(), QStringLiteral("Q-4800 connected (E:\\)"));

    // Unplugged, applied on the device, plugged in again.
    answerPoll(volumeNone());
    // What was read from the drive no longer holds once it is gone, so the label disappears with
    // it.
    QVERIFY(!state->isVisible());
    // Plugging in again causes a fresh read of the state, which is the request answered next.
    answerPoll(volumeOne());
    // The opposite case: the device has removed CONFIG.TXT and left INFO.TXT, which is how it
    // shows that it took the settings.
    const Json taken{{"present", true},
                     {"path", "E:\\"},
                     {"configPending", false},
                     {"configText", nullptr},
                     {"infoText", "FW=2.1\nSN=7"},
                     {"infoModifiedAt", "1734312345"}};
    QVERIFY(bridge_->answerValue(QStringLiteral("read_device_state"), taken));
    // The time arrives as text holding seconds since the epoch. The expected value is built from
    // the same number in local time, so the test holds in any time zone.
    QCOMPARE(state->text(), QStringLiteral("Q-4800 took the settings (INFO.TXT from %1)")
                                .arg(QDateTime::fromSecsSinceEpoch(1734312345).toString("yyyy-MM-dd HH:mm")));
    QVERIFY(showInfo->isVisible());
    QCOMPARE(showInfo->text(), QStringLiteral("Show INFO.TXT"));
    QTest::mouseClick(showInfo, Qt::LeftButton);
    QVERIFY(window_->deviceUi().infoDialog()->isVisible());
    QCOMPARE(window_->deviceUi().infoDialog()->titleLabel()->text(), QStringLiteral("INFO.TXT on Q-4800"));
    QCOMPARE(find<QPlainTextEdit>("infoText")->toPlainText(), QStringLiteral("FW=2.1\nSN=7"));
    QTest::keyClick(window_->deviceUi().infoDialog(), Qt::Key_Escape);
    QVERIFY(window_->deviceUi().infoDialog()->isVisible());
    QTest::mouseClick(find<QPushButton>("infoCloseButton"), Qt::LeftButton);
    QVERIFY(!window_->deviceUi().infoDialog()->isVisible());
}

void MainWindowTest::ejectButton_ejectsThenShowsSafeToUnplug() {
    auto* eject = find<QPushButton>("ejectButton");
    auto* write = find<QPushButton>("writeButton");
    QCOMPARE(eject->text(), QStringLiteral("Eject"));
    QVERIFY(!eject->isEnabled());
    // Two matching drives are as bad as none for ejecting, since the wrong one might be chosen.
    answerPoll(volumeMany());
    QVERIFY(!eject->isEnabled());
    answerPoll(volumeOne());
    QVERIFY(eject->isEnabled());
    QTest::mouseClick(eject, Qt::LeftButton);
    QCOMPARE(bridge_->count(QStringLiteral("eject_device_volume")), 1);
    QCOMPARE(eject->text(), QStringLiteral("Ejecting\u2026"));
    // While the drive is being released, writing to it or opening it would get in the way, so the
    // other two buttons are locked as well.
    QVERIFY(!eject->isEnabled() && !write->isEnabled() && !find("revealButton")->isEnabled());

    // A null value is the successful answer here: ejecting has nothing to report back.
    QVERIFY(bridge_->answerValue(QStringLiteral("eject_device_volume"), Json(nullptr)));
    QCOMPARE(find<QLabel>("deviceStatusLabel")->text(),
             QStringLiteral("Safe to unplug Q-4800 \u2014 then long-press power to apply the settings."));
    QCOMPARE(int(find<StatusDot>("deviceStatusDot")->state()), int(StatusDot::State::SafeToUnplug));
    QCOMPARE(find<StatusDot>("deviceStatusDot")->color(), QColor(kc::ui::look::kDotSafeToUnplug));
    QCOMPARE(eject->text(), QStringLiteral("Eject"));
    QVERIFY(!eject->isEnabled() && !write->isEnabled());
    // Losing the drive is what the user was just told to bring about, so the message stays; it
    // still names the next step, the long press.
    answerPoll(volumeNone());
    QCOMPARE(int(find<StatusDot>("deviceStatusDot")->state()), int(StatusDot::State::SafeToUnplug));
    // A drive seen again ends the ejected state and brings back the normal text.
    answerPoll(volumeOne());
    QCOMPARE(find<QLabel>("deviceStatusLabel")->text(), QStringLiteral("Q-4800 connected (E:\\)"));
}

void MainWindowTest::successDialog_offersEjectFirstBesideClose() {
    answerPoll(volumeOne());
    dialogs_->setNextConfirm(true);
    QTest::mouseClick(find<QPushButton>("writeButton"), Qt::LeftButton);
    // Ejecting is offered after a write that went through, so the write is completed first.
    QVERIFY(kc::ui::testing::answerWriteTaken(*bridge_));
    auto* dialog = window_->deviceUi().successDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(listItems(dialog).size(), 4);
    auto* eject = find<QPushButton>("successEjectButton");
    auto* close = find<QPushButton>("successCloseButton");
    QCOMPARE(eject->text(), QStringLiteral("Eject Q-4800"));
    QCOMPARE(close->text(), QStringLiteral("Close"));
    // Positions are comparable because both buttons lie in the same row of the dialog; the smaller
    // x comes first.
    QVERIFY(eject->x() < close->x());
    QVERIFY(eject->isEnabled());
    // The drive gone meanwhile: nothing to eject.
    answerPoll(volumeNone());
    // The open dialog has to follow the polls too, or it would offer to eject a drive that has
    // been pulled out.
    QVERIFY(!eject->isEnabled());
    answerPoll(volumeOne());
    // Uses the same eject as the device bar: the dialog closes, one request goes out, and the
    // bar's button shows the progress.
    QTest::mouseClick(eject, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(bridge_->count(QStringLiteral("eject_device_volume")), 1);
    QCOMPARE(find<QPushButton>("ejectButton")->text(), QStringLiteral("Ejecting\u2026"));
}

// Expands to main(), which creates the QApplication and runs the slots. They are looked up in the
// meta-object, so tests defined below this point run as well. The moc output included at the end
// supplies that meta-object, as the class lives in a source file and not in a header.
QTEST_MAIN(MainWindowTest)
void MainWindowTest::fleetMode_armedWindowBlocksTheFormAndShowsProgress() {
    answerPoll(volumeNone());
    auto* fleetButton = window_->topBar()->fleetButton();
    QCOMPARE(fleetButton->text(), QString::fromUtf8("Write to several devices\u2026"));
    // Needs no drive to be present, since the devices are plugged in one after another once the
    // run has started.
    QVERIFY(fleetButton->isEnabled());
    QVERIFY(window_->fleetPanel()->isHidden());
    fleetButton->click();
    auto* dialog = window_->fleetUi().dialog();
    QVERIFY(dialog->isOpen());
    // Two devices, so that the run is still going after the first one and can be stopped in
    // between.
    dialog->countBox()->setValue(2);
    dialog->startButton()->click();
    QVERIFY(!dialog->isOpen());

    auto* panel = window_->fleetPanel();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->progressLabel()->text(), QStringLiteral("Writing to several devices: 0 of 2 done"));
    // The settings and the choice of profile are locked for the run, so that every device gets the
    // same text.
    QVERIFY(!window_->form()->isEnabled());
    QVERIFY(!window_->profileSidebarSlot()->isEnabled());
    QVERIFY(!fleetButton->isEnabled());
    QVERIFY(!find<QPushButton>("writeButton")->isEnabled());
    // The arriving drive is picked up by the run itself, which sends its own hand-off; the
    // ordinary buttons must stay out of it.
    answerPoll(volumeOne());
    QVERIFY(!find<QPushButton>("writeButton")->isEnabled()); // fleet mode writes this one
    QVERIFY(!find<QPushButton>("ejectButton")->isEnabled());
    QCOMPARE(find("formScrollArea")->toolTip(),
             QStringLiteral("The settings cannot be changed while writing to several devices."));

    // Takes the text from the request the run really sent, so the drive can be shown holding
    // exactly that.
    const std::string text = bridge_->last(QStringLiteral("hand_off_to_device"))->arg("text");
    // Answers reads until none is open, as answering one may lead to another and their number is
    // not fixed here. The reported content equals the text handed over.
    while (bridge_->pending(QStringLiteral("read_device_state")) > 0)
        QVERIFY(bridge_->answerValue(QStringLiteral("read_device_state"),
                                     Json{{"present", true}, {"configPending", true}, {"configText", text}}));
    const Json entry = kc::ui::testing::handOffEntry(*bridge_->last(QStringLiteral("hand_off_to_device")),
                                                     "ok", "passed", "ejected");
    QVERIFY(bridge_->answerValue(QStringLiteral("hand_off_to_device"),
                                 kc::ui::testing::handOffAnswer("ok", "passed", "ejected", nullptr, entry)));
    // The counter moves from 0 to 1 when the hand-off is answered, not when the drive is found.
    QCOMPARE(panel->progressLabel()->text(), QStringLiteral("Writing to several devices: 1 of 2 done"));
    QCOMPARE(panel->stateLabel()->text(), QStringLiteral("Unplug the Q-4800, then plug in the next."));

    // Stopped between devices: over at once; the panel stays until closed, and the form is free again.
    panel->stopButton()->click();
    QCOMPARE(panel->progressLabel()->text(), QStringLiteral("Stopped: 1 of 2 devices written."));
    QVERIFY(window_->form()->isEnabled());
    QVERIFY(window_->profileSidebarSlot()->isEnabled());
    // With the run over there is nothing left to stop; the panel stays up with Close so that the
    // result can be read.
    QVERIFY(panel->stopButton()->isHidden());
    panel->closeButton()->click();
    QVERIFY(panel->isHidden());
}

void MainWindowTest::fleetMode_armedWindowLooksLockedAndForgetsAnEarlierEject() {
    answerPoll(volumeOne());
    window_->controller().eject();
    QVERIFY(bridge_->answerValue(QStringLiteral("eject_device_volume"), Json(nullptr)));
    // The message outlives the unplugging, so it would still be on show when the run starts.
    answerPoll(volumeNone());
    auto* status = find<QLabel>("deviceStatusLabel");
    QVERIFY(status->text().startsWith(QStringLiteral("Safe to unplug")));
    // Scheduled power-on makes the wake time and the duration apply.
    window_->controller().edit().onFieldChange(kc::model::ConfigKey::Schedule, QStringLiteral("ON"));
    // The dimming effect is there all the time and is switched on and off, so an enabled field has
    // one that is disabled. Starting from that state makes the lock below a visible change.
    QVERIFY(find("wakeEdit")->isEnabled() && !find("wakeEdit")->graphicsEffect()->isEnabled());
    window_->controller().openFleetDialog();
    window_->fleetUi().dialog()->startButton()->click();
    // The run tells when to unplug; the bar only whether a drive is there.
    QCOMPARE(status->text(), kc::ui::sharedText(kc::backend::hand_off_text::kWaitingDevice));
    // The earlier eject is forgotten: its advice to unplug would contradict what the run says.
    QCOMPARE(int(find<StatusDot>("deviceStatusDot")->state()), int(StatusDot::State::Idle));
    // Every setting looks as locked as it is: drawn dimmed, as a field the rules switch off.
    for (const char* name : {"timeZoneCombo", "wakeEdit", "durationEdit"}) {
        QWidget* control = find(name);
        QVERIFY2(!control->isEnabled(), name);
        // Checks for null first, because a control without any effect would crash the second half
        // instead of failing by name.
        QVERIFY2(control->graphicsEffect() && control->graphicsEffect()->isEnabled(), name);
    }
    window_->fleetPanel()->stopButton()->click();
    QVERIFY(find("timeZoneCombo")->isEnabled());
    // Both halves of the lock have to be undone; a field left dimmed would look locked although it
    // can be edited.
    QVERIFY(!find("timeZoneCombo")->graphicsEffect()->isEnabled());
}

void MainWindowTest::journalButton_showsTheLastEntries() {
    // The entry's time is in UTC and expected as 09:30. With the process set to UTC, local time
    // reads the same on every machine. The variable holds for the whole process, so a test
    // declared after this one would run with it too.
    qputenv("TZ", "UTC0");
    // Sends the read request; the entry is built afterwards and given as its answer.
    window_->topBar()->journalButton()->click();
    kc::ui::JournalEntry entry;
    entry.time = "2026-05-17T09:30:00Z";
    entry.program = "kalvorne-cli";
    entry.path = "/media/a";
    entry.profileId = "config-club-1";
    entry.profileName = "Club";
    // These three results become the words written, read back and ejected at the end of the line.
    entry.write = kc::model::WriteResult::Ok;
    entry.verification = kc::model::Verification::Passed;
    entry.eject = kc::model::EjectResult::Ejected;
    QVERIFY(bridge_->answerValue(QStringLiteral("read_journal"), kc::ui::testing::journalAnswer({entry})));
    auto* journal = window_->journalUi().dialog();
    QVERIFY(journal->isOpen());
    // A line holds the time cut to the minute, the path, the profile's name and the results. The
    // program and the profile's id are in the entry but do not appear.
    QCOMPARE(journal->lines(),
             QStringList{QString::fromUtf8(
                 "2026-05-17 09:30 \u00b7 /media/a \u00b7 Club \u00b7 written, read back, ejected")});
    journal->findChild<QPushButton*>(QStringLiteral("journalCloseButton"))->click();
    QVERIFY(!journal->isOpen());
}

#include "main_window_test.moc"
