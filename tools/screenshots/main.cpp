// Saves PNGs of the real main window in its key states, driven through the controller with a fake bridge
// and fake dialogs. Usage: kc_screenshots <folder> [--scale-200 | --language de|fr]
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "tests/support/write_answers.h"
#include "tests/ui/fake_bridge.h"
#include "tests/ui/fake_dialogs.h"
#include "ui/main_controller.h"
#include "ui/main_window.h"
#include "ui/profiles/profile_sidebar.h"
#include "ui/translation.h"

using kc::model::ConfigKey;
using kc::ui::Json;
using kc::ui::MainController;
using kc::ui::MainWindow;
using kc::ui::testing::FakeBridge;
using kc::ui::testing::FakeDialogs;

namespace {

struct Shooter {
    QDir folder;
    int saved = 0;
    bool failed = false;

    void shoot(MainWindow& window, const QString& name) {
        // Let layouts settle and the 0.16 s backdrop fade finish.
        QTest::qWait(260);
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        if (!window.grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            failed = true;
            return;
        }
        ++saved;
    }
};

struct Session {
    FakeBridge bridge;
    FakeDialogs dialogs;
    MainWindow window{bridge, dialogs};

    // A 1920 × 1080 desktop with a task bar, in logical pixels at the given scale.
    explicit Session(int scale = 1) {
        window.placeInArea(QRect(0, 0, 1920 / scale, 1040 / scale));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window) ||
            !QTest::qWaitFor([this] { return window.isStartupDone(); }))
            std::fprintf(stderr, "the window was not exposed\n");
    }
    MainController& c() { return window.controller(); }
    void answerStart(const char* host = "windows") {
        bridge.answerValue(QStringLiteral("get_host_os"), Json(host));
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
        const FakeBridge::Call* call = bridge.last(QStringLiteral("hand_off_to_device"));
        const Json entry = kc::ui::testing::handOffEntry(*call, "ok", "passed", "not requested");
        while (bridge.pending(QStringLiteral("read_device_state")) > 0)
            bridge.answerError(QStringLiteral("read_device_state"), QStringLiteral("not shown"));
        bridge.answerValue(QStringLiteral("hand_off_to_device"),
                           kc::ui::testing::handOffAnswer("ok", "passed", "not requested", nullptr, entry));
    }
    void poll(const Json& status) {
        c().device().poll();
        while (bridge.answerValue(QStringLiteral("find_device_volume"), status)) {
        }
    }
};

// The window in another language: the main window with its device, the minimum size, the success dialog
// and fleet mode, named after the language ("de-01-main-window").
void shootInLanguage(Shooter& shooter, const QString& language) {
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
        s.c().dialogs().close(kc::ui::Dialog::WriteSuccess);
        s.c().dialogs().open(kc::ui::Dialog::HowToApply);
        shooter.shoot(s.window, prefix + QStringLiteral("03-how-to-apply"));
    }
    {
        Session s;
        s.answerStart("other");
        s.poll(kc::ui::testing::volumeNone());
        s.c().edit().onFieldChange(ConfigKey::MotionDetectionMode, QStringLiteral("M"));
        s.c().edit().onFieldChange(ConfigKey::Schedule, QStringLiteral("ON"));
        s.c().edit().onFieldChange(ConfigKey::Wake, QStringLiteral("24:00"));
        s.window.resize(MainWindow::kMinimumSize);
        shooter.shoot(s.window, prefix + QStringLiteral("04-minimum-size"));
    }
    {
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeNone());
        s.c().openFleetDialog();
        shooter.shoot(s.window, prefix + QStringLiteral("05-fleet-dialog"));
        s.c().armFleet(3);
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        const Json entry = kc::ui::testing::handOffEntry(*s.bridge.last(QStringLiteral("hand_off_to_device")),
                                                         "ok", "passed", "ejected");
        s.bridge.answerValue(QStringLiteral("hand_off_to_device"),
                             kc::ui::testing::handOffAnswer("ok", "passed", "ejected", nullptr, entry));
        s.poll(kc::ui::testing::volumeNone());
        shooter.shoot(s.window, prefix + QStringLiteral("06-fleet-mode"));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kc_screenshots <folder> [--scale-200 | --language de|fr]\n");
        return 2;
    }
    Shooter shooter{QDir(QString::fromLocal8Bit(argv[1]))};
    if (!shooter.folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    if (argc > 3 && QString::fromLocal8Bit(argv[2]) == QLatin1String("--language")) {
        const QString language = QString::fromLocal8Bit(argv[3]);
        if (kc::ui::installTranslations(app, QLocale(language)) != language) {
            std::fprintf(stderr, "no translation for %s\n", argv[3]);
            return 2;
        }
        shootInLanguage(shooter, language);
        return shooter.failed || shooter.saved == 0 ? 1 : 0;
    }
    // Run with QT_SCALE_FACTOR=2: the window on a 1920 × 1080 screen at 200 %, clamped to what it holds.
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("--scale-200")) {
        Session s(2);
        s.answerStart();
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        shooter.shoot(s.window, QStringLiteral("19-window-at-200-percent"));
        std::printf("%s\n", qPrintable(QDir::cleanPath(shooter.folder.absolutePath())));
        return shooter.failed || shooter.saved == 0 ? 1 : 0;
    }

    {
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
        s.c().edit().setEditedModel(model);
        shooter.shoot(s.window, QStringLiteral("02-errors-shown"));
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
        s.c().edit().onFieldChange(ConfigKey::Wake, QStringLiteral("24:00"));
        shooter.shoot(s.window, QStringLiteral("03b-schedule-section"));
    }
    {
        Session s;
        s.answerStart();
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        shooter.shoot(s.window, QStringLiteral("04-device-connected"));

        s.poll(kc::ui::testing::volumeMany(2));
        shooter.shoot(s.window, QStringLiteral("05-two-drives"));

        s.c().dialogs().clearNotice();
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        s.dialogs.setNextConfirm(true);
        s.c().write();
        shooter.shoot(s.window, QStringLiteral("06-writing"));

        s.answerWrite();
        shooter.shoot(s.window, QStringLiteral("07-success-dialog"));
        s.c().dialogs().close(kc::ui::Dialog::WriteSuccess);

        s.c().dialogs().open(kc::ui::Dialog::HowToApply);
        shooter.shoot(s.window, QStringLiteral("08-how-to-apply"));

        s.c().dialogs().showNotice(QStringLiteral("Access is denied. (os error 5)"));
        shooter.shoot(s.window, QStringLiteral("09-notice-over-dialog"));
    }
    {
        Session s;
        s.answerStart("other");
        s.poll(kc::ui::testing::volumeOne("/media/user/Q-4800"));
        s.window.resize(MainWindow::kMinimumSize);
        s.c().dialogs().showNotice(QString::fromUtf8(kc::model::kSchedulePriorityWarning.data()));
        shooter.shoot(s.window, QStringLiteral("10-minimum-840x560"));
    }

    {
        Session s;
        s.answerStart();
        auto* sidebar = s.window.findChild<kc::ui::ProfileSidebar*>(QStringLiteral("profileSidebar"));
        for (auto* entry : sidebar->entries())
            if (entry->text() == QStringLiteral("Coastal patrol"))
                QTest::mouseClick(entry, Qt::LeftButton);
        s.bridge.answerValue(
            QStringLiteral("load_profile"),
            Json("[SETTINGS]\nTimeZone=+01:00\nMotionDetectionMode=L\n[RECORD]\nFormat=CSV\n"));
        shooter.shoot(s.window, QStringLiteral("11-profile-selected"));
        QTest::mouseClick(sidebar->saveAsButton(), Qt::LeftButton);
        shooter.shoot(s.window, QStringLiteral("12-save-as-dialog"));
    }
    {
        Session s;
        s.bridge.answerValue(QStringLiteral("get_host_os"), Json("windows"));
        Json list = Json::array();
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
        s.bridge.answerValue(QStringLiteral("read_device_state"),
                             Json{{"present", true},
                                  {"path", "E:\\"},
                                  {"configPending", true},
                                  {"configText", "[SETTINGS]\nTimeZone=+00:00\n"},
                                  {"infoText", nullptr},
                                  {"infoModifiedAt", nullptr}});
        shooter.shoot(s.window, QStringLiteral("14-waiting-on-the-device"));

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
        tabTo(QStringLiteral("saveAsProfileButton"));
        shooter.shoot(s.window, QStringLiteral("15-focus-secondary-button"));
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
        s.c().profileList().setSelectedId(QStringLiteral("config-coastal-patrol-1765800000"));
        s.c().openFleetDialog();
        shooter.shoot(s.window, QStringLiteral("20-fleet-dialog"));
        s.c().armFleet(3);
        s.poll(kc::ui::testing::volumeOne("E:\\"));
        Json entry = kc::ui::testing::handOffEntry(*s.bridge.last(QStringLiteral("hand_off_to_device")), "ok",
                                                   "passed", "ejected");
        entry["sha256"] = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
        s.bridge.answerValue(QStringLiteral("hand_off_to_device"),
                             kc::ui::testing::handOffAnswer("ok", "passed", "ejected", nullptr, entry));
        s.poll(kc::ui::testing::volumeNone());
        s.poll(kc::ui::testing::volumeOne("F:\\"));
        shooter.shoot(s.window, QStringLiteral("21-fleet-armed"));

        s.c().journal().open();
        Json entries = Json::array();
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

    std::printf("%s\n", qPrintable(QDir::cleanPath(shooter.folder.absolutePath())));
    return shooter.failed || shooter.saved == 0 ? 1 : 0;
}
