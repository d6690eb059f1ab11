/*
 * Takes a FleetController through whole runs with no device and no backend. A test arms it with a
 * text and a count, feeds it decoded volume statuses in place of polls, and answers the hand-off
 * command it sends through a fake bridge. The default answers are built from the request the
 * bridge recorded last, so a status with a single drive has to come before the answer. The checks
 * then read the run's phase and count, the last drive, and the journalled and failure signals.
 */
#include <QSignalSpy>
#include <QTest>

#include "backend/hand_off_texts.h"
#include "tests/ui/fake_bridge.h"
#include "ui/bridge/bridge_client.h"
#include "ui/fleet/fleet_controller.h"

using kc::model::FleetPhase;
using kc::ui::DeviceVolumeStatus;
using kc::ui::FleetController;
using kc::ui::Json;
using kc::ui::testing::FakeBridge;

namespace {

// The controller is expected to pass this through unread: the first test finds it in the hand-off
// character for character, line breaks included.
const QString kText = QStringLiteral("[RECORD]\nFormat=CSV\n");

// The decoder's result is dereferenced unchecked, so the value passed in has to be a status it can
// decode.
DeviceVolumeStatus status(const Json& value) {
    return *kc::ui::decodeDeviceVolumeStatus(value);
}
DeviceVolumeStatus none() {
    return status(kc::ui::testing::volumeNone());
}
DeviceVolumeStatus one(const char* path) {
    return status(kc::ui::testing::volumeOne(path));
}
// Two volumes at once, for the case where no single drive can be picked.
DeviceVolumeStatus several() {
    return status(kc::ui::testing::volumeMany(2));
}

// The journal's entry for the last hand-off: its record as it went in, with what the backend adds.
Json journalEntry(const FakeBridge& bridge, const char* write, const char* verification, const char* eject,
                  const Json& message) {
    // The request is looked up at the moment of the call, so the hand-off must already have been
    // sent, and the entry always belongs to the latest one.
    return kc::ui::testing::handOffEntry(*bridge.last(QStringLiteral("hand_off_to_device")), write,
                                         verification, eject, message);
}

// The answer of a hand-off that went as the steps say, and that the journal recorded.
Json handOffDone(const FakeBridge& bridge, const char* write = "ok", const char* verification = "passed",
                 const char* eject = "ejected", const Json& message = nullptr) {
    // The entry takes the same four values as the answer around it, so the two cannot contradict
    // each other. Called with the bridge alone, it describes a drive with which nothing went
    // wrong.
    return kc::ui::testing::handOffAnswer(write, verification, eject, message,
                                          journalEntry(bridge, write, verification, eject, message));
}

} // namespace

// Qt Test runs each private slot as a test, apart from init and cleanup, which it calls around
// every test and every data row, and the _data slot, which supplies the rows. Helpers therefore
// belong in the plain private section at the end.
class FleetControllerTest : public QObject {
    Q_OBJECT

private slots:
    // A new pair for each test, so neither recorded calls nor a finished run carry over. The
    // bridge is made first because the controller is constructed on it.
    void init() {
        bridge_ = std::make_unique<FakeBridge>();
        fleet_ = std::make_unique<FleetController>(*bridge_, QStringLiteral("q4800"));
    }
    void cleanup() {
        // The controller was given a reference to the bridge, so it has to be destroyed first.
        fleet_.reset();
        bridge_.reset();
    }

    // Both drives of this run appear under the same path. What tells them apart is the status
    // without a drive in between, not the drive letter.
    void eachSingleDriveIsHandedOffAndJournalledUntilTheCount() {
        QSignalSpy journalled(fleet_.get(), &FleetController::journalled);
        QSignalSpy failures(fleet_.get(), &FleetController::failure);
        fleet_->arm(kText, 2, QStringLiteral("config-club-1"), QStringLiteral("Club"));
        QVERIFY(fleet_->armed());
        // A hand-off needs exactly one drive: neither an empty status nor one with two volumes may
        // send a command.
        fleet_->onDeviceStatus(none());
        fleet_->onDeviceStatus(several());
        QCOMPARE(bridge_->count(kHandOff), 0);

        fleet_->onDeviceStatus(one("E:\\"));
        // The first hand-off is still unanswered here, so the repeated status reaches a busy
        // controller and must be ignored.
        QVERIFY(fleet_->busy());
        fleet_->onDeviceStatus(one("E:\\"));
        QCOMPARE(bridge_->callNames(), QStringList({kHandOff})); // one command per drive, never two at once
        const auto* handOff = bridge_->last(kHandOff);
        QCOMPARE(QString::fromStdString(handOff->arg("text")), kText);
        QCOMPARE(QString::fromStdString(handOff->arg("program")), QStringLiteral("kalvorne-config"));
        QCOMPARE(QString::fromStdString(handOff->arg("path")), QStringLiteral("E:\\"));
        QCOMPARE(QString::fromStdString(handOff->arg("profileId")), QStringLiteral("config-club-1"));
        QCOMPARE(QString::fromStdString(handOff->arg("profileName")), QStringLiteral("Club"));
        // The eject is asked for in the same command, so one answer settles the write, the
        // read-back and the eject.
        QVERIFY(handOff->args["eject"] == Json(true));
        QVERIFY(completeDrive());
        QCOMPARE(journalled.count(), 1);
        // This value is put in by the entry helper, so finding it here shows that the answer's
        // entry was kept with the drive.
        QCOMPARE(fleet_->lastDrive()->entry->sha256, "ab");
        QCOMPARE(fleet_->run()->done(), 1);
        // One of two is done, but the run does not look for the next drive until a status without
        // this one has come.
        QCOMPARE(fleet_->run()->phase(), FleetPhase::WaitingForRemoval);
        QVERIFY(fleet_->lastDrive()->success());
        QCOMPARE(fleet_->lastDrive()->entry->path, "E:\\");

        // The same drive is not taken again; after a poll without it, the next one is.
        fleet_->onDeviceStatus(one("E:\\"));
        QCOMPARE(bridge_->count(kHandOff), 1);
        fleet_->onDeviceStatus(none());
        fleet_->onDeviceStatus(one("E:\\"));
        QCOMPARE(bridge_->count(kHandOff), 2);
        QVERIFY(completeDrive());
        // The second of two drives ends the run at once; the finished run does not wait for its
        // removal.
        QCOMPARE(fleet_->run()->phase(), FleetPhase::Finished);
        QVERIFY(!fleet_->armed());
        // The same sequence that started the second drive, now with another letter, must send
        // nothing once the count is reached.
        fleet_->onDeviceStatus(none());
        fleet_->onDeviceStatus(one("F:\\"));
        QCOMPARE(bridge_->count(kHandOff), 2);
        QCOMPARE(failures.count(), 0);
    }

    // Each row holds the results the backend reports for one drive, and the message that has to
    // reach the user unchanged.
    void aFailedDriveDisarmsWithItsMessage_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("verification");
        QTest::addColumn<QString>("eject");
        QTest::addColumn<QString>("message");
        QTest::newRow("write") << "failed"
                               << "not checked"
                               << "not requested"
                               << "No space left on device (os error 28)";
        // The write itself answers ok here; the failed read-back alone must be enough to fail the
        // drive and keep it out of the count.
        QTest::newRow("read back differs")
            << "ok"
            << "failed"
            << "not requested"
            << QString::fromUtf8(kc::backend::hand_off_text::kReadBackDiffers.english.data());
    }
    // The count is three and the first drive fails, so it can only be the failure that ends the
    // run, not the count.
    void aFailedDriveDisarmsWithItsMessage() {
        QFETCH(QString, write);
        QFETCH(QString, verification);
        QFETCH(QString, eject);
        QFETCH(QString, message);
        QSignalSpy failures(fleet_.get(), &FleetController::failure);
        QSignalSpy journalled(fleet_.get(), &FleetController::journalled);
        fleet_->arm(kText, 3, std::nullopt, std::nullopt);
        fleet_->onDeviceStatus(one("E:\\"));
        QVERIFY(fleet_->armed()); // until the hand-off has answered
        // The pointers from qPrintable are valid only to the end of the statement, so the answer
        // is built inside the call and none of them is kept.
        QVERIFY(
            bridge_->answerValue(kHandOff, handOffDone(*bridge_, qPrintable(write), qPrintable(verification),
                                                       qPrintable(eject), kc::ui::toUtf8(message))));
        QVERIFY(!fleet_->armed());
        QCOMPARE(fleet_->run()->phase(), FleetPhase::Failed);
        QCOMPARE(fleet_->run()->done(), 0);
        QCOMPARE(fleet_->lastDrive()->eject,
                 kc::ui::testing::resultNamed<kc::model::EjectResult>(qPrintable(eject)));
        QCOMPARE(journalled.count(), 1); // a failed drive is journalled too
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toString(), message);
        // In a live run a removal followed by a new drive would start the next write; after a
        // failure the count of commands must stay at one.
        fleet_->onDeviceStatus(none());
        fleet_->onDeviceStatus(one("F:\\"));
        QCOMPARE(bridge_->count(kHandOff), 1);
    }

    // The run counts loggers: the hand-off is told which ones it wrote, and leaves one of them alone when it
    // comes again; one written and read back whose eject failed counts, and the run waits for it to go.
    void countsLoggersAndAFailedEjectStillCounts() {
        QSignalSpy failures(fleet_.get(), &FleetController::failure);
        // Answers the latest hand-off as written and read back, with the logger's volumeId put
        // into the drive. The path is the same for every logger here, so only that id can tell one
        // from another.
        const auto answered = [this](const char* eject, const Json& message, const char* volumeId) {
            Json answer = handOffDone(*bridge_, "ok", "passed", eject, message);
            answer["drive"] = Json{{"path", "E:\\"}, {"volumeId", volumeId}, {"device", nullptr}};
            return bridge_->answerValue(kHandOff, answer);
        };
        fleet_->arm(kText, 2, std::nullopt, std::nullopt);
        fleet_->onDeviceStatus(one("E:\\"));
        // For the first drive the list is sent empty rather than left out.
        QVERIFY(bridge_->last(kHandOff)->args["alreadyWritten"] == Json::array());
        QVERIFY(answered("ejected", nullptr, "1A2B-3C4D"));
        fleet_->onDeviceStatus(none());

        // The same logger again: the backend refuses it, nothing is counted, and the run waits on.
        fleet_->onDeviceStatus(one("E:\\"));
        // The id from the first answer has become part of the second request; that is how the
        // backend can recognise the logger.
        QVERIFY(bridge_->last(kHandOff)->args["alreadyWritten"] == Json::array({"1A2B-3C4D"}));
        const QString again = QString::fromUtf8(kc::backend::hand_off_text::kAlreadyWritten.english.data());
        // Nothing was written, so this answer is built without a journal entry, unlike those of
        // handOffDone.
        Json refused = kc::ui::testing::handOffAnswer("already written", "not checked", "not requested",
                                                      kc::ui::toUtf8(again));
        refused["drive"] = Json{{"path", "E:\\"}, {"volumeId", "1A2B-3C4D"}, {"device", nullptr}};
        QVERIFY(bridge_->answerValue(kHandOff, refused));
        // A refusal is reported through the failure signal like a failed drive, but it does not
        // disarm: the run stays at 1 of 2.
        QVERIFY(fleet_->armed());
        QCOMPARE(fleet_->run()->done(), 1);
        QCOMPARE(fleet_->run()->phase(), FleetPhase::WaitingForRemoval);
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toString(), again);
        // The refused logger is still plugged in; it must not be asked about again at each poll.
        fleet_->onDeviceStatus(one("E:\\"));
        QCOMPARE(bridge_->count(kHandOff), 2);
        fleet_->onDeviceStatus(none());

        // The next one cannot be ejected: it is written all the same, and the user is told to remove it.
        fleet_->onDeviceStatus(one("E:\\"));
        const QString stuck = QStringLiteral("Could not eject Q-4800 automatically (busy).");
        // Written and read back is what counts, so done goes from 1 to 2 and the run finishes. The
        // failed eject is tallied apart and its message still sent.
        QVERIFY(answered("failed", kc::ui::toUtf8(stuck), "5E6F-7081"));
        QCOMPARE(fleet_->run()->done(), 2);
        QCOMPARE(fleet_->run()->phase(), FleetPhase::Finished);
        QCOMPARE(fleet_->run()->ejectFailures(), 1);
        QCOMPARE(failures.count(), 2);
        QCOMPARE(failures.at(1).at(0).toString(), stuck);
    }

    // Covers both moments for a stop: during a hand-off, where it has to wait, and with no drive
    // under way, where it acts at once.
    void stopTakesEffectBetweenDrives() {
        fleet_->arm(kText, 3, std::nullopt, std::nullopt);
        fleet_->onDeviceStatus(one("E:\\"));
        fleet_->stop();
        QVERIFY(fleet_->armed()); // the drive under way goes to its end
        QVERIFY(completeDrive());
        // The drive that was finished under the stop still counts, hence 1 of 3 with the phase
        // Stopped instead of Finished.
        QVERIFY(!fleet_->armed());
        QCOMPARE(fleet_->run()->phase(), FleetPhase::Stopped);
        QCOMPARE(fleet_->run()->done(), 1);

        fleet_->arm(kText, 3, std::nullopt, std::nullopt);
        QCOMPARE(fleet_->run()->done(), 0); // a new run starts from nothing
        fleet_->stop();
        QVERIFY(!fleet_->armed());
        fleet_->onDeviceStatus(one("F:\\"));
        // The one hand-off is that of the first run; the second was stopped before a drive came.
        QCOMPARE(bridge_->count(kHandOff), 1);
    }

    void aWriteTheJournalCannotRecordEndsTheRun() {
        QSignalSpy failures(fleet_.get(), &FleetController::failure);
        fleet_->arm(kText, 3, std::nullopt, std::nullopt);
        fleet_->onDeviceStatus(one("E:\\"));
        // All three steps went well, but the answer has no entry and carries the journal's error
        // instead.
        QVERIFY(
            bridge_->answerValue(kHandOff, kc::ui::testing::handOffAnswer("ok", "passed", "ejected", nullptr,
                                                                          nullptr, "Disk full")));
        QVERIFY(!fleet_->armed());
        // The device does hold the configuration, so it is counted even though the run ends here.
        QCOMPARE(fleet_->run()->done(), 1);
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toString(),
                 QStringLiteral("The journal could not record this write: Disk full"));
    }

    void aHandOffTheBackendCannotRunFailsTheDrive() {
        QSignalSpy failures(fleet_.get(), &FleetController::failure);
        fleet_->arm(kText, 3, std::nullopt, std::nullopt);
        fleet_->onDeviceStatus(one("E:\\"));
        // The command itself fails, so there is no answer with results for the steps, as there is
        // for a failed write.
        QVERIFY(bridge_->answerError(kHandOff, QStringLiteral("Out of memory.")));
        QVERIFY(!fleet_->armed());
        QCOMPARE(fleet_->run()->phase(), FleetPhase::Failed);
        // With no results to go by, the controller has to record the write as failed itself.
        QCOMPARE(fleet_->lastDrive()->write, kc::model::WriteResult::Failed);
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toString(), QStringLiteral("Out of memory."));
    }

private:
    // Answers the drive's hand-off: written, read back, ejected and journalled.
    bool completeDrive() { return bridge_->answerValue(kHandOff, handOffDone(*bridge_)); }

    // The helpers in the unnamed namespace cannot see this member and spell the command out, so a
    // change of name has to be made in both places.
    const QString kHandOff = QStringLiteral("hand_off_to_device");
    // Members are destroyed in reverse order, so declaring the bridge first keeps it alive for as
    // long as the controller.
    std::unique_ptr<FakeBridge> bridge_;
    std::unique_ptr<FleetController> fleet_;
};

// No widgets are involved, so a plain core application is enough. The include after it is needed
// because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(FleetControllerTest)
#include "fleet_controller_test.moc"
