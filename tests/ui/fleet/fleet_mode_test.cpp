// Fleet mode and the journal of writes as the main controller runs them, against the fake bridge.
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/fake_bridge.h"
#include "tests/ui/fake_dialogs.h"
#include "ui/shell/main_controller.h"

using kc::model::ConfigKey;
using kc::model::FleetPhase;
using kc::ui::Json;
using kc::ui::MainController;
using kc::ui::testing::FakeBridge;
using kc::ui::testing::FakeDialogs;
using kc::ui::testing::volumeNone;
using kc::ui::testing::volumeOne;

namespace {

// The answer to a read of the drive: it is there, the given configuration is on it and still
// pending, and there is no info text.
Json deviceState(const std::string& configText) {
    return Json{{"present", true},          {"path", "E:\\"},      {"configPending", true},
                {"configText", configText}, {"infoText", nullptr}, {"infoModifiedAt", nullptr}};
}

// A fleet drive's hand-off answer, journalled: the request as it went in, with the steps' results.
Json handOffAnswer(const FakeBridge& bridge, const char* eject = "ejected", const Json& message = nullptr) {
    // Needs a hand-off that has already been sent, since the entry is made from its arguments.
    const Json entry = kc::ui::testing::handOffEntry(*bridge.last(QStringLiteral("hand_off_to_device")), "ok",
                                                     "passed", eject, message);
    return kc::ui::testing::handOffAnswer("ok", "passed", eject, message, entry);
}

// With no such call, the comparison fails with a readable text instead of the test crashing on a
// null pointer.
QString arg(const FakeBridge::Call* call, const char* key) {
    return call ? QString::fromStdString(call->arg(key)) : QStringLiteral("<no call>");
}

} // namespace

// The tests call the main controller as the window would and play the backend themselves: poll()
// brings a volume status, which may set off a hand-off, and completeDrive() answers it. An answer
// needs its command to have been sent, and the QVERIFY around answerValue catches a step that sent
// none.
class FleetModeTest : public QObject {
    Q_OBJECT

private slots:
    // The main controller takes both fakes by reference, so it is made last.
    void init() {
        bridge_ = std::make_unique<FakeBridge>();
        dialogs_ = std::make_unique<FakeDialogs>();
        controller_ = std::make_unique<MainController>(*bridge_, *dialogs_);
    }
    void cleanup() {
        // Torn down in the reverse order, so that the controller is gone before the fakes it was
        // built on.
        controller_.reset();
        dialogs_.reset();
        bridge_.reset();
    }

    // The form is checked at two places, on opening the dialog and on arming, and both are tried
    // with the same bad value.
    void onlyAValidConfigurationArms() {
        controller_->edit().onFieldChange(ConfigKey::TimeZone, QStringLiteral("+99:00"));
        controller_->openFleetDialog();
        QVERIFY(!controller_->dialogs().isOpen(kc::ui::Dialog::Fleet));
        QCOMPARE(controller_->dialogs().notice().value_or(QString()),
                 QStringLiteral("Fix the highlighted fields before writing."));
        // Called without the dialog, to show that arming checks the form on its own and does not
        // rely on the dialog having been refused.
        controller_->armFleet(3);
        QVERIFY(!controller_->fleet().armed());

        // Correcting the one bad field is enough; nothing of the earlier refusal may linger.
        controller_->edit().onFieldChange(ConfigKey::TimeZone, QStringLiteral("+01:00"));
        controller_->openFleetDialog();
        QVERIFY(controller_->dialogs().isOpen(kc::ui::Dialog::Fleet));
        controller_->armFleet(3);
        // Arming closes the dialog it was started from.
        QVERIFY(!controller_->dialogs().isOpen(kc::ui::Dialog::Fleet));
        QVERIFY(controller_->fleet().armed());
        QCOMPARE(controller_->fleet().run()->count(), 3);
    }

    void whileArmedTheFormTheSingleWriteAndTheEjectWait() {
        poll(volumeNone());
        controller_->edit().onFieldChange(ConfigKey::Format, QStringLiteral("CSV"));
        // A copy taken just before arming, used below for both the form and the text that is sent.
        const kc::model::ConfigModel armedWith = controller_->edit().model();
        controller_->armFleet(2);
        QVERIFY(controller_->editingBlocked());

        // The form can be changed by a single field or by replacing the whole model; both ways
        // have to be closed while a run is armed.
        controller_->edit().onFieldChange(ConfigKey::Format, QStringLiteral("GPX"));
        controller_->edit().setEditedModel(kc::model::getDefaultModel());
        QVERIFY(controller_->edit().model() == armedWith);

        poll(volumeOne());
        QCOMPARE(bridge_->count(kHandOff), 1); // fleet mode's own
        QVERIFY(!controller_->canEject());
        // A yes is lined up so that a write which got as far as asking would go through. The empty
        // list of confirm texts then shows that it stopped before the question.
        dialogs_->setNextConfirm(true);
        controller_->write();
        QCOMPARE(bridge_->count(kHandOff), 1);
        QCOMPARE(bridge_->count(QStringLiteral("write_config_to_device")), 0);
        QVERIFY(dialogs_->confirmTexts.isEmpty());
        // The drive gets the configuration as it was at arming: CSV, not the GPX tried afterwards.
        QCOMPARE(arg(bridge_->last(kHandOff), "text"),
                 QString::fromStdString(kc::model::serialize(armedWith)));
    }

    // One run of two devices from arming to the closing of its panel, with a failed poll in the
    // middle.
    void aFleetRunWritesEachDeviceAndDisarmsAtTheCount() {
        QSignalSpy fleetChanged(&controller_->fleet(), &kc::ui::FleetController::changed);
        controller_->armFleet(2);
        // Arming looks for a drive at once.
        QCOMPARE(bridge_->count(QStringLiteral("find_device_volume")), 1);
        // The answer to that first lookup already shows a drive, so the hand-off starts without
        // any further poll.
        QVERIFY(bridge_->answerValue(QStringLiteral("find_device_volume"), volumeOne()));
        completeDrive();
        QCOMPARE(controller_->fleet().run()->done(), 1);
        const auto* handOff = bridge_->last(kHandOff);
        QCOMPARE(arg(handOff, "program"), QStringLiteral("kalvorne-config"));
        QCOMPARE(arg(handOff, "profileId"), QStringLiteral("default")); // the built-in entry, unchanged
        QCOMPARE(arg(handOff, "profileName"), QStringLiteral("Default"));
        QVERIFY(handOff->args["eject"] == Json(true));

        // A failed poll does not count as the drive gone.
        controller_->device().poll();
        QVERIFY(bridge_->answerError(QStringLiteral("find_device_volume"), QStringLiteral("boom")));
        // Had the error been taken for a removal, the same drive would now look like a new one and
        // be written a second time.
        poll(volumeOne());
        QCOMPARE(bridge_->count(kHandOff), 1);
        // Only this status without a drive lets the next one through, so the count of hand-offs
        // goes from 1 to 2.
        poll(volumeNone());
        poll(volumeOne());
        QCOMPARE(bridge_->count(kHandOff), 2);
        completeDrive();
        QCOMPARE(controller_->fleet().run()->phase(), FleetPhase::Finished);
        QVERIFY(!controller_->editingBlocked());
        // The panel outlasts the run, so the result can be read until it is closed, while the form
        // is free again at once.
        QVERIFY(controller_->fleet().panelShown());
        controller_->closeFleetPanel();
        QVERIFY(!controller_->fleet().panelShown());
        // Only a lower bound, so the controller may signal more often than the test needs.
        QVERIFY(fleetChanged.count() >= 4);
    }

    // The count is five and the first device fails, so the run is ended by the failure alone.
    void aFailedDeviceDisarmsWithTheBackendsMessage() {
        controller_->armFleet(5);
        QVERIFY(bridge_->answerValue(QStringLiteral("find_device_volume"), volumeOne()));
        const QString error = QStringLiteral("No space left on device (os error 28)");
        answerDeviceReads();
        // The backend journals a failed write too, so this answer carries an entry as well as the
        // error.
        const Json entry = kc::ui::testing::handOffEntry(*bridge_->last(kHandOff), "failed", "not checked",
                                                         "not requested", kc::ui::toUtf8(error));
        QVERIFY(bridge_->answerValue(kHandOff,
                                     kc::ui::testing::handOffAnswer("failed", "not checked", "not requested",
                                                                    kc::ui::toUtf8(error), entry)));
        QVERIFY(!controller_->fleet().armed());
        QCOMPARE(controller_->fleet().run()->phase(), FleetPhase::Failed);
        // The notice has to show the backend's words with nothing added.
        QCOMPARE(controller_->dialogs().notice().value_or(QString()), error);
        QVERIFY(!controller_->editingBlocked());
    }

    // Three writes follow each other on one controller: one that succeeds but cannot be
    // journalled, one that fails, and one whose read-back differs. They depend on each other,
    // because what an eject does is decided by the write before it.
    void aSingleWriteIsJournalledWithItsReadBackAndALaterEject() {
        poll(volumeOne());
        // write() asks for confirmation, so the answer has to be set beforehand, and again for
        // each write.
        dialogs_->setNextConfirm(true);
        controller_->write();
        // One hand-off: written, read back and journalled by the backend before the window hears of it.
        const auto* handOff = bridge_->last(kHandOff);
        QCOMPARE(arg(handOff, "path"), QStringLiteral("E:\\"));
        QCOMPARE(arg(handOff, "program"), QStringLiteral("kalvorne-config"));
        QCOMPARE(arg(handOff, "text"),
                 QString::fromStdString(kc::model::serialize(controller_->edit().model())));
        QCOMPARE(arg(handOff, "profileId"), QStringLiteral("default"));
        // The default of true makes a missing key fail here: a single write has to say outright
        // that it does not want the eject.
        QVERIFY(handOff->args.value("eject", true) == false);
        const QString writtenText = arg(handOff, "text"); // the call list grows: keep what is needed
        QCOMPARE(bridge_->count(QStringLiteral("write_config_to_device")), 0);
        // The journal cannot record it: said in the notice, over the success dialog.
        answerDeviceReads();
        QVERIFY(
            bridge_->answerValue(kHandOff, kc::ui::testing::handOffAnswer("ok", "passed", "not requested",
                                                                          nullptr, nullptr, "Disk full")));
        // A journal error does not undo the write, so the success dialog opens all the same.
        QVERIFY(controller_->dialogs().isOpen(kc::ui::Dialog::WriteSuccess));
        QCOMPARE(controller_->dialogs().notice().value_or(QString()),
                 QStringLiteral("The journal could not record this write: Disk full"));

        // The success dialog's eject is a line of that write, with the write's read-back.
        controller_->ejectFromSuccessDialog();
        // This eject has a command of its own, which repeats the text and the read-back result of
        // the earlier hand-off so that the backend can tie it to that write.
        const auto* eject = bridge_->last(QStringLiteral("eject_after_hand_off"));
        QCOMPARE(arg(eject, "verification"), QStringLiteral("passed"));
        QCOMPARE(arg(eject, "text"), writtenText);
        QCOMPARE(bridge_->count(QStringLiteral("eject_device_volume")), 0);
        // The drive may be pulled only after the answer; until then the state is ejecting.
        QVERIFY(controller_->device().isEjecting());
        QVERIFY(bridge_->answerValue(QStringLiteral("eject_after_hand_off"),
                                     kc::ui::testing::handOffAnswer("ok", "passed", "ejected")));
        QVERIFY(controller_->device().isSafeToUnplug());

        // An edited form is no longer the profile; a failed write keeps its own message in the notice.
        poll(volumeOne());
        controller_->edit().onFieldChange(ConfigKey::Format, QStringLiteral("CSV"));
        dialogs_->setNextConfirm(true);
        controller_->write();
        // With one field changed the form no longer matches the built-in entry, so the id is sent
        // as null instead of default.
        QVERIFY(bridge_->last(kHandOff)->args["profileId"].is_null());
        const QString denied = QStringLiteral("Access is denied. (os error 5)");
        answerDeviceReads();
        QVERIFY(bridge_->answerValue(
            kHandOff, kc::ui::testing::handOffAnswer("failed", "not checked", "not requested",
                                                     kc::ui::toUtf8(denied), nullptr, "Disk full")));
        QCOMPARE(controller_->dialogs().notice().value_or(QString()), denied);
        // No drive written: the eject is a plain one, not a step of a write.
        controller_->eject();
        // The count of 1 is left over from the first write; the plain command is the one waiting
        // for an answer now.
        QCOMPARE(bridge_->count(QStringLiteral("eject_after_hand_off")), 1);
        QVERIFY(bridge_->answerValue(QStringLiteral("eject_device_volume"), nullptr));
        QVERIFY(controller_->device().isSafeToUnplug());

        // A drive that reads back something else failed the write, whatever the write answered.
        poll(volumeOne());
        dialogs_->setNextConfirm(true);
        controller_->write();
        const std::string differs =
            "CONFIG.TXT on the drive does not hold the configuration that was written.";
        answerDeviceReads();
        // The write answers ok and only the read-back fails, so success must not be decided by the
        // first result alone.
        QVERIFY(bridge_->answerValue(
            kHandOff, kc::ui::testing::handOffAnswer("ok", "failed", "not requested", differs)));
        QCOMPARE(controller_->dialogs().notice().value_or(QString()), QString::fromStdString(differs));
        QVERIFY(!controller_->dialogs().isOpen(kc::ui::Dialog::WriteSuccess));
        // The writing state has to end after a failure too.
        QVERIFY(!controller_->device().isWriting());
    }

    // Goes from loading the journal through an entry added by a fleet run and one changed by a
    // later eject, to a read that fails.
    void theJournalDialogShowsTheLastEntriesAndThoseAddedMeanwhile() {
        controller_->journal().open();
        QVERIFY(!controller_->dialogs().isOpen(kc::ui::Dialog::Journal)); // until the journal has answered
        QCOMPARE(arg(bridge_->last(QStringLiteral("read_journal")), "limit"), QStringLiteral("12"));
        std::vector<kc::ui::JournalEntry> entries;
        // Fills the page up to its limit, so that the next entry has to push one out. The numbered
        // paths show which one went: /media/0 comes first and counts as the oldest.
        for (int i = 0; i < kc::ui::JournalController::kEntriesShown; ++i) {
            kc::ui::JournalEntry& entry = entries.emplace_back();
            entry.time = "2026-05-17T09:30:00Z";
            entry.path = "/media/" + std::to_string(i);
        }
        QVERIFY(bridge_->answerValue(QStringLiteral("read_journal"),
                                     kc::ui::testing::journalAnswer(std::move(entries))));
        QVERIFY(controller_->dialogs().isOpen(kc::ui::Dialog::Journal));
        QCOMPARE(controller_->journal().page().entries.size(),
                 std::size_t(kc::ui::JournalController::kEntriesShown));

        // A run of one device is the shortest way to have an entry added while the dialog is open.
        controller_->armFleet(1);
        QVERIFY(bridge_->answerValue(QStringLiteral("find_device_volume"), volumeOne()));
        completeDrive();
        // A reference to the controller's own list, so the checks after add() see the change
        // without fetching the page again.
        const auto& shown = controller_->journal().page().entries;
        QCOMPARE(shown.size(), std::size_t(kc::ui::JournalController::kEntriesShown)); // the oldest made room
        QCOMPARE(shown.back().path, "E:\\");
        // One entry came in at the back of a full page, so /media/0 is gone and /media/1 has moved
        // to the front.
        QCOMPARE(shown.front().path, "/media/1");
        // A later eject completes that write's row, whatever else of it the eject's entry leaves out.
        kc::ui::JournalEntry ejected = shown.back();
        // The row has to be found even when the entry comes without this field.
        ejected.loggerName.reset();
        ejected.eject = kc::model::EjectResult::Failed;
        ejected.message = "busy";
        controller_->journal().add(ejected);
        // A new row would have pushed /media/1 out, so finding it still in front shows that the
        // last row was changed in place.
        QCOMPARE(shown.front().path, "/media/1"); // no row added
        QCOMPARE(shown.back().eject, kc::model::EjectResult::Failed);
        QCOMPARE(shown.back().message, std::optional<std::string>("busy"));
        controller_->journal().close();
        QVERIFY(!controller_->dialogs().isOpen(kc::ui::Dialog::Journal));

        // Opening again sends a new read, and when that fails the dialog stays closed and the
        // error goes to the notice.
        controller_->journal().open();
        QVERIFY(bridge_->answerError(QStringLiteral("read_journal"), QStringLiteral("Permission denied")));
        QVERIFY(!controller_->dialogs().isOpen(kc::ui::Dialog::Journal));
        QCOMPARE(controller_->dialogs().notice().value_or(QString()), QStringLiteral("Permission denied"));
    }

private:
    // One full poll, request and answer. The status is acted on while it is being answered, so a
    // hand-off it sets off is already recorded when this returns.
    void poll(const Json& status) {
        controller_->device().poll();
        QVERIFY(bridge_->answerValue(QStringLiteral("find_device_volume"), status));
    }

    // The window's own read of a drive that appeared.
    void answerDeviceReads() {
        // The drive is made to hold the text of the latest hand-off, so this may be called only
        // after one has been sent.
        const std::string text = arg(bridge_->last(kHandOff), "text").toStdString();
        // There may be none, one or several reads waiting, so the loop goes on until none is left.
        while (bridge_->pending(QStringLiteral("read_device_state")) > 0)
            QVERIFY(bridge_->answerValue(QStringLiteral("read_device_state"), deviceState(text)));
    }

    // Answers a drive's hand-off as written, read back, ejected and journalled.
    void completeDrive() {
        // The window's reads are settled first, so none is still open when the drive's result
        // arrives.
        answerDeviceReads();
        QVERIFY(bridge_->answerValue(kHandOff, handOffAnswer(*bridge_)));
    }

    // The helper outside the class spells this command out by itself; the two have to stay the
    // same.
    const QString kHandOff = QStringLiteral("hand_off_to_device");

    // Destroyed in reverse order, so the controller goes before the fakes even without cleanup().
    std::unique_ptr<FakeBridge> bridge_;
    std::unique_ptr<FakeDialogs> dialogs_;
    std::unique_ptr<MainController> controller_;
};

// The fake dialogs stand in for windows, so no GUI application is needed.
QTEST_GUILESS_MAIN(FleetModeTest)
#include "fleet_mode_test.moc"
