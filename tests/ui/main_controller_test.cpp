/*
 * Drives a real MainController through its device, edit, profile and dialog parts, with a fake
 * bridge in place of the backend and a fake for the confirm question. The bridge records each
 * command the controller sends and leaves it pending until the test answers it, so a test decides
 * when an answer arrives, in what order, or whether it arrives at all. Checks then look at two
 * sides: which commands went out with which arguments, and what state, notice or open dialog the
 * answer left behind. The controller, bridge and dialogs are built afresh for each test and each
 * data row.
 */
#include <memory>

#include <QSignalSpy>
#include <QTest>

#include "backend/hand_off_texts.h"
#include "tests/support/write_answers.h"
#include "tests/ui/fake_bridge.h"
#include "tests/ui/fake_dialogs.h"
#include "ui/device/host_os.h"
#include "ui/device/mount_watcher.h"
#include "ui/shared_texts.h"
#include "ui/shell/main_controller.h"

using kc::model::ConfigKey;
using kc::ui::CommandAnswer;
using kc::ui::Json;
using kc::ui::MainController;
using kc::ui::testing::answerWriteTaken;
using kc::ui::testing::FakeBridge;
using kc::ui::testing::FakeDialogs;
using kc::ui::testing::handOffAnswer;
using kc::ui::testing::journalAnswer;
using kc::ui::testing::volumeMany;
using kc::ui::testing::volumeNone;
using kc::ui::testing::volumeOne;

// QTest::addColumn and QFETCH hold their cells by metatype, so HostOs must be declared before the
// reveal tables use it as a column. The macro has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(kc::ui::CommandAnswer)
Q_DECLARE_METATYPE(kc::ui::HostOs)

namespace {

// Takes the default model, which has no issues, and breaks one field. That leaves the time zone as
// the sole reason for canWrite() to be false.
kc::model::ConfigModel modelWithError() {
    kc::model::ConfigModel model = kc::model::getDefaultModel();
    model.set(ConfigKey::TimeZone, "+99:00");
    return model;
}

} // namespace

// Qt Test finds the tests through the meta-object: each private slot is a test, except init(),
// cleanup() and the slots ending in _data, which supply rows to the slot of the same name without
// that ending. A renamed test must therefore take its _data slot along.
class MainControllerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void construct_holdsTheStartState();
    void start_sendsProfilesAndPollInOrderOnce();
    void pollTicks_doNotWaitForAnswers();
    void revealTexts_nameTheFileManagerOfEachHost_data();
    void revealTexts_nameTheFileManagerOfEachHost();
    void pollSequence_showsTheAmbiguityNoticeOncePerAmbiguity();
    void pollFailure_fallsBackToWaitingSilently();
    void write_refusesWithItsTexts_data();
    void write_refusesWithItsTexts();
    void writeCancelled_writesNothing();
    void writeAccepted_sendsTheSerializedModelAndOpensSuccess();
    void writeFailure_showsTheBackendTextUnchanged();
    void reveal_sendsThePathOnlyWhenReady();
    void revealFailure_namesTheFileManagerAndThePath_data();
    void revealFailure_namesTheFileManagerAndThePath();
    void notice_replacesAndCloses();
    void dialogs_openAndCloseEachOnItsOwn();
    void fieldChange_schedulePriorityNoticeAndUnsaved();
    void refreshProfiles_keepsBuiltInFirst();
    void answersAfterTheScreenIsGone_areDropped();
    void eject_onlyWhenOneDriveAndNothingWritten();
    void eject_successIsSafeToUnplugUntilADriveShowsAgain();
    void eject_failureShowsTheBackendTextUnchanged();
    void successDialogEject_closesTheDialogAndEjects();
    void successDialogEject_refusesADriveSwappedAtThePath();
    void deviceState_readWhenADriveAppearsAndAfterAWrite();
    void deviceState_staleOrFailedAnswersShowNothing();
    void infoDialog_opensOnlyWithInfoText();
    void mountChange_pollsAtOnceAtMostOnceMoreWhileOneIsUnderWay();

private:
    // Leaves the device in the state given by status, as one answered poll would.
    void connectDevice(const Json& status);

    // The controller is built on references to the other two, so it is declared last; members are
    // destroyed in reverse order, and it goes first even where cleanup() has not run.
    std::unique_ptr<FakeBridge> bridge_;
    std::unique_ptr<FakeDialogs> dialogs_;
    std::unique_ptr<MainController> controller_;
};

// Runs before each test and before each row of a data table, so no notice, pending call or
// selected profile carries over. The controller is not started here: no timer polls, and a test
// sees just the commands it causes itself.
void MainControllerTest::init() {
    bridge_ = std::make_unique<FakeBridge>();
    dialogs_ = std::make_unique<FakeDialogs>();
    controller_ = std::make_unique<MainController>(*bridge_, *dialogs_);
}

void MainControllerTest::cleanup() {
    // The controller goes before the objects it refers to; the reverse order would leave it with
    // dangling references during its own destruction.
    controller_.reset();
    dialogs_.reset();
    bridge_.reset();
}

// Sends one poll and answers it in the same breath, so the status is in place when this returns.
// By default a failed QVERIFY returns from this helper alone: the test is marked as failed, but
// its body runs on.
void MainControllerTest::connectDevice(const Json& status) {
    controller_->device().poll();
    QVERIFY(bridge_->answerValue(QStringLiteral("find_device_volume"), status));
}

// Pins what the window shows before the backend has said anything. The built-in default profile is
// present and selected without a list having been fetched, and the untouched default model counts
// as writable and saved.
void MainControllerTest::construct_holdsTheStartState() {
    const MainController& c = *controller_;
    QVERIFY(c.edit().model() == kc::model::getDefaultModel());
    QVERIFY(c.edit().issues().empty());
    QVERIFY(c.edit().canWrite());
    QVERIFY(!c.edit().hasUnsavedChanges());
    QCOMPARE(c.profileList().entries().size(), 1u);
    QCOMPARE(c.profileList().entries()[0].id, std::string("default"));
    QCOMPARE(c.profileList().entries()[0].displayName, std::string("Default"));
    QVERIFY(c.profileList().entries()[0].builtIn);
    QCOMPARE(c.profileList().selectedId(), QStringLiteral("default"));
    QCOMPARE(c.device().status(), kc::ui::DeviceVolumeStatus{});
    QVERIFY(!c.device().lastPollAmbiguous() && !c.device().isWriting());
    QVERIFY(!c.dialogs().isOpen(kc::ui::Dialog::WriteSuccess) &&
            !c.dialogs().isOpen(kc::ui::Dialog::HowToApply) && !c.dialogs().isOpen(kc::ui::Dialog::SaveAs));
    QVERIFY(!c.dialogs().notice().has_value());
    // Building the controller must not talk to the backend; the first commands belong to start().
    QVERIFY(bridge_->calls().empty());
}

void MainControllerTest::start_sendsProfilesAndPollInOrderOnce() {
    controller_->start();
    QCOMPARE(bridge_->callNames(), (QStringList{"list_profiles", "find_device_volume"}));
    QCOMPARE(bridge_->last("list_profiles")->arg("deviceId"), std::string("q4800"));
    QCOMPARE(bridge_->last("find_device_volume")->arg("deviceId"), std::string("q4800"));
    QVERIFY(controller_->device().isPolling());
    // A second start() is ignored: the count stays at the two commands of the first one, so
    // neither the profile list nor the first poll is asked for twice.
    controller_->start();
    QCOMPARE(bridge_->calls().size(), 2u);
}

void MainControllerTest::pollTicks_doNotWaitForAnswers() {
    QCOMPARE(controller_->device().pollInterval(), kc::ui::DeviceSession::kPollIntervalMs);
    QCOMPARE(kc::ui::DeviceSession::kPollIntervalMs, 1500);
    // The same controller ticking faster, so that the test need not wait for the real interval.
    controller_ = std::make_unique<MainController>(*bridge_, *dialogs_, nullptr, 200);
    // The first poll leaves at once and the timer brings the second after about 200 ms, well
    // inside the 1000 ms allowed below. The event loop has to run for that, which the QTRY macro
    // sees to.
    controller_->start();
    // Nothing is answered, and the timer still sends the next poll.
    QTRY_COMPARE_WITH_TIMEOUT(bridge_->count(QStringLiteral("find_device_volume")), 2, 1000);
    // Both polls are still open, so the second was sent although the first had no answer. Polls
    // asked for by a mount change behave differently and do wait, as the last test shows.
    QCOMPARE(bridge_->pending(QStringLiteral("find_device_volume")), 2);
}

// The texts are written out in full rather than taken from the code under test, so a changed
// wording fails here. In the failure text %1 is the place for the path and %2 the place for the
// backend's error.
void MainControllerTest::revealTexts_nameTheFileManagerOfEachHost_data() {
    QTest::addColumn<kc::ui::HostOs>("host");
    QTest::addColumn<QString>("reveal");
    QTest::addColumn<QString>("revealFailed");
    QTest::newRow("windows") << kc::ui::HostOs::Windows << "Reveal in File Explorer"
                             << "File Explorer could not show %1. Open it yourself. (%2)";
    QTest::newRow("macos") << kc::ui::HostOs::MacOs << "Reveal in Finder"
                           << "The Finder could not show %1. Open it yourself. (%2)";
    QTest::newRow("other") << kc::ui::HostOs::Other << "Reveal in file manager"
                           << "No file manager could show %1 \u2014 none seems to be installed. Open it "
                              "yourself. (%2)";
}

// The host is passed in as an argument, so the three rows run on whatever system the test is built
// for.
void MainControllerTest::revealTexts_nameTheFileManagerOfEachHost() {
    QFETCH(kc::ui::HostOs, host);
    QFETCH(QString, reveal);
    QFETCH(QString, revealFailed);
    QCOMPARE(kc::ui::revealText(host), reveal);
    QCOMPARE(kc::ui::revealFailedText(host), revealFailed);
}

// Walks one controller through a row of poll answers and checks after each whether a notice came
// up. The notice belongs to the change into ambiguity, not to the ambiguous answer: a third drive
// joining two brings no new one, while a single drive or a failed poll in between ends the
// ambiguity, so the next ambiguous answer speaks again.
void MainControllerTest::pollSequence_showsTheAmbiguityNoticeOncePerAmbiguity() {
    struct Step {
        CommandAnswer answer;
        bool noticeShown;
    };
    // The error side of a CommandAnswer, as a failed command would deliver it.
    const CommandAnswer failure = std::unexpected(QStringLiteral("Unsupported device"));
    const std::vector<Step> steps = {
        {volumeNone(), false}, {volumeMany(), true}, {volumeMany(3), false}, {volumeOne(), false},
        {volumeMany(), true},  {failure, false},     {volumeMany(), true},   {volumeMany(), false},
    };
    // The spy tells a notice raised in this step from one left over, which a look at notice()
    // alone could not.
    QSignalSpy notices(&controller_->dialogs(), &kc::ui::DialogState::noticeChanged);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        controller_->device().poll();
        QVERIFY(bridge_->answer(QStringLiteral("find_device_volume"), steps[i].answer));
        QCOMPARE(notices.size() > 0, steps[i].noticeShown);
        if (steps[i].noticeShown)
            QCOMPARE(*controller_->dialogs().notice(),
                     kc::ui::sharedText(kc::backend::hand_off_text::kMultipleDrives));
        // Closing the notice must not bring it back while the drives stay ambiguous.
        controller_->dialogs().clearNotice();
        // Emptied after clearNotice(), not before, so that a change signalled by the closing is
        // not counted as a notice of the next step.
        notices.clear();
    }
}

void MainControllerTest::pollFailure_fallsBackToWaitingSilently() {
    // Starts from a ready drive, so that the failed poll has something to take away; from the
    // start state the comparison below would hold even if the failure were ignored.
    connectDevice(volumeOne());
    QVERIFY(controller_->device().status().ready());
    controller_->device().poll();
    QVERIFY(bridge_->answerError(QStringLiteral("find_device_volume"), QStringLiteral("whatever")));
    // The last known drive is not kept after a failure: the status is back at its default value,
    // the same as before the first poll.
    QCOMPARE(controller_->device().status(), kc::ui::DeviceVolumeStatus{});
    QVERIFY(!controller_->dialogs().notice().has_value());
}

// The first two rows have two reasons to refuse at once, a drive problem and an invalid model, and
// expect the drive's text. In the last row the drive is ready, which leaves the model's text.
// Together they fix the order in which write() must check.
void MainControllerTest::write_refusesWithItsTexts_data() {
    QTest::addColumn<kc::ui::testing::JsonCell>("statusCell");
    QTest::addColumn<bool>("modelValid");
    QTest::addColumn<QString>("notice");
    QTest::newRow("ambiguous beats invalid")
        << kc::ui::testing::JsonCell{volumeMany()} << false
        << kc::ui::sharedText(kc::backend::hand_off_text::kMultipleDrives);
    QTest::newRow("not found beats invalid") << kc::ui::testing::JsonCell{volumeNone()} << false
                                             << kc::ui::sharedText(kc::backend::hand_off_text::kNotFound);
    QTest::newRow("invalid model") << kc::ui::testing::JsonCell{volumeOne()} << false
                                   << QStringLiteral("Fix the highlighted fields before writing.");
}

void MainControllerTest::write_refusesWithItsTexts() {
    QFETCH(kc::ui::testing::JsonCell, statusCell);
    const Json& status = statusCell.json;
    QFETCH(bool, modelValid);
    QFETCH(QString, notice);
    connectDevice(status);
    if (!modelValid)
        controller_->edit().setEditedModel(modelWithError());
    QCOMPARE(controller_->edit().canWrite(), modelValid);
    // The ambiguous answer has already raised the very text that the first row expects. Without
    // clearing it, that row would pass even if write() said nothing.
    controller_->dialogs().clearNotice();
    // The user would say yes, so a write that does not happen was refused by write() itself and
    // not by the confirm question.
    dialogs_->setNextConfirm(true);
    controller_->write();
    QCOMPARE(controller_->dialogs().notice().value_or(QString()), notice);
    // The refusal comes before the question: the user is not asked to confirm a write that cannot
    // take place.
    QVERIFY(dialogs_->confirmTexts.isEmpty());
    QCOMPARE(bridge_->count(QStringLiteral("hand_off_to_device")), 0);
    QVERIFY(!controller_->device().isWriting());
}

void MainControllerTest::writeCancelled_writesNothing() {
    connectDevice(volumeOne());
    dialogs_->setNextConfirm(false);
    controller_->write();
    // Comparing the whole list checks the wording and also that the question was put exactly once.
    QCOMPARE(dialogs_->confirmTexts,
             QStringList{
                 QStringLiteral("Write configuration to device?\n\nThis will write CONFIG.TXT to the root of "
                                "Q-4800, replacing any existing CONFIG.TXT.")});
    // Declining is no error: no command goes out, the device is not marked as writing, and no
    // notice appears.
    QCOMPARE(bridge_->count(QStringLiteral("hand_off_to_device")), 0);
    QVERIFY(!controller_->device().isWriting());
    QVERIFY(!controller_->dialogs().notice().has_value());
}

void MainControllerTest::writeAccepted_sendsTheSerializedModelAndOpensSuccess() {
    connectDevice(volumeOne());
    // Moves the model away from its default, so that the text sent can be told from a default
    // configuration, and sets the unsaved flag that is checked at the end.
    controller_->edit().onFieldChange(ConfigKey::Format, QStringLiteral("CSV"));
    const std::string expectedText = kc::model::serialize(controller_->edit().model());
    dialogs_->setNextConfirm(true);
    QSignalSpy device(&controller_->device(), &kc::ui::DeviceSession::changed);
    controller_->write();
    QVERIFY(controller_->device().isWriting());
    // The signal has to come when the write begins, not just when it ends, or a view could not
    // show that a write is under way. The exact number of signals is left open.
    QVERIFY(device.size() >= 1);
    const auto* call = bridge_->last(QStringLiteral("hand_off_to_device"));
    QVERIFY(call);
    QCOMPARE(call->arg("deviceId"), std::string("q4800"));
    // The text sent must equal the serialized model as it stood before write() was called, edited
    // field included.
    QCOMPARE(call->arg("text"), expectedText);
    // A second press while writing sends nothing more.
    dialogs_->setNextConfirm(true);
    controller_->write();
    // The confirm answer was set to yes again, so the count stays at one because a write is
    // already under way, not because the question was declined.
    QCOMPARE(bridge_->count(QStringLiteral("hand_off_to_device")), 1);

    QVERIFY(answerWriteTaken(*bridge_));
    // Only the answer ends the writing state; it then opens the success dialog and raises no
    // notice.
    QVERIFY(!controller_->device().isWriting());
    QVERIFY(controller_->dialogs().isOpen(kc::ui::Dialog::WriteSuccess));
    QVERIFY(!controller_->dialogs().notice().has_value());
    QVERIFY(controller_->edit().hasUnsavedChanges()); // writing leaves the unsaved flag alone
    controller_->dialogs().close(kc::ui::Dialog::WriteSuccess);
    QVERIFY(!controller_->dialogs().isOpen(kc::ui::Dialog::WriteSuccess));
}

// A failed write arrives as an ordinary answer whose first field says "failed" and which carries
// the error text, not as a failed command. The controller must look inside the answer to tell it
// from a success.
void MainControllerTest::writeFailure_showsTheBackendTextUnchanged() {
    connectDevice(volumeOne());
    dialogs_->setNextConfirm(true);
    controller_->write();
    const QString error = QStringLiteral("Access is denied. (os error 5)");
    const auto* call = bridge_->last(QStringLiteral("hand_off_to_device"));
    QVERIFY(call);
    QVERIFY(bridge_->answerValue(
        QStringLiteral("hand_off_to_device"),
        handOffAnswer("failed", "not checked", "not requested", error.toStdString(),
                      kc::ui::testing::handOffEntry(*call, "failed", "not checked", "not requested"))));
    // The backend's text is shown as it came, with no words added around it, unlike the reveal
    // failure, which puts the error into a sentence of its own.
    QCOMPARE(controller_->dialogs().notice().value_or(QString()), error);
    QVERIFY(!controller_->device().isWriting());
    QVERIFY(!controller_->dialogs().isOpen(kc::ui::Dialog::WriteSuccess));
}

void MainControllerTest::reveal_sendsThePathOnlyWhenReady() {
    // Called before any poll has been answered and again with two drives present. In both cases
    // there is no single path to show, so reveal() sends nothing.
    controller_->device().reveal();
    connectDevice(volumeMany());
    controller_->device().reveal();
    QCOMPARE(bridge_->count(QStringLiteral("reveal_path")), 0);

    connectDevice(volumeOne("F:\\"));
    // The two drives above left their notice behind; it has to go so that the check after the
    // successful reveal speaks of the reveal alone.
    controller_->dialogs().clearNotice();
    controller_->device().reveal();
    QCOMPARE(bridge_->last(QStringLiteral("reveal_path"))->arg("path"), std::string("F:\\"));
    QVERIFY(bridge_->answerValue(QStringLiteral("reveal_path"), Json(nullptr)));
    QVERIFY(!controller_->dialogs().notice().has_value());
    controller_->device().reveal();
    // The path is unchanged, so a second reveal is sent and this time fails. Just the end of the
    // notice is compared, because its beginning depends on the host and the bracketed error does
    // not.
    QVERIFY(bridge_->answerError(QStringLiteral("reveal_path"), QStringLiteral("explorer failed")));
    QVERIFY(
        controller_->dialogs().notice().value_or(QString()).endsWith(QStringLiteral("(explorer failed)")));
}

// The last row guards how the text is filled in. Path and error must go in together: putting in
// the path first and the error in a second pass would turn the path's own %2 into the error,
// giving /media/x instead of /media/%2.
void MainControllerTest::revealFailure_namesTheFileManagerAndThePath_data() {
    QTest::addColumn<kc::ui::HostOs>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("notice");
    QTest::newRow("no file manager installed")
        << kc::ui::HostOs::Other << "/media/ana/Q-4800"
        << "No such file or directory (os error 2)"
        << QString::fromUtf8(
               "No file manager could show /media/ana/Q-4800 \u2014 none seems to be installed. "
               "Open it yourself. (No such file or directory (os error 2))");
    QTest::newRow("Explorer")
        << kc::ui::HostOs::Windows << "E:\\"
        << "Could not reveal path in Explorer."
        << "File Explorer could not show E:\\. Open it yourself. (Could not reveal path "
           "in Explorer.)";
    QTest::newRow("Finder") << kc::ui::HostOs::MacOs << "/Volumes/Q-4800"
                            << "open failed"
                            << "The Finder could not show /Volumes/Q-4800. Open it yourself. (open failed)";
    // A path that holds what looks like a place for text is shown as it is.
    QTest::newRow("path with %2") << kc::ui::HostOs::Other << "/media/%2"
                                  << "x"
                                  << QString::fromUtf8(
                                         "No file manager could show /media/%2 \u2014 none seems "
                                         "to be installed. Open it yourself. (x)");
}

// Unlike the table of texts above, this goes through the controller, which picks the host itself.
// On Windows that leaves the Explorer row to run and skips the other three; a build whose host is
// Other runs two rows.
void MainControllerTest::revealFailure_namesTheFileManagerAndThePath() {
    QFETCH(kc::ui::HostOs, host);
    QFETCH(QString, path);
    QFETCH(QString, error);
    QFETCH(QString, notice);
    // The window names the file manager of the system it was built for.
    if (host != kc::ui::thisHost())
        QSKIP("another system's file manager: its build runs this row");
    controller_->start();
    // The byte array made by toUtf8() is a temporary that lives to the end of this statement, long
    // enough for volumeOne() to read the pointer.
    QVERIFY(bridge_->answerValue(QStringLiteral("find_device_volume"), volumeOne(path.toUtf8().constData())));
    controller_->device().reveal();
    QVERIFY(bridge_->answerError(QStringLiteral("reveal_path"), error));
    QCOMPARE(controller_->dialogs().notice().value_or(QString()), notice);
}

// There is room for one notice and no queue: the second text takes the place of the first, so a
// single clearNotice() leaves nothing to show.
void MainControllerTest::notice_replacesAndCloses() {
    controller_->dialogs().showNotice(QStringLiteral("first"));
    controller_->dialogs().showNotice(QStringLiteral("second"));
    QCOMPARE(controller_->dialogs().notice().value_or(QString()), QStringLiteral("second"));
    controller_->dialogs().clearNotice();
    QVERIFY(!controller_->dialogs().notice().has_value());
}

void MainControllerTest::dialogs_openAndCloseEachOnItsOwn() {
    using kc::ui::Dialog;
    kc::ui::DialogState& dialogs = controller_->dialogs();
    QSignalSpy changes(&dialogs, &kc::ui::DialogState::dialogsChanged);
    // A Dialog value missing from this list goes unchecked, so a new dialog has to be added here
    // by hand.
    const Dialog all[] = {Dialog::WriteSuccess, Dialog::HowToApply, Dialog::InfoText,
                          Dialog::Fleet,        Dialog::Journal,    Dialog::SaveAs};
    QVERIFY(!dialogs.anyOpen());
    for (Dialog which : all) {
        dialogs.open(which);
        dialogs.open(which); // already open: no second change
        QCOMPARE(changes.size(), 1);
        // Each dialog has its own open state: opening one neither opens nor closes another.
        for (Dialog other : all)
            QCOMPARE(dialogs.isOpen(other), other == which);
        dialogs.close(which);
        dialogs.close(which);
        // One signal for the open and one for the close; the repeated calls add none. The spy is
        // emptied at the end of the round so that the next dialog counts from zero again.
        QCOMPARE(changes.size(), 2);
        QVERIFY(!dialogs.anyOpen());
        changes.clear();
    }
}

// Setting Schedule to ON while a motion detection mode is chosen makes the edit session set that
// mode back to OFF and say so in a notice. The first change alone is harmless and brings up no
// notice.
void MainControllerTest::fieldChange_schedulePriorityNoticeAndUnsaved() {
    controller_->edit().onFieldChange(ConfigKey::MotionDetectionMode, QStringLiteral("M"));
    QVERIFY(controller_->edit().hasUnsavedChanges());
    QVERIFY(!controller_->dialogs().notice().has_value());
    QSignalSpy modelSpy(&controller_->edit(), &kc::ui::EditSession::modelChanged);
    controller_->edit().onFieldChange(ConfigKey::Schedule, QStringLiteral("ON"));
    // One signal covers both the field the user changed and the one reset because of it, so a
    // listener does not see the model with the two in conflict.
    QCOMPARE(modelSpy.size(), 1);
    QCOMPARE(controller_->edit().model().get(ConfigKey::MotionDetectionMode), std::string("OFF"));
    QCOMPARE(controller_->dialogs().notice().value_or(QString()),
             QString::fromUtf8(kc::model::kSchedulePriorityWarning.english.data()));
    // The stored issues must match a fresh validation of the model after the reset, not of the
    // model as it was before it.
    QVERIFY(controller_->edit().issues() == kc::model::validate(controller_->edit().model()));

    // A bad value is not turned away at the field; it goes into the session and shows up as a
    // model that cannot be written.
    controller_->edit().onFieldChange(ConfigKey::TimeZone, QStringLiteral("nonsense"));
    QVERIFY(!controller_->edit().canWrite());
}

// A refresh rebuilds the list from the answer but puts the window's own default entry first. Of
// the two profiles sent here, "a" is taken over and "x" is left out, which makes two entries with
// the default.
void MainControllerTest::refreshProfiles_keepsBuiltInFirst() {
    bool done = false;
    controller_->profileList().refresh([&] { done = true; });
    const Json list = kc::ui::testing::profileListAnswer(
        {kc::ui::testing::storedProfile("a", "Alpha", "1"), {"x", "Sneaky", "", true, std::nullopt}});
    QVERIFY(bridge_->answerValue(QStringLiteral("list_profiles"), list));
    QVERIFY(done);
    QCOMPARE(controller_->profileList().entries().size(), 2u);
    QCOMPARE(controller_->profileList().entries()[0].id, std::string("default"));
    QCOMPARE(controller_->profileList().entries()[1].id, std::string("a"));

    // Selects a stored profile, so that the failed refresh below takes away the entry the
    // selection points to.
    controller_->profileList().setSelectedId(QStringLiteral("a"));
    done = false;
    controller_->profileList().refresh([&] { done = true; });
    QVERIFY(bridge_->answerError(QStringLiteral("list_profiles"), QStringLiteral("denied")));
    // The callback runs after a failure as well, so a caller waiting for the refresh is not left
    // hanging.
    QVERIFY(done);
    QCOMPARE(controller_->profileList().entries().size(), 1u);
    // The selected id outlives its entry: selectedId() still says "a" while selected() is empty.
    // Code that needs the profile itself must be ready for that.
    QCOMPARE(controller_->profileList().selectedId(), QStringLiteral("a"));
    QVERIFY(!controller_->profileList().selected().has_value());
    QVERIFY(!controller_->dialogs().notice().has_value());
}

void MainControllerTest::answersAfterTheScreenIsGone_areDropped() {
    controller_->start();
    // start() has already sent a poll. This sends another and answers one of the two, so the drive
    // is ready for the write and one poll stays open for the late answer further down.
    connectDevice(volumeOne());
    dialogs_->setNextConfirm(true);
    controller_->write();
    controller_.reset();
    // Every outstanding answer arrives after the controller has gone; none may reach it.
    QVERIFY(bridge_->answerValue(QStringLiteral("list_profiles"), Json::array()));
    QVERIFY(bridge_->answerValue(QStringLiteral("find_device_volume"), volumeMany()));
    QVERIFY(bridge_->answerValue(QStringLiteral("hand_off_to_device"),
                                 handOffAnswer("ok", "passed", "not requested")));
}

namespace {

// Builds an answer to read_device_state. A missing text or time becomes a JSON null, and the
// configuration text is there just when pending is true. The default path has to be the one
// volumeOne() reports by default, because the device session drops an answer about another path.
Json deviceState(bool pending, std::optional<const char*> info, std::optional<const char*> modified,
                 const char* path = "E:\\") {
    return Json{{"present", true},
                {"path", path},
                {"configPending", pending},
                {"configText", pending ? Json("Format=GPX\r\n") : Json(nullptr)},
                {"infoText", info ? Json(*info) : Json(nullptr)},
                {"infoModifiedAt", modified ? Json(*modified) : Json(nullptr)}};
}

} // namespace

void MainControllerTest::eject_onlyWhenOneDriveAndNothingWritten() {
    // There are two eject commands, one for a drive just written and one for any other. Adding
    // them up shows that neither was sent, whichever the controller would have picked.
    const auto ejects = [this] {
        return bridge_->count(QStringLiteral("eject_device_volume")) +
               bridge_->count(QStringLiteral("eject_after_hand_off"));
    };
    for (const Json& status : {volumeNone(), volumeMany()}) {
        connectDevice(status);
        // Both the question and the action are tested: eject() must hold back by itself and not
        // rely on a caller having asked canEject().
        QVERIFY(!controller_->canEject());
        controller_->eject();
    }
    QCOMPARE(ejects(), 0);
    connectDevice(volumeOne());
    dialogs_->setNextConfirm(true);
    controller_->write();
    // The write blocks the eject just while it is under way; once its answer is in, the same drive
    // can be ejected.
    QVERIFY(!controller_->canEject());
    controller_->eject();
    QCOMPARE(ejects(), 0);
    QVERIFY(answerWriteTaken(*bridge_));
    QVERIFY(controller_->canEject());
    controller_->eject();
    // The drive just written: its eject is a step of that write.
    QCOMPARE(bridge_->last(QStringLiteral("eject_after_hand_off"))->arg("deviceId"), std::string("q4800"));
    QVERIFY(controller_->device().isEjecting());
    // Nothing else is sent to the drive while it goes: a second eject, a write.
    QVERIFY(!controller_->canEject());
    controller_->eject();
    dialogs_->setNextConfirm(true);
    controller_->write();
    // The sum stays at one and the write count does too, although the confirm answer was yes: the
    // running eject turned both requests away.
    QCOMPARE(ejects(), 1);
    QCOMPARE(bridge_->count(QStringLiteral("hand_off_to_device")), 1);
}

void MainControllerTest::eject_successIsSafeToUnplugUntilADriveShowsAgain() {
    connectDevice(volumeOne());
    // Nothing was written in this test, so this is the plain eject_device_volume command.
    controller_->eject();
    // A poll answered while the eject runs was sent before it: the drive is still there.
    connectDevice(volumeOne());
    QVERIFY(!controller_->device().isSafeToUnplug());
    QSignalSpy device(&controller_->device(), &kc::ui::DeviceSession::changed);
    QVERIFY(bridge_->answerValue(QStringLiteral("eject_device_volume"), Json(nullptr)));
    // The status is cleared by the eject's own answer, without waiting for the next poll, and
    // listeners are told at that point.
    QVERIFY(device.size() >= 1);
    QVERIFY(!controller_->device().isEjecting());
    QVERIFY(controller_->device().isSafeToUnplug());
    QCOMPARE(controller_->device().status(), kc::ui::DeviceVolumeStatus{});
    QVERIFY(!controller_->dialogs().notice().has_value());
    // An empty poll is what an ejected drive should bring, so the message stays. A drive showing
    // up again ends it, since there is something plugged in once more.
    connectDevice(volumeNone());
    QVERIFY(controller_->device().isSafeToUnplug());
    connectDevice(volumeOne());
    QVERIFY(!controller_->device().isSafeToUnplug());
    QVERIFY(controller_->device().status().ready());

    // Two drives showing up end it as well.
    controller_->eject();
    QVERIFY(bridge_->answerValue(QStringLiteral("eject_device_volume"), Json(nullptr)));
    connectDevice(volumeMany());
    QVERIFY(!controller_->device().isSafeToUnplug());
}

void MainControllerTest::eject_failureShowsTheBackendTextUnchanged() {
    connectDevice(volumeOne());
    controller_->eject();
    const QString error =
        QStringLiteral("Could not eject Q-4800 automatically (umount: /media/q: target is busy). Use Safely "
                       "Remove Hardware in the system tray, then unplug the device.");
    // Here the failure comes as a failed command, while a failed write comes inside an ordinary
    // answer; both must end in the same unchanged notice.
    QVERIFY(bridge_->answerError(QStringLiteral("eject_device_volume"), error));
    QCOMPARE(controller_->dialogs().notice().value_or(QString()), error);
    QVERIFY(!controller_->device().isEjecting());
    QVERIFY(!controller_->device().isSafeToUnplug());
    // The drive is still mounted after a failed eject, so its status is kept rather than cleared
    // as after a success.
    QVERIFY(controller_->device().status().ready());
    QVERIFY(controller_->canEject()); // and may be tried again at once
}

void MainControllerTest::successDialogEject_closesTheDialogAndEjects() {
    connectDevice(volumeOne());
    dialogs_->setNextConfirm(true);
    controller_->write();
    QVERIFY(answerWriteTaken(*bridge_));
    QVERIFY(controller_->dialogs().isOpen(kc::ui::Dialog::WriteSuccess));
    controller_->ejectFromSuccessDialog();
    // The dialog closes as soon as the eject is sent; at this point the answer is still pending.
    QVERIFY(!controller_->dialogs().isOpen(kc::ui::Dialog::WriteSuccess));
    QVERIFY(controller_->device().isEjecting());
    QCOMPARE(bridge_->count(QStringLiteral("eject_after_hand_off")), 1);
}

// The success dialog stays open while the user unplugs the logger written and plugs the next one in at
// the same place: its Eject names the drive written, the backend finds another one and refuses, and the
// window says so, ejects nothing, and speaks of the drive there now.
void MainControllerTest::successDialogEject_refusesADriveSwappedAtThePath() {
    connectDevice(volumeOne());
    dialogs_->setNextConfirm(true);
    controller_->write();
    const auto* call = bridge_->last(QStringLiteral("hand_off_to_device"));
    QVERIFY(call);
    Json written = handOffAnswer("ok", "passed", "not requested", nullptr,
                                 kc::ui::testing::handOffEntry(*call, "ok", "passed", "not requested"));
    // The answer names the drive that was written by its volume id as well as its path. The path
    // alone could not tell the two drives of this test apart, as both sit at E:\.
    written["drive"] = Json{{"path", "E:\\"}, {"volumeId", "1A2B-3C4D"}, {"device", nullptr}};
    QVERIFY(bridge_->answerValue(QStringLiteral("hand_off_to_device"), written));
    QVERIFY(controller_->dialogs().isOpen(kc::ui::Dialog::WriteSuccess));

    // The swap, at the same path: the poll sees nothing new, but the mounts changed, so the bar reads
    // the drive there again and speaks of it (no CONFIG.TXT waiting on that one).
    kc::ui::MountWatcher watcher;
    // The controller was never started here, so the watcher is connected by hand. Emitting its
    // signal then plays the part of the system's mount notice.
    controller_->device().watchMounts(watcher);
    // Earlier steps have already asked for the device state, so the checks count from here instead
    // of from zero.
    const int readsBefore = bridge_->count(QStringLiteral("read_device_state"));
    emit watcher.mountsChanged();
    QVERIFY(bridge_->answerValue(QStringLiteral("find_device_volume"), volumeOne()));
    QCOMPARE(bridge_->count(QStringLiteral("read_device_state")), readsBefore + 1);
    // The reads sent before the swap have not been answered either. The loop answers them along
    // with the new one, so that no older question is left open.
    while (bridge_->pending(QStringLiteral("read_device_state")) > 0)
        QVERIFY(bridge_->answerValue(QStringLiteral("read_device_state"),
                                     deviceState(false, std::nullopt, std::nullopt)));
    QVERIFY(controller_->device().deviceState() && !controller_->device().deviceState()->configPending);
    controller_->ejectFromSuccessDialog();
    const auto* eject = bridge_->last(QStringLiteral("eject_after_hand_off"));
    QVERIFY(eject);
    // The eject must carry the id from the write's answer, although the drive at that path has
    // been read again since. That is what lets the backend notice the swap.
    QCOMPARE(eject->arg("volumeId"), std::string("1A2B-3C4D"));
    QCOMPARE(eject->arg("journalTime"), std::string("2026-05-17T09:30:00Z"));
    const QString refusal = QString::fromUtf8(kc::backend::hand_off_text::kNotTheWrittenDrive.english.data());
    // The refusal is again an ordinary answer: write and check keep their good results, and the
    // third field alone says that the eject was refused.
    Json refused = handOffAnswer("ok", "passed", "refused", kc::ui::toUtf8(refusal));
    refused["drive"] = Json{{"path", "E:\\"}, {"volumeId", "5E6F-7081"}, {"device", nullptr}};
    const int reads = bridge_->count(QStringLiteral("read_device_state"));
    QVERIFY(bridge_->answerValue(QStringLiteral("eject_after_hand_off"), refused));
    QVERIFY(!controller_->device().isEjecting());
    QVERIFY2(!controller_->device().isSafeToUnplug(), "nothing was ejected");
    QVERIFY(controller_->device().status().ready());
    QCOMPARE(controller_->dialogs().notice().value_or(QString()), refusal);
    QVERIFY(refusal.startsWith(QStringLiteral("This is not the Q-4800 that was just written")));
    // The drive there now is read, for the bar.
    QCOMPARE(bridge_->count(QStringLiteral("read_device_state")), reads + 1);

    // The bar's Eject now ejects the drive that is there, as a drive of its own.
    controller_->eject();
    // After the refusal the drive at the path no longer counts as the one written. The count of
    // eject_after_hand_off stays at one, from the dialog, and the new eject goes out as the plain
    // command.
    QCOMPARE(bridge_->count(QStringLiteral("eject_after_hand_off")), 1);
    QCOMPARE(bridge_->count(QStringLiteral("eject_device_volume")), 1);
}

void MainControllerTest::deviceState_readWhenADriveAppearsAndAfterAWrite() {
    const auto reads = [this] {
        return bridge_->count(QStringLiteral("read_device_state"));
    };
    connectDevice(volumeNone());
    connectDevice(volumeMany());
    // Neither no drive nor several drives gives a single drive to read, so nothing has been asked
    // yet.
    QCOMPARE(reads(), 0);
    connectDevice(volumeOne());
    QCOMPARE(reads(), 1);
    QCOMPARE(bridge_->last(QStringLiteral("read_device_state"))->arg("deviceId"), std::string("q4800"));
    QVERIFY(bridge_->answerValue(QStringLiteral("read_device_state"),
                                 deviceState(false, "FW 2.1", "1734312345")));
    QVERIFY(controller_->device().deviceState() && controller_->device().deviceState()->taken());
    // The time travels as a string of digits and is kept as a 64-bit integer.
    QCOMPARE(controller_->device().deviceState()->infoModifiedAt, std::optional<std::int64_t>(1734312345));
    // The same drive at the next poll is not read again.
    connectDevice(volumeOne());
    QCOMPARE(reads(), 1);

    dialogs_->setNextConfirm(true);
    controller_->write();
    QVERIFY(answerWriteTaken(*bridge_)); // the read-back is the hand-off's own
    // The write changed what is on the drive, so its state is read once more although the path is
    // the same: one read for the appearance, one for the write.
    QCOMPARE(reads(), 2);
    QVERIFY(
        bridge_->answerValue(QStringLiteral("read_device_state"), deviceState(true, "FW 2.1", "1734312345")));
    QVERIFY(controller_->device().deviceState()->configPending);

    // Gone, and back at another place: forgotten, then read again.
    connectDevice(volumeNone());
    // The state goes with the drive, so that the bar does not describe a drive that is no longer
    // there.
    QVERIFY(!controller_->device().deviceState());
    connectDevice(volumeOne("F:\\"));
    QCOMPARE(reads(), 3);
}

// An answer counts only if its drive is still the current one. The test goes through a drive that
// has gone, a drive at another path, and a read that fails.
void MainControllerTest::deviceState_staleOrFailedAnswersShowNothing() {
    connectDevice(volumeOne());
    connectDevice(volumeNone());
    QVERIFY(bridge_->answerValue(QStringLiteral("read_device_state"), deviceState(true, {}, {})));
    QVERIFY2(!controller_->device().deviceState(), "the drive went before the answer came");

    connectDevice(volumeOne("F:\\"));
    QVERIFY(bridge_->answerValue(QStringLiteral("read_device_state"), deviceState(true, {}, {}, "E:\\")));
    QVERIFY2(!controller_->device().deviceState(), "an answer about another drive");

    // The state is read when a drive appears, so the drive has to go and come back to bring about
    // a new read that can fail.
    connectDevice(volumeNone());
    connectDevice(volumeOne());
    QVERIFY(bridge_->answerError(QStringLiteral("read_device_state"), QStringLiteral("denied")));
    QVERIFY(!controller_->device().deviceState());
    QVERIFY2(!controller_->dialogs().notice().has_value(), "a failed read is silent");
}

void MainControllerTest::infoDialog_opensOnlyWithInfoText() {
    // No state has been read yet, so there is no text to show and the call does nothing.
    controller_->device().openInfo();
    QVERIFY(!controller_->dialogs().isOpen(kc::ui::Dialog::InfoText));
    connectDevice(volumeOne());
    // This answer has a modification time but no text; the time alone does not open the dialog.
    QVERIFY(bridge_->answerValue(QStringLiteral("read_device_state"), deviceState(false, {}, "1734312345")));
    controller_->device().openInfo();
    QVERIFY(!controller_->dialogs().isOpen(kc::ui::Dialog::InfoText));

    connectDevice(volumeNone());
    connectDevice(volumeOne());
    QVERIFY(bridge_->answerValue(QStringLiteral("read_device_state"),
                                 deviceState(false, "FW 2.1", "1734312345")));
    controller_->device().openInfo();
    QVERIFY(controller_->dialogs().isOpen(kc::ui::Dialog::InfoText));
    controller_->dialogs().close(kc::ui::Dialog::InfoText);
    QVERIFY(!controller_->dialogs().isOpen(kc::ui::Dialog::InfoText));
    // Opened once more, so that the drive going away is what closes it this time and not a call to
    // close().
    controller_->device().openInfo();
    connectDevice(volumeNone());
    QVERIFY2(!controller_->dialogs().isOpen(kc::ui::Dialog::InfoText), "closes when the drive goes");
}

void MainControllerTest::mountChange_pollsAtOnceAtMostOnceMoreWhileOneIsUnderWay() {
    kc::ui::MountWatcher watcher;
    // With the controller not started there is no timer, so the polls counted below come from the
    // mount notices and from nothing else.
    controller_->device().watchMounts(watcher);
    const auto polls = [this] {
        return bridge_->count(QStringLiteral("find_device_volume"));
    };
    emit watcher.mountsChanged();
    QCOMPARE(polls(), 1);
    // A burst while that poll is under way: one more poll after it, not one per notice.
    emit watcher.mountsChanged();
    emit watcher.mountsChanged();
    emit watcher.mountsChanged();
    // The three notices are folded into one remembered request, which waits for the open poll's
    // answer.
    QCOMPARE(polls(), 1);
    QVERIFY(bridge_->answerValue(QStringLiteral("find_device_volume"), volumeNone()));
    // The first answer may have been out of date by the time it came, so it sets off the
    // remembered poll, which brings the count to two.
    QCOMPARE(polls(), 2);
    QVERIFY(bridge_->answerValue(QStringLiteral("find_device_volume"), volumeOne()));
    QVERIFY(controller_->device().status().ready());
    // The request was used up by that second poll: its answer starts no further one, so the
    // polling does not feed itself.
    QCOMPARE(polls(), 2);
    emit watcher.mountsChanged();
    QCOMPARE(polls(), 3);
    // Stopped: nothing more.
    QVERIFY(bridge_->answerValue(QStringLiteral("find_device_volume"), volumeOne()));
    // The poll before this has been answered, so no open poll could be holding a new one back. If
    // the count stays at three after the next notice, stop() is the reason.
    controller_->stop();
    emit watcher.mountsChanged();
    QCOMPARE(polls(), 3);
}

// Supplies a main() with an event loop but no GUI application, which is enough for the timer and
// signals used here. The .moc file is included after the class because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(MainControllerTest)
#include "main_controller_test.moc"
