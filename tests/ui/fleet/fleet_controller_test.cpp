#include <QSignalSpy>
#include <QTest>

#include "tests/ui/fake_bridge.h"
#include "ui/bridge/bridge_client.h"
#include "ui/fleet/fleet_controller.h"
#include "ui/text_catalog_common.h"

using kc::model::FleetPhase;
using kc::ui::DeviceVolumeStatus;
using kc::ui::FleetController;
using kc::ui::Json;
using kc::ui::testing::FakeBridge;

namespace {

const QString kText = QStringLiteral("[RECORD]\nFormat=CSV\n");

DeviceVolumeStatus status(const Json& value) {
    return *kc::ui::decodeDeviceVolumeStatus(value);
}
DeviceVolumeStatus none() {
    return status(kc::ui::testing::volumeNone());
}
DeviceVolumeStatus one(const char* path) {
    return status(kc::ui::testing::volumeOne(path));
}
DeviceVolumeStatus several() {
    return status(kc::ui::testing::volumeMany(2));
}

Json deviceState(const QString& configText, bool present = true) {
    return Json{{"present", present},
                {"path", present ? Json("E:\\") : Json(nullptr)},
                {"configPending", present},
                {"configText", present ? Json(kc::ui::toUtf8(configText)) : Json(nullptr)},
                {"infoText", nullptr},
                {"infoModifiedAt", nullptr}};
}

// The journal's answer: the record as it went in, with the time and digest the backend adds.
Json journalAnswer(const FakeBridge& bridge) {
    Json entry = bridge.last(QStringLiteral("append_journal_entry"))->args;
    entry.erase("text");
    entry.erase("deviceId");
    entry["time"] = "2026-05-17T09:30:00Z";
    entry["sha256"] = "0123";
    return entry;
}

} // namespace

class FleetControllerTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        bridge_ = std::make_unique<FakeBridge>();
        fleet_ = std::make_unique<FleetController>(*bridge_, QStringLiteral("q4800"));
    }
    void cleanup() {
        fleet_.reset();
        bridge_.reset();
    }

    void eachSingleDriveIsWrittenReadBackEjectedAndJournalledUntilTheCount() {
        QSignalSpy journalled(fleet_.get(), &FleetController::journalled);
        QSignalSpy failures(fleet_.get(), &FleetController::failure);
        fleet_->arm(kText, 2, QStringLiteral("config-club-1"), QStringLiteral("Club"));
        QVERIFY(fleet_->armed());
        fleet_->onDeviceStatus(none());
        fleet_->onDeviceStatus(several());
        QCOMPARE(bridge_->count(QStringLiteral("write_config_to_device")), 0);

        fleet_->onDeviceStatus(one("E:\\"));
        QVERIFY(fleet_->busy());
        QCOMPARE(QString::fromStdString(bridge_->last(QStringLiteral("write_config_to_device"))->arg("text")),
                 kText);
        fleet_->onDeviceStatus(one("E:\\"));
        QCOMPARE(bridge_->count(QStringLiteral("write_config_to_device")), 1); // never two at once
        QVERIFY(completeDrive());
        QCOMPARE(bridge_->callNames(), QStringList({"write_config_to_device", "read_device_state",
                                                    "eject_device_volume", "append_journal_entry"}));
        const auto* journal = bridge_->last(QStringLiteral("append_journal_entry"));
        QCOMPARE(QString::fromStdString(journal->arg("program")), QStringLiteral("kalvorne-config"));
        QCOMPARE(QString::fromStdString(journal->arg("path")), QStringLiteral("E:\\"));
        QCOMPARE(QString::fromStdString(journal->arg("profileId")), QStringLiteral("config-club-1"));
        QCOMPARE(QString::fromStdString(journal->arg("profileName")), QStringLiteral("Club"));
        QCOMPARE(QString::fromStdString(journal->arg("write")), QStringLiteral("ok"));
        QCOMPARE(QString::fromStdString(journal->arg("verification")), QStringLiteral("passed"));
        QCOMPARE(QString::fromStdString(journal->arg("eject")), QStringLiteral("ejected"));
        QVERIFY(journal->args["message"].is_null());
        QCOMPARE(journalled.count(), 1);
        QCOMPARE(fleet_->run()->done(), 1);
        QCOMPARE(fleet_->run()->phase(), FleetPhase::WaitingForRemoval);
        QVERIFY(fleet_->lastDrive()->success());

        // The same drive is not taken again; after a poll without it, the next one is.
        fleet_->onDeviceStatus(one("E:\\"));
        QCOMPARE(bridge_->count(QStringLiteral("write_config_to_device")), 1);
        fleet_->onDeviceStatus(none());
        fleet_->onDeviceStatus(one("E:\\"));
        QCOMPARE(bridge_->count(QStringLiteral("write_config_to_device")), 2);
        QVERIFY(completeDrive());
        QCOMPARE(fleet_->run()->phase(), FleetPhase::Finished);
        QVERIFY(!fleet_->armed());
        fleet_->onDeviceStatus(none());
        fleet_->onDeviceStatus(one("F:\\"));
        QCOMPARE(bridge_->count(QStringLiteral("write_config_to_device")), 2);
        QCOMPARE(failures.count(), 0);
    }

    void aFailingStepDisarmsWithItsMessage_data() {
        QTest::addColumn<QString>("failingStep");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("verification");
        QTest::addColumn<QString>("eject");
        const QStringList all{"write_config_to_device", "read_device_state", "eject_device_volume",
                              "append_journal_entry"};
        QTest::newRow("write") << "write_config_to_device"
                               << "No space left on device (os error 28)" << QStringList{all[0], all[3]}
                               << "failed"
                               << "not checked"
                               << "not requested";
        QTest::newRow("read back differs")
            << "differs" << QString::fromUtf8(kc::ui::common_text::kReadBackDiffers.data())
            << QStringList{all[0], all[1], all[3]} << "ok"
            << "failed"
            << "not requested";
        QTest::newRow("read back fails")
            << "read_device_state"
            << "Permission denied (os error 13)" << QStringList{all[0], all[1], all[3]} << "ok"
            << "failed"
            << "not requested";
        QTest::newRow("eject") << "eject_device_volume"
                               << "Could not eject Q-4800 automatically (busy)." << all << "ok"
                               << "passed"
                               << "failed";
    }
    void aFailingStepDisarmsWithItsMessage() {
        QFETCH(QString, failingStep);
        QFETCH(QString, message);
        QFETCH(QStringList, calls);
        QSignalSpy failures(fleet_.get(), &FleetController::failure);
        fleet_->arm(kText, 3, std::nullopt, std::nullopt);
        fleet_->onDeviceStatus(one("E:\\"));
        for (const QString& name :
             {QStringLiteral("write_config_to_device"), QStringLiteral("read_device_state"),
              QStringLiteral("eject_device_volume")}) {
            if (bridge_->pending(name) == 0)
                continue;
            if (name == failingStep)
                bridge_->answerError(name, message);
            else if (name == QStringLiteral("read_device_state"))
                bridge_->answerValue(name,
                                     deviceState(failingStep == "differs" ? QStringLiteral("x") : kText));
            else
                bridge_->answerValue(name, nullptr);
        }
        QCOMPARE(bridge_->callNames(), calls);
        QFETCH(QString, write);
        QFETCH(QString, verification);
        QFETCH(QString, eject);
        const auto* journal = bridge_->last(QStringLiteral("append_journal_entry"));
        QCOMPARE(QString::fromStdString(journal->arg("write")), write);
        QCOMPARE(QString::fromStdString(journal->arg("verification")), verification);
        QCOMPARE(QString::fromStdString(journal->arg("eject")), eject);
        QCOMPARE(QString::fromStdString(journal->arg("message")), message);
        QVERIFY(fleet_->armed()); // until the journal has answered
        QVERIFY(bridge_->answerValue(QStringLiteral("append_journal_entry"), journalAnswer(*bridge_)));
        QVERIFY(!fleet_->armed());
        QCOMPARE(fleet_->run()->phase(), FleetPhase::Failed);
        QCOMPARE(fleet_->run()->done(), 0);
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toString(), message);
        fleet_->onDeviceStatus(none());
        fleet_->onDeviceStatus(one("F:\\"));
        QCOMPARE(bridge_->count(QStringLiteral("write_config_to_device")), 1);
    }

    void stopTakesEffectBetweenDrives() {
        fleet_->arm(kText, 3, std::nullopt, std::nullopt);
        fleet_->onDeviceStatus(one("E:\\"));
        fleet_->stop();
        QVERIFY(fleet_->armed()); // the drive under way goes to its end
        QVERIFY(completeDrive());
        QVERIFY(!fleet_->armed());
        QCOMPARE(fleet_->run()->phase(), FleetPhase::Stopped);
        QCOMPARE(fleet_->run()->done(), 1);

        fleet_->arm(kText, 3, std::nullopt, std::nullopt);
        QCOMPARE(fleet_->run()->done(), 0); // a new run starts from nothing
        fleet_->stop();
        QVERIFY(!fleet_->armed());
        fleet_->onDeviceStatus(one("F:\\"));
        QCOMPARE(bridge_->count(QStringLiteral("write_config_to_device")), 1);
    }

    void aWriteTheJournalCannotRecordEndsTheRun() {
        QSignalSpy failures(fleet_.get(), &FleetController::failure);
        fleet_->arm(kText, 3, std::nullopt, std::nullopt);
        fleet_->onDeviceStatus(one("E:\\"));
        QVERIFY(bridge_->answerValue(QStringLiteral("write_config_to_device"), nullptr));
        QVERIFY(bridge_->answerValue(QStringLiteral("read_device_state"), deviceState(kText)));
        QVERIFY(bridge_->answerValue(QStringLiteral("eject_device_volume"), nullptr));
        QVERIFY(bridge_->answerError(QStringLiteral("append_journal_entry"), QStringLiteral("Disk full")));
        QVERIFY(!fleet_->armed());
        QCOMPARE(fleet_->run()->done(), 1);
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toString(),
                 QStringLiteral("The journal could not record this write: Disk full"));
    }

private:
    // Answers one drive's commands: write, read-back (with what the drive holds), eject, journal.
    bool completeDrive(const QString& onDrive = kText) {
        return bridge_->answerValue(QStringLiteral("write_config_to_device"), nullptr) &&
               bridge_->answerValue(QStringLiteral("read_device_state"), deviceState(onDrive)) &&
               bridge_->answerValue(QStringLiteral("eject_device_volume"), nullptr) &&
               bridge_->answerValue(QStringLiteral("append_journal_entry"), journalAnswer(*bridge_));
    }

    std::unique_ptr<FakeBridge> bridge_;
    std::unique_ptr<FleetController> fleet_;
};

QTEST_GUILESS_MAIN(FleetControllerTest)
#include "fleet_controller_test.moc"
