/*
 * Clicks through the program's window with faked answers and checks what the user sees of a
 * logger. Most tests follow one pattern: plugIn polls and answers the drive's questions, a button
 * is clicked, the call it sent is answered by hand, and the label, dialog or notice is read. A
 * call stays open until the test answers it, so the state between call and answer can be checked
 * too. Answers for a question or a file picker must be set before the click that asks.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/window_fixture.h"
#include "tests/support/write_answers.h"
#include "tests/ui/fake_bridge.h"
#include "tests/ui/fake_dialogs.h"
#include "ui/bridge/logger_records.h"
#include "ui/device/info_dialogs.h"
#include "ui/device/logger_dialogs.h"
#include "ui/fleet/fleet_dialog.h"
#include "ui/shell/dialog_host.h"
#include "ui/shell/main_controller.h"
#include "ui/shell/main_window.h"
#include "ui/shell/top_bar.h"

using kc::ui::Json;
using kc::ui::testing::identityAnswer;
using kc::ui::testing::pendingState;
using kc::ui::testing::volumeNone;
using kc::ui::testing::volumeOne;

// The window's flows of the loggers' feature, over the fake bridge: naming the logger plugged in, the
// Loggers dialog, Load from logger and Compare with logger.
class LoggerFlowsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around every test function and every data row, so each starts
    // with a freshly started fixture.
    void init() { QVERIFY(fixture_.start()); }
    void cleanup() { fixture_.reset(); }

    void name_isAskedForKeptAndShownInTheDeviceBar_data();
    void name_isAskedForKeptAndShownInTheDeviceBar();
    void loggers_listsEachLoggerWithThePluggedInOnesState();
    void loadFromLogger_asksFirstThenPutsTheTextIntoTheFormUnsaved();
    void compare_showsTheSettingsThatDifferFromTheForm();
    void successDialog_namesTheLoggerWritten();
    void fleetDialog_takesARosterCheckedWhole();

private:
    template <typename T = QWidget> T* find(const char* name) {
        auto* widget = fixture_.window->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    kc::ui::MainController& controller() { return fixture_.window->controller(); }
    // One drive plugged in, with its identity and name as the backend tells them.
    void plugIn(const Json& identity, const Json& state = pendingState("[RECORD]\nFormat=GPX\n")) {
        // Each answer brings on the next question, so the order is fixed: drive first, then
        // identity, then state.
        controller().device().poll();
        QVERIFY(bridge().answerValue(QStringLiteral("find_device_volume"), volumeOne()));
        QVERIFY(bridge().answerValue(QStringLiteral("read_logger_identity"), identity));
        // The number of state reads is left open: none, one or several waiting are all answered,
        // so no call from plugging in is left over for a test to mistake for its own.
        while (bridge().pending(QStringLiteral("read_device_state")) > 0)
            QVERIFY(bridge().answerValue(QStringLiteral("read_device_state"), state));
    }
    kc::ui::testing::FakeBridge& bridge() { return *fixture_.bridge; }
    QString noticeText() {
        const auto& notice = controller().dialogs().notice();
        return notice ? *notice : QString();
    }

    kc::ui::testing::WindowFixture fixture_;
};

void LoggerFlowsTest::name_isAskedForKeptAndShownInTheDeviceBar_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("sent"); // none when removed
    QTest::addColumn<QString>("status");
    // The typed name has spaces around it and is expected to be sent as "Station 3", so the
    // dialog's text is trimmed on the way.
    QTest::newRow("named") << QStringLiteral("  Station 3 ") << false << QStringLiteral("Station 3")
                           << QStringLiteral("Station 3 (Q-4800) connected (E:\\)");
    // Removal leaves typed and sent unused: null is sent instead of an empty name, and the label
    // falls back to Q-4800 alone.
    QTest::newRow("name removed") << QString() << true << QString()
                                  << QStringLiteral("Q-4800 connected (E:\\)");
}

void LoggerFlowsTest::name_isAskedForKeptAndShownInTheDeviceBar() {
    QFETCH(QString, typed);
    QFETCH(bool, remove);
    QFETCH(QString, sent);
    QFETCH(QString, status);
    auto* nameButton = find<QPushButton>("nameLoggerButton");
    QVERIFY(!nameButton->isVisible());
    // A drive that tells no identity cannot be named, and says why.
    plugIn(identityAnswer("E:\\", std::nullopt, std::nullopt));
    QVERIFY(nameButton->isVisible());
    QVERIFY(!nameButton->isEnabled());
    QVERIFY(nameButton->toolTip().contains(QStringLiteral("cannot be named")));
    // Takes the first drive away, so the next plugIn starts from no drive and the identity is
    // asked for again.
    controller().device().poll();
    QVERIFY(bridge().answerValue(QStringLiteral("find_device_volume"), volumeNone()));
    plugIn(identityAnswer("E:\\", "1A2B-3C4D", "Old"));
    QCOMPARE(find<QLabel>("deviceStatusLabel")->text(), QStringLiteral("Old (Q-4800) connected (E:\\)"));
    QVERIFY(nameButton->isEnabled());

    nameButton->click();
    auto* dialog = fixture_.window->loggerUi().nameDialog();
    QVERIFY(dialog && dialog->isOpen());
    QCOMPARE(dialog->nameEdit()->text(), QStringLiteral("Old"));
    if (remove) {
        find<QPushButton>("loggerNameRemoveButton")->click();
    } else {
        dialog->nameEdit()->setText(typed);
        find<QPushButton>("loggerNameSaveButton")->click();
    }
    const auto* call = bridge().last(QStringLiteral("set_logger_name"));
    QVERIFY(call);
    QVERIFY(call->args.at("volumeId") == Json("1A2B-3C4D"));
    QVERIFY(call->args.at("name") == (remove ? Json(nullptr) : Json(sent.toStdString())));
    // The dialog waits for the answer: it must still be open after the click and be closed once
    // set_logger_name has succeeded.
    QVERIFY(dialog->isOpen());
    QVERIFY(bridge().answerValue(QStringLiteral("set_logger_name"), nullptr));
    QVERIFY(!dialog->isOpen());
    QCOMPARE(find<QLabel>("deviceStatusLabel")->text(), status);

    // A refusal leaves the dialog open and says why; Cancel leaves the name as it is.
    nameButton->click();
    // click() does nothing on a disabled button, so Save is enabled here by hand and the test does
    // not hang on its state after reopening. The pointer from the first opening is used on, as the
    // same dialog is shown again.
    find<QPushButton>("loggerNameSaveButton")->setEnabled(true);
    dialog->nameEdit()->setText(QStringLiteral("x"));
    find<QPushButton>("loggerNameSaveButton")->click();
    QVERIFY(bridge().answerError(QStringLiteral("set_logger_name"),
                                 QStringLiteral("A logger's name can be at most 200 bytes long.")));
    QVERIFY(dialog->isOpen());
    QCOMPARE(noticeText(), QStringLiteral("A logger's name can be at most 200 bytes long."));
    find<QPushButton>("loggerNameCancelButton")->click();
    QVERIFY(!dialog->isOpen());
    QCOMPARE(find<QLabel>("deviceStatusLabel")->text(), status);
}

void LoggerFlowsTest::loggers_listsEachLoggerWithThePluggedInOnesState() {
    // In a POSIX zone text the offset counts west of UTC, so XST-2 is two hours ahead: 09:30Z
    // shows as 11:30 and 08:00Z as 10:00, whatever the machine's own zone.
    qputenv("TZ", "XST-2");
    plugIn(identityAnswer("E:\\", "1A2B-3C4D", "Station 3"));
    fixture_.window->topBar()->loggersButton()->click();
    using namespace kc::model;
    // Has the volume id of the drive plugged in above; that match is what gives its line the
    // "plugged in" part, which the second logger lacks.
    kc::ui::LoggerSummary station{.volumeId = "1A2B-3C4D", .name = "Station 3", .writes = 2, .last = {}};
    station.last.time = "2026-05-17T09:30:00Z";
    station.last.profileId = "config-club-1";
    station.last.profileName = "Club";
    station.last.write = WriteResult::Ok;
    station.last.verification = Verification::Passed;
    station.last.eject = EjectResult::Ejected;
    // The other extreme: no name, no profile and a failed write. Its line says "(no name)", leaves
    // the profile out and ends with the error message.
    kc::ui::LoggerSummary unnamed{.volumeId = "5E6F-7081", .name = std::nullopt, .writes = 1, .last = {}};
    unnamed.last.time = "2026-05-16T08:00:00Z";
    unnamed.last.write = WriteResult::Failed;
    unnamed.last.message = "Access is denied. (os error 5)";
    const Json listed = kc::backend::toAnswer(kc::ui::LoggerList{{station, unnamed}, 0});
    QVERIFY(bridge().answerValue(QStringLiteral("list_loggers"), listed));
    auto* dialog = fixture_.window->loggerUi().loggersDialog();
    QVERIFY(dialog && dialog->isOpen());
    QCOMPARE(dialog->lines(),
             (QStringList{
                 QString::fromUtf8("Station 3 · 1A2B-3C4D · 2026-05-17 11:30 · Club · written, read back, "
                                   "ejected · 2 write(s) · plugged in: waiting (CONFIG.TXT not yet taken)"),
                 QString::fromUtf8("(no name) · 5E6F-7081 · 2026-05-16 10:00 · not written · 1 write(s) "
                                   "— Access is denied. (os error 5)")}));
    find<QPushButton>("loggersCloseButton")->click();
    QVERIFY(!dialog->isOpen());

    // A journal that cannot be read says so in the notice.
    fixture_.window->topBar()->loggersButton()->click();
    QVERIFY(bridge().answerError(QStringLiteral("list_loggers"), QStringLiteral("Permission denied")));
    QVERIFY(!dialog->isOpen());
    QCOMPARE(noticeText(), QStringLiteral("Permission denied"));
    qunsetenv("TZ");
}

void LoggerFlowsTest::loadFromLogger_asksFirstThenPutsTheTextIntoTheFormUnsaved() {
    plugIn(identityAnswer("E:\\", "1A2B-3C4D", std::nullopt));
    auto* load = find<QPushButton>("loadFromLoggerButton");
    QVERIFY(load->isEnabled());
    // An edit gives the question something to protect. LogMode is 10s here and 5s on the logger,
    // so the two outcomes can be told apart.
    controller().edit().onFieldChange(kc::model::ConfigKey::LogMode, QStringLiteral("10s"));
    QVERIFY(controller().edit().hasUnsavedChanges());

    // Cancel at the question keeps the edits and reads nothing.
    fixture_.dialogs->setNextSaveAnswer(kc::ui::SaveAnswer::Cancel);
    load->click();
    // plugIn has answered all state reads, so 0 waiting means the cancelled click sent none.
    QCOMPARE(bridge().pending(QStringLiteral("read_device_state")), 0);
    QCOMPARE(controller().edit().model().get(kc::model::ConfigKey::LogMode), std::string("10s"));

    fixture_.dialogs->setNextSaveAnswer(kc::ui::SaveAnswer::Discard);
    load->click();
    QVERIFY(bridge().answerValue(QStringLiteral("read_device_state"),
                                 pendingState("[RECORD]\nFormat=GPX\nLogMode=5s\nBrightness=3\n")));
    QCOMPARE(controller().edit().model().get(kc::model::ConfigKey::Format), std::string("GPX"));
    QCOMPARE(controller().edit().model().get(kc::model::ConfigKey::LogMode), std::string("5s"));
    // The loaded text is in the form only, so it counts as unsaved, and the window title must
    // carry the bullet U+2022 as well.
    QVERIFY(controller().edit().hasUnsavedChanges());
    QVERIFY(noticeText().contains(QStringLiteral("Brightness")));
    QVERIFY(fixture_.window->windowTitle().contains(QChar(0x2022)));

    // No CONFIG.TXT waiting any more: the notice says so and the form stays.
    controller().dialogs().clearNotice();
    // The form is unsaved again after the load, so the question comes a second time and needs its
    // own answer.
    fixture_.dialogs->setNextSaveAnswer(kc::ui::SaveAnswer::Discard);
    load->click();
    // The logger took the file between plugging in and the click: it is present, but nothing is
    // pending and there is no text.
    Json taken = pendingState("");
    taken["configPending"] = false;
    taken["configText"] = nullptr;
    QVERIFY(bridge().answerValue(QStringLiteral("read_device_state"), taken));
    QVERIFY(noticeText().startsWith(QStringLiteral("No CONFIG.TXT is waiting on the logger")));
    QCOMPARE(controller().edit().model().get(kc::model::ConfigKey::Format), std::string("GPX"));
}

void LoggerFlowsTest::compare_showsTheSettingsThatDifferFromTheForm() {
    plugIn(identityAnswer("E:\\", "1A2B-3C4D", std::nullopt));
    auto* compare = find<QPushButton>("compareWithLoggerButton");
    QVERIFY(compare->isEnabled());
    compare->click();
    QVERIFY(bridge().answerValue(QStringLiteral("read_device_state"),
                                 pendingState("[RECORD]\nFormat=GPX\nLogMode=5s\n")));
    auto* dialog = fixture_.window->loggerUi().compareDialog();
    QVERIFY(dialog && dialog->isOpen());
    const kc::model::ConfigModel form = controller().edit().model();
    // The form's value is read from the model instead of written out; it must differ from GPX for
    // this line to appear. Only one line is looked for, since other settings may differ too.
    QVERIFY(dialog->lines().contains(QStringLiteral("Format: on the logger GPX, in the form ") +
                                     QString::fromStdString(form.get(kc::model::ConfigKey::Format))));
    // The form is untouched.
    QVERIFY(!controller().edit().hasUnsavedChanges());
    find<QPushButton>("compareCloseButton")->click();
    QVERIFY(!dialog->isOpen());

    // The form made the same as the logger: nothing differs.
    const kc::model::ConfigModel logger =
        kc::model::getDeviceModule().parse("[RECORD]\nFormat=GPX\nLogMode=5s\n").model;
    // Copies every key and not just the two in the text, since a setting the text leaves out could
    // otherwise still differ from what the parser gives for it.
    for (const kc::model::ConfigKey key : kc::model::kAllConfigKeys)
        controller().edit().onFieldChange(key, QString::fromStdString(logger.get(key)));
    compare->click();
    QVERIFY(bridge().answerValue(QStringLiteral("read_device_state"),
                                 pendingState("[RECORD]\nFormat=GPX\nLogMode=5s\n")));
    QVERIFY(dialog->isOpen());
    // The dialog opens even when nothing differs, with an empty list and not with the lines of the
    // first comparison.
    QVERIFY(dialog->lines().isEmpty());
}

void LoggerFlowsTest::successDialog_namesTheLoggerWritten() {
    plugIn(identityAnswer("E:\\", "1A2B-3C4D", "Station 3"));
    // Writing asks for confirmation while the click is handled, so the answer must be ready before
    // it.
    fixture_.dialogs->setNextConfirm(true);
    find<QPushButton>("writeButton")->click();
    QVERIFY(kc::ui::testing::answerWriteTaken(bridge()));
    auto* success = fixture_.window->deviceUi().successDialog();
    QVERIFY(success && success->isVisible());
    QCOMPARE(success->titleLabel()->text(), QStringLiteral("Configuration written to Station 3"));
}

void LoggerFlowsTest::fleetDialog_takesARosterCheckedWhole() {
    // Runs the way up to the check: open the dialog, pick the file, answer the read, and leave
    // check_roster waiting for the caller. The text is only a heading line because the outcome
    // comes from the caller's answer and not from the text.
    const auto openRoster = [this](const char* file) {
        controller().openFleetDialog();
        auto* dialog = fixture_.window->fleetUi().dialog();
        QVERIFY(dialog && dialog->isOpen());
        fixture_.dialogs->setNextOpenFile(QString::fromLatin1(file));
        dialog->rosterButton()->click();
        const auto* read = bridge().last(QStringLiteral("read_text_file"));
        QVERIFY(read && read->arg("path") == file);
        QVERIFY(bridge().answerValue(QStringLiteral("read_text_file"), Json("name,volumeId,profile\n")));
        QVERIFY(bridge().last(QStringLiteral("check_roster")) != nullptr);
    };
    // A roster with problems arms nothing and says each with its line.
    openRoster("/rosters/bad.csv");
    const Json problem{{"problem", 10}, {"line", 3}, {"detail", "Nobody"}, {"detail2", ""}, {"message", ""}};
    QVERIFY(bridge().answerValue(QStringLiteral("check_roster"),
                                 Json{{"loggers", Json::array()}, {"problems", Json::array({problem})}}));
    QVERIFY(!controller().fleet().armed());
    QCOMPARE(noticeText(), QStringLiteral("The roster cannot be written, nothing was written:\n"
                                          "Roster line 3: no profile is named Nobody or has that id."));
    controller().closeFleetDialog();

    openRoster("/rosters/stations.csv");
    const Json logger{{"line", 2},          {"volumeId", "1A2B-3C4D"}, {"name", "Station 3"},
                      {"profileId", "c-1"}, {"profileName", "Club"},   {"text", "[RECORD]\nFormat=CSV\n"}};
    QVERIFY(bridge().answerValue(QStringLiteral("check_roster"),
                                 Json{{"loggers", Json::array({logger})}, {"problems", Json::array()}}));
    QVERIFY(controller().fleet().armed());
    QVERIFY(!fixture_.window->fleetUi().dialog()->isOpen());
    // With the roster armed, plugging in the logger whose volume id it lists is enough to send the
    // hand-off; no button is clicked.
    plugIn(identityAnswer("E:\\", "1A2B-3C4D", std::nullopt));
    const auto* handOff = bridge().last(QStringLiteral("hand_off_to_device"));
    QVERIFY(handOff);
    // The roster travels as JSON text inside a string argument, so it is parsed before its one row
    // is checked.
    const Json roster = Json::parse(handOff->arg("roster"));
    QVERIFY(roster.is_array() && roster.size() == 1 && roster[0]["volumeId"] == "1A2B-3C4D");
}

QTEST_MAIN(LoggerFlowsTest)
#include "logger_flows_test.moc"
