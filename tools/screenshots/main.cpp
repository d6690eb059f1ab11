// Saves PNGs of the real main window in its key states, driven through the controller with a fake bridge
// and fake dialogs. Usage: kc_screenshots <folder> [--scale-200 | --language de|fr]
#include <cstdio>

#include <functional>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include "tests/support/write_answers.h"
#include "tests/ui/fake_bridge.h"
#include "tests/ui/fake_dialogs.h"
#include "ui/native_dialogs.h"
#include "ui/profiles/profile_sidebar.h"
#include "ui/profiles/profile_workflows.h"
#include "ui/shell/main_controller.h"
#include "ui/shell/main_window.h"
#include "ui/translation.h"

using kc::model::ConfigKey;
using kc::ui::Json;
using kc::ui::MainController;
using kc::ui::MainWindow;
using kc::ui::testing::FakeBridge;
using kc::ui::testing::FakeDialogs;

namespace {

// Collects the result of a run: each picture that is written raises `saved`, and an error in
// either method sets `failed`, which is never cleared. One bad picture therefore does not stop the
// later ones, and main turns the two fields into the exit code at the end.
struct Shooter {
    QDir folder;
    int saved = 0;
    bool failed = false;

    // Takes the picture through QTest::qWait, which runs the event loop while it waits, so posted
    // layout requests, timers and repaints are carried out before the grab. A plain sleep would
    // block them and grab a stale window.
    void shoot(MainWindow& window, const QString& name) {
        // Let layouts settle and the 0.16 s backdrop fade finish.
        QTest::qWait(260);
        // The suffix also chooses the format: QPixmap::save is given no format name and goes by
        // the file's extension.
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        if (!window.grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            failed = true;
            return;
        }
        ++saved;
    }

    // The window with the standard dialog that `open` brings up (modal, over the window) drawn over it,
    // then the dialog closed.
    void shootStandardDialog(MainWindow& window, const QString& name, const std::function<void()>& open) {
        // Queued before open() is called, because a modal dialog runs its own event loop and holds
        // open() until it is closed. The timer fires inside that nested loop, while the dialog is
        // up. `name` is copied into the lambda, but the window is held by reference and must
        // outlive the shot.
        QTimer::singleShot(0, [this, &window, name] {
            QWidget* dialog = nullptr;
            // The predicate also stores what it finds: `dialog` is assigned on each try and the
            // wait ends once it is not null. With no time given, QTest::qWaitFor gives up after
            // five seconds.
            if (!QTest::qWaitFor(
                    [&dialog] { return (dialog = QApplication::activeModalWidget()) != nullptr; })) {
                std::fprintf(stderr, "no dialog for %s\n", qPrintable(name));
                failed = true;
                return;
            }
            QTest::qWait(260);
            // grab() renders only the window and its child widgets. The dialog is a top-level
            // window of its own, so it is grabbed separately and painted into this picture.
            QPixmap shot = window.grab();
            {
                // The inner block ends the painter before the pixmap is saved.
                QPainter painter(&shot);
                // Centred on the window, where the desktop puts a modal dialog of its parent.
                const QPoint at((window.width() - dialog->width()) / 2,
                                (window.height() - dialog->height()) / 2);
                // Offscreen windows have no frame or shadow: a thin line shows the dialog's edge.
                painter.setPen(QColor(0, 0, 0, 90));
                // The line lies just outside the dialog on all four sides. For a 400 × 200 dialog
                // at (100, 50) the rectangle starts at (99, 49) and measures 401 × 201; a
                // one-pixel pen then draws columns 99 and 500 and rows 49 and 250, while the
                // dialog covers 100 to 499 and 50 to 249.
                painter.drawRect(QRect(at, dialog->size()).adjusted(-1, -1, 0, 0));
                painter.drawPixmap(at, dialog->grab());
            }
            const QString path = folder.filePath(name + QStringLiteral(".png"));
            if (shot.save(path))
                ++saved;
            else
                failed = true;
            // Called by name because the dialog is known only as a QWidget here, while reject() is
            // a slot of QDialog. It runs whether or not the picture was saved: closing the dialog
            // is what lets the blocked open() return.
            QMetaObject::invokeMethod(dialog, "reject");
        });
        // Blocks until the queued step above has rejected the dialog.
        open();
    }
};

// A dark desktop palette such as the Fusion style gets from a dark colour scheme.
QPalette darkDesktopPalette() {
    QPalette p;
    // The colours that several roles share; the others are written out where they are set.
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xf0, 0xf0, 0xf0);
    // Each role is set for all three groups, since a role set for one group alone would leave the
    // others at the default palette's colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled widgets differ in just three roles, WindowText, Text and ButtonText, which turn
        // grey; the remaining roles have the same colour in every group.
        const bool off = group == QPalette::Disabled;
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, off ? QColor(0x80, 0x80, 0x80) : text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
        p.setColor(group, QPalette::ToolTipBase, window);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
        p.setColor(group, QPalette::Text, off ? QColor(0x80, 0x80, 0x80) : text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, off ? QColor(0x80, 0x80, 0x80) : text);
        p.setColor(group, QPalette::BrightText, Qt::red);
        p.setColor(group, QPalette::Light, QColor(0x4a, 0x4a, 0x4a));
        p.setColor(group, QPalette::Midlight, QColor(0x3e, 0x3e, 0x3e));
        p.setColor(group, QPalette::Mid, QColor(0x2b, 0x2b, 0x2b));
        p.setColor(group, QPalette::Dark, QColor(0x1f, 0x1f, 0x1f));
        p.setColor(group, QPalette::Shadow, QColor(0x14, 0x14, 0x14));
        p.setColor(group, QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::Link, QColor(0x5d, 0xa8, 0xf0));
    }
    return p;
}

// One window with its own fake bridge and dialogs. Each group of pictures makes a new Session in a
// block of its own, so edits, notices and unanswered calls end with the block and cannot show up
// in the next group. The backend's part is played by the scene: a call stays pending until it is
// answered here, which is how states such as "writing" can be held for a picture.
struct Session {
    FakeBridge bridge;
    FakeDialogs dialogs;
    // Must stay the last member: it is built from references to the two fakes above, so it has to
    // be constructed after them and destroyed before them.
    MainWindow window{bridge, dialogs};

    // A 1920 × 1080 desktop with a task bar, in logical pixels at the given scale.
    explicit Session(int scale = 1) : Session(QRect(0, 0, 1920 / scale, 1040 / scale)) {}
    // A desktop whose area for windows is `available`, in logical pixels.
    explicit Session(const QRect& available) {
        // The area leaves 40 pixels of a 1080-pixel screen to the task bar. With the default scale
        // of 1 it is 1920 × 1040 logical pixels, with a scale of 2 it is 960 × 520.
        window.placeInArea(available);
        window.show();
        // Waits for the first exposure and then for the deferred part of the start, so that the
        // window has sent its first commands before a scene begins to answer them. A time-out is
        // reported on stderr and the scene goes on.
        if (!QTest::qWaitForWindowExposed(&window) ||
            !QTest::qWaitFor([this] { return window.isStartupDone(); }))
            std::fprintf(stderr, "the window was not exposed\n");
    }
    MainController& c() { return window.controller(); }
    void answerStart() {
        // Later scenes depend on these entries: they select "config-coastal-patrol-1765800000" by
        // its id and look for the row called "Coastal patrol". Change the texts together.
        bridge.answerValue(QStringLiteral("list_profiles"),
                           Json::array({
                               Json{{"id", "config-coastal-patrol-1765800000"},
                                    {"displayName", "Coastal patrol"},
                                    {"path", "/profiles/config-coastal-patrol-1765800000.txt"},
                                    {"builtIn", false},
                                    {"updatedAt", "1765800000"}},
                               Json{{"id", "config-weekend-hikes-1765700000"},
                                    {"displayName", "Weekend hikes"},
                                    {"path", "/profiles/config-weekend-hikes-1765700000.txt"},
                                    {"builtIn", false},
                                    {"updatedAt", "1765700000"}},
                           }));
    }
    // The single write answered as a drive that took it. The reads of the drive that appeared are left
    // without a state to show, as before their answer; the read-back finds the text; the journal records it.
    void answerWrite() {
        // The journal entry is made from the arguments of the call itself, so a write must have
        // been sent before this is called; the result of last() is dereferenced at once.
        const FakeBridge::Call* call = bridge.last(QStringLiteral("hand_off_to_device"));
        const Json entry = kc::ui::testing::handOffEntry(*call, "ok", "passed", "not requested");
        // Several reads can be waiting, and each answer settles one, so this repeats until none is
        // left.
        while (bridge.pending(QStringLiteral("read_device_state")) > 0)
            bridge.answerError(QStringLiteral("read_device_state"), QStringLiteral("not shown"));
        bridge.answerValue(QStringLiteral("hand_off_to_device"),
                           kc::ui::testing::handOffAnswer("ok", "passed", "not requested", nullptr, entry));
    }
    // Makes the window see the given drive status now, without waiting for its poll timer. All
    // waiting find_device_volume calls get the same answer, including one that was sent before
    // this poll; the loop ends when answerValue finds no call left to answer.
    void poll(const Json& status) {
        c().device().poll();
        while (bridge.answerValue(QStringLiteral("find_device_volume"), status)) {
        }
    }
};

// The window in another language on a 1366 × 768 laptop screen at 150 % (run with QT_SCALE_FACTOR=1.5):
// eight profiles, the device connected; an import's notice; the success dialog ("de-150-01-main-window").
void shootInLanguageAt150(Shooter& shooter, const QString& language) {
    const QString prefix = language + QStringLiteral("-150-");
    // The screen less a 40-pixel task bar, divided by 1.5 in whole numbers: 1366 * 2 / 3 gives 910
    // and 728 * 2 / 3 gives 485 logical pixels. The multiplication has to come first, as 2 / 3
    // alone would be 0.
    Session s(QRect(0, 0, 1366 * 2 / 3, (768 - 40) * 2 / 3));
    Json list = Json::array();
    for (const char* name : {"Alps tour", "Beach run", "club-config", "Coastal patrol", "Forest trails",
                             "Harbour survey", "Weekend hikes"}) {
        // The id is the display name with a prefix, spaces included; it only has to be unique
        // within the list.
        const std::string id = std::string("config-") + name;
        list.push_back(Json{{"id", id},
                            {"displayName", name},
                            {"path", "/profiles/" + id + ".txt"},
                            {"builtIn", false},
                            {"updatedAt", "1765800000"}});
    }
    s.bridge.answerValue(QStringLiteral("list_profiles"), list);
    s.poll(kc::ui::testing::volumeOne("/media/anna/Q-4800"));
    shooter.shoot(s.window, prefix + QStringLiteral("01-main-window"));
    // What an import of a file with a stray line and scheduled power-on over motion detection says.
    s.c().dialogs().showNotice(kc::ui::joinWarnings({"Unknown key: Brightness", "Ignored line: noequals",
                                                     std::string(kc::model::kSchedulePriorityWarning)},
                                                    QStringLiteral("\u2026 and %1 more")));
    shooter.shoot(s.window, prefix + QStringLiteral("02-import-notice"));
    // Takes the import notice away so that it does not appear in the success picture too.
    s.c().dialogs().clearNotice();
    // Has to be set before write(), which asks for a confirmation through the fake dialogs; this
    // is the answer it gets.
    s.dialogs.setNextConfirm(true);
    s.c().write();
    s.answerWrite();
    shooter.shoot(s.window, prefix + QStringLiteral("03-success-dialog"));
}

// The window in another language: the main window with its device, the minimum size, the success dialog
// and fleet mode, named after the language ("de-01-main-window").
void shootInLanguage(Shooter& shooter, const QString& language) {
    // "de" gives "de-", so the first picture is saved as de-01-main-window.png.
    const QString prefix = language + u'-';
    {
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        shooter.shoot(s.window, prefix + QStringLiteral("01-main-window"));
        s.dialogs.setNextConfirm(true);
        s.c().write();
        s.answerWrite();
        shooter.shoot(s.window, prefix + QStringLiteral("02-success-dialog"));
        // The success dialog is closed before the next one is opened, so that the picture shows
        // one dialog.
        s.c().dialogs().close(kc::ui::Dialog::WriteSuccess);
        s.c().dialogs().open(kc::ui::Dialog::HowToApply);
        shooter.shoot(s.window, prefix + QStringLiteral("03-how-to-apply"));
    }
    {
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeNone());
        s.c().edit().onFieldChange(ConfigKey::MotionDetectionMode, QStringLiteral("M"));
        s.c().edit().onFieldChange(ConfigKey::Schedule, QStringLiteral("ON"));
        s.c().edit().onFieldChange(ConfigKey::Wake, QStringLiteral("24:00"));
        // Resized after the edits, so the form already shows its messages when it is squeezed to
        // the smallest size the window allows.
        s.window.resize(MainWindow::kMinimumSize);
        shooter.shoot(s.window, prefix + QStringLiteral("04-minimum-size"));
    }
    {
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeNone());
        s.c().openFleetDialog();
        shooter.shoot(s.window, prefix + QStringLiteral("05-fleet-dialog"));
        // Arms the fleet for three devices directly through the controller, in place of pressing
        // the button in the dialog just pictured.
        s.c().armFleet(3);
        // With the fleet armed, the arrival of a drive sends the hand-off by itself: there is no
        // write() and no confirmation here, and the next line relies on the call having been made.
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        const Json entry = kc::ui::testing::handOffEntry(*s.bridge.last(QStringLiteral("hand_off_to_device")),
                                                         "ok", "passed", "ejected");
        s.bridge.answerValue(QStringLiteral("hand_off_to_device"),
                             kc::ui::testing::handOffAnswer("ok", "passed", "ejected", nullptr, entry));
        // The answer above reported the drive as ejected, so the poll now finds none, and the
        // picture shows the fleet between two devices with one of three done.
        s.poll(kc::ui::testing::volumeNone());
        shooter.shoot(s.window, prefix + QStringLiteral("06-fleet-mode"));
    }
}

} // namespace

// Picks one set of pictures from the second argument. Each option has its own branch that returns,
// and with no option the full set is taken, the light pictures first and the dark ones last. The
// exit code is 0 when all pictures were saved, 1 when the folder or a picture could not be written
// or none was saved, and 2 for a missing folder argument or a language without a translation.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: kc_screenshots <folder> [--scale-200 | --scale-150 | --language de|fr [--scale-150]]\n");
        return 2;
    }
    // Only the folder is given; `saved` and `failed` keep their defaults of 0 and false.
    Shooter shooter{QDir(QString::fromLocal8Bit(argv[1]))};
    // mkpath(".") creates the folder itself along with missing parents, and succeeds when it
    // exists already.
    if (!shooter.folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    if (argc > 3 && QString::fromLocal8Bit(argv[2]) == QLatin1String("--language")) {
        const QString language = QString::fromLocal8Bit(argv[3]);
        // Comes before the first Session, because the window's texts are looked up while it is
        // built. The function returns the language it installed, so a result other than the
        // requested one means that there is no translation for it.
        if (kc::ui::installTranslations(app, QLocale(language)) != language) {
            std::fprintf(stderr, "no translation for %s\n", argv[3]);
            return 2;
        }
        if (argc > 4 && QString::fromLocal8Bit(argv[4]) == QLatin1String("--scale-150"))
            shootInLanguageAt150(shooter, language);
        else
            shootInLanguage(shooter, language);
        // The `||` binds tighter than `?:`, so this reads as (failed or nothing saved) ? 1 : 0.
        // The count catches a run that reported no error but produced no picture.
        return shooter.failed || shooter.saved == 0 ? 1 : 0;
    }
    // Run with QT_SCALE_FACTOR=2: the window on a 1920 × 1080 screen at 200 %, clamped to what it holds.
    // Run with QT_SCALE_FACTOR=1.5: a 1366 × 768 laptop screen at 150 %, with its task bar; the window is
    // armed for several devices, with a notice.
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("--scale-150")) {
        // The same 910 × 485 logical area as in the language pictures at 150 %.
        Session s(QRect(0, 0, 1366 * 2 / 3, (768 - 40) * 2 / 3));
        s.answerStart();
        s.poll(kc::ui::testing::volumeNone());
        s.c().edit().onFieldChange(ConfigKey::Schedule, QStringLiteral("ON"));
        // No drive is present and none arrives in this scene, so the window stays armed and
        // waiting for its first device.
        s.c().armFleet(3);
        s.c().dialogs().showNotice(QStringLiteral("No such file or directory (os error 2)"));
        shooter.shoot(s.window, QStringLiteral("23-small-screen-at-150-percent"));
        auto* scroll = s.window.findChild<QScrollArea*>(QStringLiteral("formScrollArea"));
        // Scrolls to the very end of the form: the target is the full height of the content, and
        // ensureVisible stops at the scroll bar's maximum. The area is found by its object name,
        // which has to match the one set in the form.
        scroll->ensureVisible(0, scroll->widget()->height(), 0, 0);
        shooter.shoot(s.window, QStringLiteral("23b-small-screen-armed-schedule"));
        // The folder is the only thing written to stdout; errors go to stderr, so a calling script
        // can read the path from the output.
        std::printf("%s\n", qPrintable(QDir::cleanPath(shooter.folder.absolutePath())));
        return shooter.failed || shooter.saved == 0 ? 1 : 0;
    }
    // A desktop whose interface font is 14 pt: every text, the "?" buttons and the device bar grow with it.
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("--font-14pt")) {
        QFont font = QApplication::font();
        font.setPointSizeF(14);
        // Set on the application before the window exists, so that its widgets start out with the
        // larger font.
        QApplication::setFont(font);
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeOne("/media/anna-maria/Q-4800"));
        shooter.shoot(s.window, QStringLiteral("24-system-font-14pt"));
        std::printf("%s\n", qPrintable(QDir::cleanPath(shooter.folder.absolutePath())));
        return shooter.failed || shooter.saved == 0 ? 1 : 0;
    }
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("--scale-200")) {
        // 960 × 520 logical pixels, which QT_SCALE_FACTOR=2 turns back into the physical 1920 ×
        // 1040.
        Session s(2);
        s.answerStart();
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        shooter.shoot(s.window, QStringLiteral("19-window-at-200-percent"));
        std::printf("%s\n", qPrintable(QDir::cleanPath(shooter.folder.absolutePath())));
        return shooter.failed || shooter.saved == 0 ? 1 : 0;
    }

    {
        // The profile list is left unanswered on purpose of the picture: this is the window as it
        // looks before the backend has replied.
        Session s;
        shooter.shoot(s.window, QStringLiteral("01-start"));
    }
    {
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        kc::model::ConfigModel model = kc::model::getDefaultModel();
        model.set(ConfigKey::TimeZone, "+1:00");
        model.set(ConfigKey::MotionDetectionMode, "X");
        model.set(ConfigKey::LogMode, "10S");
        // Replaces the whole edited model in one step, so the three values appear together on top
        // of the defaults.
        s.c().edit().setEditedModel(model);
        shooter.shoot(s.window, QStringLiteral("02-errors-shown"));
        // Scrolls only as far as needed to bring the content's y = 900 into view. Starting at the
        // top with a viewport 600 pixels high, that point ends up at the lower edge and the scroll
        // position is 300.
        s.window.findChild<QScrollArea*>(QStringLiteral("formScrollArea"))->ensureVisible(0, 900, 0, 0);
        s.c().edit().onFieldChange(ConfigKey::SpeedMask, QStringLiteral("500KM"));
        shooter.shoot(s.window, QStringLiteral("02b-errors-shown-scrolled"));
    }
    {
        Session s;
        s.answerStart();
        s.c().edit().onFieldChange(ConfigKey::MotionDetectionMode, QStringLiteral("M"));
        s.c().edit().onFieldChange(ConfigKey::Schedule, QStringLiteral("ON"));
        shooter.shoot(s.window, QStringLiteral("03-schedule-on-with-reasons"));
        auto* scroll = s.window.findChild<QScrollArea*>(QStringLiteral("formScrollArea"));
        scroll->ensureVisible(0, scroll->widget()->height(), 0, 0);
        // Changed only after the scroll, so the picture above is without this value and the next
        // one shows it with the lower part of the form in view.
        s.c().edit().onFieldChange(ConfigKey::Wake, QStringLiteral("24:00"));
        shooter.shoot(s.window, QStringLiteral("03b-schedule-section"));
    }
    {
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        shooter.shoot(s.window, QStringLiteral("04-device-connected"));

        // The same window goes from one drive to two and back to one, so the pictures also cover
        // the changes between the states.
        s.poll(kc::ui::testing::volumeMany(2));
        shooter.shoot(s.window, QStringLiteral("05-two-drives"));

        // Clears any notice left from the two-drive state before the write is pictured.
        s.c().dialogs().clearNotice();
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        s.dialogs.setNextConfirm(true);
        s.c().write();
        // The hand-off has been sent but not yet answered, which keeps the window in its writing
        // state for as long as the picture takes.
        shooter.shoot(s.window, QStringLiteral("06-writing"));

        s.answerWrite();
        shooter.shoot(s.window, QStringLiteral("07-success-dialog"));
        s.c().dialogs().close(kc::ui::Dialog::WriteSuccess);

        s.c().dialogs().open(kc::ui::Dialog::HowToApply);
        shooter.shoot(s.window, QStringLiteral("08-how-to-apply"));
        s.c().dialogs().close(kc::ui::Dialog::HowToApply);
        s.c().dialogs().open(kc::ui::Dialog::About);
        shooter.shoot(s.window, QStringLiteral("08b-about"));
        s.c().dialogs().close(kc::ui::Dialog::About);
        // Opened a second time as the background for the notice in the next picture.
        s.c().dialogs().open(kc::ui::Dialog::HowToApply);

        s.c().dialogs().showNotice(QStringLiteral("Access is denied. (os error 5)"));
        shooter.shoot(s.window, QStringLiteral("09-notice-over-dialog"));
    }
    {
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeOne("/media/user/Q-4800"));
        // The size in the picture's name below is fixed text and does not follow this constant.
        s.window.resize(MainWindow::kMinimumSize);
        s.c().dialogs().showNotice(QString::fromUtf8(kc::model::kSchedulePriorityWarning.english.data()));
        shooter.shoot(s.window, QStringLiteral("10-minimum-840x560"));
    }

    {
        Session s;
        s.answerStart();
        auto* sidebar = s.window.findChild<kc::ui::ProfileSidebar*>(QStringLiteral("profileSidebar"));
        QListView* list = sidebar->listView();
        // Finds the row by its text, so other rows in the list and their order do not matter. The
        // click goes to the viewport because an item view takes its mouse events there, and
        // visualRect() gives the row in the viewport's coordinates.
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data().toString() == QStringLiteral("Coastal patrol"))
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        }
        // Answers the load that selecting the profile started. The value is one JSON string
        // holding the file's text, not an object.
        s.bridge.answerValue(
            QStringLiteral("load_profile"),
            Json("[SETTINGS]\nTimeZone=+01:00\nMotionDetectionMode=L\n[RECORD]\nFormat=CSV\n"));
        shooter.shoot(s.window, QStringLiteral("11-profile-selected"));
        // This dialog is drawn inside the window, so the plain shoot() captures it and the path
        // for standard dialogs is not needed.
        QTest::mouseClick(sidebar->saveAsButton(), Qt::LeftButton);
        shooter.shoot(s.window, QStringLiteral("12-save-as-dialog"));
    }
    {
        Session s;
        Json list = Json::array();
        // Makes the ids config-route-1 to config-route-30. Number 7 has the long name, and number
        // 24 is selected by its id below.
        for (int i = 1; i <= 30; ++i) {
            const std::string id = "config-route-" + std::to_string(i);
            list.push_back(Json{
                {"id", id},
                {"displayName", "Route " + std::to_string(i) + (i == 7 ? " with a rather long name" : "")},
                {"path", "/profiles/" + id + ".txt"},
                {"builtIn", false},
                {"updatedAt", "1765800000"}});
        }
        s.bridge.answerValue(QStringLiteral("list_profiles"), list);
        s.c().profileList().setSelectedId(QStringLiteral("config-route-24"));
        shooter.shoot(s.window, QStringLiteral("13-long-profile-list"));
    }
    {
        // The hand-off: written and waiting on the drive, ejected, then back with the settings taken.
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        s.dialogs.setNextConfirm(true);
        s.c().write();
        s.answerWrite();
        s.c().dialogs().close(kc::ui::Dialog::WriteSuccess);
        // answerWrite() has already used up the reads that were waiting before the hand-off was
        // answered, so this answer goes to a read sent after it. The configuration is still
        // pending on the drive: it has been written but not yet taken.
        s.bridge.answerValue(QStringLiteral("read_device_state"),
                             Json{{"present", true},
                                  {"path", "E:\\"},
                                  {"configPending", true},
                                  {"configText", "[SETTINGS]\nTimeZone=+00:00\n"},
                                  {"infoText", nullptr},
                                  {"infoModifiedAt", nullptr}});
        shooter.shoot(s.window, QStringLiteral("14-waiting-on-the-device"));

        // Sends the eject and leaves it unanswered, so the next picture shows it in progress.
        s.c().eject();
        shooter.shoot(s.window, QStringLiteral("15-ejecting"));
        // The eject of the drive just written is a line of that write in the journal.
        s.bridge.answerValue(
            QStringLiteral("eject_after_hand_off"),
            kc::ui::testing::handOffAnswer(
                "ok", "passed", "ejected", nullptr,
                kc::ui::testing::handOffEntry(*s.bridge.last(QStringLiteral("eject_after_hand_off")), "ok",
                                              "passed", "ejected")));
        s.poll(kc::ui::testing::volumeNone());
        shooter.shoot(s.window, QStringLiteral("15b-safe-to-unplug"));

        // The drive comes back and its state is read again. This time nothing is pending and the
        // drive carries an information text, which is what the next two pictures show.
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        s.bridge.answerValue(
            QStringLiteral("read_device_state"),
            Json{{"present", true},
                 {"path", "E:\\"},
                 {"configPending", false},
                 {"configText", nullptr},
                 {"infoText", "Model=Q-4800\nFirmware=2.1.4\nSerial=Q48-004711\nConfig=accepted\n"},
                 {"infoModifiedAt", "1765890120"}});
        shooter.shoot(s.window, QStringLiteral("16-took-the-settings"));
        s.c().device().openInfo();
        shooter.shoot(s.window, QStringLiteral("16b-info-text"));
    }

    {
        // Focus rings, reached with Tab as a keyboard user would.
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        // Presses Tab until the widget with this object name has the focus. The check comes before
        // the key, so a widget that is focused already gets no key press. With no focus yet, the
        // key goes to the window. It gives up quietly after 40 presses, so a renamed widget shows
        // as a missing ring in the picture, not as an error.
        const auto tabTo = [&s](const QString& name) {
            for (int i = 0; i < 40; ++i) {
                QWidget* focus = QApplication::focusWidget();
                if (focus && focus->objectName() == name)
                    return;
                QTest::keyClick(focus ? focus : &s.window, Qt::Key_Tab);
            }
        };
        tabTo(QStringLiteral("writeButton"));
        shooter.shoot(s.window, QStringLiteral("14-focus-primary-button"));
        // Goes on from where the last call stopped, so the order of these calls follows the focus
        // around the window.
        tabTo(QStringLiteral("saveAsProfileButton"));
        shooter.shoot(s.window, QStringLiteral("15-focus-secondary-button"));
        // The profile list: one stop, the ring on the highlighted row, moved by the arrows.
        tabTo(QStringLiteral("profileList"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        shooter.shoot(s.window, QStringLiteral("15c-focus-profile-list"));
        tabTo(QStringLiteral("MotionDetectionModeHelpButton"));
        shooter.shoot(s.window, QStringLiteral("16-focus-help-button"));
        // The unsaved-edits dot on the highlighted profile.
        s.c().edit().onFieldChange(ConfigKey::Format, QStringLiteral("CSV"));
        tabTo(QStringLiteral("formatCombo"));
        shooter.shoot(s.window, QStringLiteral("17-focus-drop-down-and-unsaved-mark"));
    }
    {
        // Forty import warnings, one per line: the notice scrolls inside its bound.
        Session s;
        s.answerStart();
        QStringList warnings;
        for (int i = 1; i <= 40; ++i)
            warnings << QStringLiteral("Line %1: unknown key \"Extra%1\" ignored.").arg(i + 2);
        s.c().dialogs().showNotice(warnings.join(QLatin1Char('\n')));
        shooter.shoot(s.window, QStringLiteral("18-bounded-notice"));
    }
    {
        // Fleet mode: armed with a profile, one device done, the next one being written; the journal.
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeNone());
        // Chosen before the fleet dialog opens, so the dialog and the run work with this profile.
        s.c().profileList().setSelectedId(QStringLiteral("config-coastal-patrol-1765800000"));
        s.c().openFleetDialog();
        shooter.shoot(s.window, QStringLiteral("20-fleet-dialog"));
        s.c().armFleet(3);
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        // Not const: the checksum is added next, and the same entry then serves both as the
        // hand-off's answer and as the pattern for the journal lines below.
        Json entry = kc::ui::testing::handOffEntry(*s.bridge.last(QStringLiteral("hand_off_to_device")), "ok",
                                                   "passed", "ejected");
        entry["sha256"] = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
        s.bridge.answerValue(QStringLiteral("hand_off_to_device"),
                             kc::ui::testing::handOffAnswer("ok", "passed", "ejected", nullptr, entry));
        s.poll(kc::ui::testing::volumeNone());
        // A second drive arrives and its write is left unanswered, so the picture shows one device
        // done and the next in progress.
        s.poll(kc::ui::testing::volumeOne("F:\\"));
        shooter.shoot(s.window, QStringLiteral("21-fleet-armed"));

        s.c().journal().open();
        Json entries = Json::array();
        // Two copies of the entry that differ in their path; the second also gets its own time,
        // while the first keeps the one from the hand-off.
        for (const char* drive : {"E:\\", "F:\\"}) {
            Json line = entry;
            line["path"] = drive;
            entries.push_back(line);
        }
        entries[1]["time"] = "2026-05-17T09:31:12Z";
        s.bridge.answerValue(QStringLiteral("read_journal"),
                             Json{{"entries", entries}, {"unreadableLines", 0}});
        shooter.shoot(s.window, QStringLiteral("22-journal"));
    }

    // The loggers: a named logger in the device bar, its name dialog, the loggers this computer has
    // written, the comparison with the form and the logger's configuration loaded into the form.
    {
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        // The volume id and the name are those of the first row in the list of loggers below, so
        // the connected drive can be matched with its history.
        s.bridge.answerValue(QStringLiteral("read_logger_identity"),
                             Json{{"path", "E:\\"}, {"volumeId", "1A2B-3C4D"}, {"name", "Station 3"}});
        const Json pending =
            kc::ui::testing::pendingState("[SETTINGS]\nTimeZone=+01:00\n[RECORD]\nFormat=GPX\nLogMode=10s\n");
        // Every waiting read gets the same pending configuration; it is used once more for the
        // comparison.
        while (s.bridge.pending(QStringLiteral("read_device_state")) > 0)
            s.bridge.answerValue(QStringLiteral("read_device_state"), pending);
        shooter.shoot(s.window, QStringLiteral("24-named-logger"));
        s.c().loggers().openNameDialog();
        shooter.shoot(s.window, QStringLiteral("25-name-this-logger"));
        s.c().loggers().closeNameDialog();
        s.c().loggers().openLoggers(s.c().device().deviceState());
        // Builds one row of the list. A logger without a name is passed as a null pointer and must
        // become a JSON null: constructing a JSON string from a null pointer is undefined, hence
        // the test.
        const auto row = [](const char* id, const char* name, const char* time, const char* profile,
                            int writes) {
            return Json{{"volumeId", id},         {"name", name ? Json(name) : Json(nullptr)},
                        {"lastWrite", time},      {"profileId", nullptr},
                        {"profileName", profile}, {"writes", writes},
                        {"write", "ok"},          {"verification", "passed"},
                        {"eject", "ejected"},     {"message", nullptr}};
        };
        s.bridge.answerValue(
            QStringLiteral("list_loggers"),
            Json{{"loggers",
                  Json::array({row("1A2B-3C4D", "Station 3", "2026-05-17T09:30:00Z", "Coastal patrol", 4),
                               row("5E6F-7081", "Station 4", "2026-05-17T09:28:10Z", "Coastal patrol", 3),
                               row("9A0B-1C2D", nullptr, "2026-05-16T15:02:44Z", "Default", 1)})},
                 {"unreadableLines", 0}});
        shooter.shoot(s.window, QStringLiteral("26-loggers"));
        s.c().loggers().closeLoggers();
        // The comparison reads the drive afresh instead of using the state from before, so the
        // answer has to be given after this call.
        s.c().loggers().compareWith(s.c().edit().model());
        s.bridge.answerValue(QStringLiteral("read_device_state"), pending);
        shooter.shoot(s.window, QStringLiteral("27-compare-with-logger"));
        s.c().loggers().closeCompare();
        // click() does nothing on a disabled button, so the window must already know that the
        // logger has a configuration to load. The click sends another read, answered next with a
        // text that also holds Brightness, the key that the sample import notice calls unknown.
        s.window.findChild<QPushButton*>(QStringLiteral("loadFromLoggerButton"))->click();
        s.bridge.answerValue(
            QStringLiteral("read_device_state"),
            kc::ui::testing::pendingState("[RECORD]\nFormat=GPX\nLogMode=10s\nBrightness=3\n"));
        shooter.shoot(s.window, QStringLiteral("28-loaded-from-logger"));
    }

    // The standard dialogs keep the desktop's look; the file dialog shows a folder made for it.
    // The same folder and times on every run, so that the pictures stay comparable.
    QDir files(QDir::temp().filePath(QStringLiteral("kc-screenshot-files")));
    // Leftovers of an earlier run would appear in the file dialog, so the folder is emptied and
    // made again.
    files.removeRecursively();
    files.mkpath(QStringLiteral("Profiles"));
    for (const char* name : {"CONFIG.TXT", "coastal-patrol.txt", "weekend-hikes.txt"}) {
        QFile file(files.filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::WriteOnly)) {
            file.write("[SETTINGS]\n");
            file.flush(); // before the time is set, or the write would set it again
            file.setFileTime(QDateTime(QDate(2026, 5, 17), QTime(9, 30), QTimeZone::utc()),
                             QFileDevice::FileModificationTime);
        }
    }
    // Has to come before the current directory changes: a relative output folder would otherwise
    // be resolved inside the sample folder from here on.
    shooter.folder.makeAbsolute();
    // openFile() is given no folder, so the file dialog starts in the current directory, which is
    // now the sample folder.
    QDir::setCurrent(files.path());
    // Called twice, with the light and then the dark palette; the new Session in each call gives
    // the dialogs a parent built under the palette in force.
    const auto shootStandardDialogs = [&shooter](const QString& prefix) {
        Session s;
        s.answerStart();
        // The real dialogs, with the window as their parent. The fake ones in the Session put
        // nothing on the screen to be pictured.
        kc::ui::QtNativeDialogs real(&s.window);
        // In the profile workflows' words.
        const auto tr = [](const char* text) {
            // Looks the texts up in the translation context of ProfileWorkflows, where they
            // belong; another class's tr() would not find them.
            return kc::ui::ProfileWorkflows::tr(text);
        };
        shooter.shootStandardDialog(s.window, prefix + QStringLiteral("unsaved-changes-question"), [&] {
            real.askToSave({tr("You have unsaved changes. Save, discard, or cancel?"), tr("Save"),
                            tr("Discard"), tr("Cancel")});
        });
        shooter.shootStandardDialog(s.window, prefix + QStringLiteral("file-dialog"), [&] {
            real.openFile(tr("Load configuration file"),
                          {kc::ui::FileFilter{tr("Config"), {QStringLiteral("txt")}}});
        });
    };
    shootStandardDialogs(QStringLiteral("23-"));

    // A dark desktop: the window takes its dark look, the standard dialogs the desktop's.
    QApplication::setPalette(darkDesktopPalette());
    {
        // The dark palette applies to the whole application until the program ends, so a light
        // picture has to be taken before this point.
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        shooter.shoot(s.window, QStringLiteral("30-dark-device-connected"));
        s.c().dialogs().open(kc::ui::Dialog::HowToApply);
        s.c().dialogs().showNotice(QStringLiteral("Access is denied. (os error 5)"));
        shooter.shoot(s.window, QStringLiteral("31-dark-notice-over-dialog"));
    }
    {
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        s.c().edit().onFieldChange(ConfigKey::MotionDetectionMode, QStringLiteral("M"));
        s.c().edit().onFieldChange(ConfigKey::Schedule, QStringLiteral("ON"));
        s.c().edit().onFieldChange(ConfigKey::Wake, QStringLiteral("24:00"));
        auto* scroll = s.window.findChild<QScrollArea*>(QStringLiteral("formScrollArea"));
        scroll->ensureVisible(0, scroll->widget()->height(), 0, 0);
        // Unlike the helper in the light scene, this one sends the key straight to the focused
        // widget, so something must have the focus before it is called. The two steps after it see
        // to that.
        const auto tabTo = [](const QString& name) {
            for (int i = 0; i < 40; ++i) {
                QWidget* focus = QApplication::focusWidget();
                if (focus && focus->objectName() == name)
                    return;
                QTest::keyClick(focus, Qt::Key_Tab);
            }
        };
        // QApplication::focusWidget() reports a widget only in the active window, so the window is
        // activated before the focus is set.
        QApplication::setActiveWindow(&s.window);
        // The Tab reason makes this count as a keyboard move, as if the user had tabbed to the
        // button. The remaining steps to the wake field are real key presses.
        s.window.findChild<QWidget*>(QStringLiteral("howToApplyButton"))->setFocus(Qt::TabFocusReason);
        tabTo(QStringLiteral("wakeEdit"));
        QTest::qWait(50);
        // Tabbing makes a scroll area bring the focused field into view, which may have moved the
        // form. After a short wait for that to settle, it is scrolled to the end again.
        scroll->ensureVisible(0, scroll->widget()->height(), 0, 0);
        shooter.shoot(s.window, QStringLiteral("32-dark-reasons-errors-and-focus"));
    }
    {
        Session s;
        s.answerStart();
        s.c().profileList().setSelectedId(QStringLiteral("config-coastal-patrol-1765800000"));
        // An edit on top of the selected profile, so the picture also shows it with unsaved
        // changes.
        s.c().edit().onFieldChange(ConfigKey::Format, QStringLiteral("CSV"));
        shooter.shoot(s.window, QStringLiteral("33-dark-profile-selected"));
    }
    shootStandardDialogs(QStringLiteral("34-dark-"));

    std::printf("%s\n", qPrintable(QDir::cleanPath(shooter.folder.absolutePath())));
    return shooter.failed || shooter.saved == 0 ? 1 : 0;
}
