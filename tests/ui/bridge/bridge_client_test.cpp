/*
 * Tests how the window's calls reach the backend and how the answers come back. The first tests
 * put a lambda in place of the backend behind WorkerBridgeClient and watch threads, order, dropped
 * answers and shutdown. The others use FakeBridge, which records calls and leaves them waiting
 * until the test answers, or feed JSON straight to the decoders. Failures have two levels: a call
 * that fails gives an error text, while a hand-off that was answered but did not work is an
 * ordinary answer whose success() is false. No test shares state with another.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include "tests/ui/fake_bridge.h"
#include "ui/bridge/drive_job.h"
#include "ui/bridge/logger_records.h"
#include "ui/bridge/worker_bridge_client.h"

using kc::ui::Answer;
using kc::ui::CommandAnswer;
using kc::ui::Json;
using kc::ui::WorkerBridgeClient;
using kc::ui::testing::FakeBridge;

class BridgeClientTest : public QObject {
    Q_OBJECT

private slots:
    void workerCalls_runOneAtATimeInOrderOffTheUiThread();
    void workerAnswer_droppedWhenContextIsGone();
    void workerFailure_deliversTheErrorTextUnchanged();
    void workerShutdown_finishesTheRunningCommandAndSkipsTheRest();
    void thinCalls_sendTheirNameAndKeys();
    void decodeDeviceVolumeStatus_readsNullsAsEmpty();
    void decodeProfiles_sayWhatWasExpected();
    void decodeDeviceState_readsEveryShape();
    void decoders_refuseAWrongShapeWithTheirText();
    void handOff_decodesTheOutcomeAndShowsItsTexts();
    void driveJobs_areOneCallEachAndAFailedCallFailsTheirStep();
};

void BridgeClientTest::workerCalls_runOneAtATimeInOrderOffTheUiThread() {
    // The atomics are written by the worker thread and read here. They stand before the client so
    // that they outlive it: locals are destroyed in reverse order, and the client's handler refers
    // to them.
    std::atomic<int> running{0};
    std::atomic<int> overlap{0};
    std::atomic<bool> onUiThread{false};
    QThread* ui = QThread::currentThread();
    WorkerBridgeClient client(
        [&](std::string_view name, const nlohmann::json&) -> kc::backend::CommandResult {
            // fetch_add returns the count before the addition, so 0 means this command is alone; a
            // second one entering before fetch_sub would see 1 and set overlap.
            if (running.fetch_add(1) > 0)
                overlap.store(1);
            if (QThread::currentThread() == ui)
                onUiThread.store(true);
            // The first command takes 60 ms and the later ones 5 ms, so if they ran side by side
            // the short ones would answer first and the order check would fail.
            std::this_thread::sleep_for(std::chrono::milliseconds(name == "slow" ? 60 : 5));
            running.fetch_sub(1);
            return Json(std::string(name));
        });

    QObject context;
    QStringList answers;
    bool handledOnUiThread = true;
    for (const char* name : {"slow", "a", "b", "c"}) {
        client.callCommand(QString::fromLatin1(name), nlohmann::json::object(), &context,
                           [&](const CommandAnswer& answer) {
                               handledOnUiThread = handledOnUiThread && QThread::currentThread() == ui;
                               answers << QString::fromStdString(answer->get<std::string>());
                           });
    }
    // The calls returned at once, before the slow command could have finished.
    QVERIFY(answers.isEmpty());
    // Answers arrive through this thread's event loop, which QTRY_COMPARE keeps running while it
    // waits; a plain QCOMPARE here would still see an empty list.
    QTRY_COMPARE(answers.size(), 4);
    QCOMPARE(answers, (QStringList{"slow", "a", "b", "c"}));
    QCOMPARE(overlap.load(), 0);
    QVERIFY(!onUiThread.load());
    QVERIFY(handledOnUiThread);
}

void BridgeClientTest::workerAnswer_droppedWhenContextIsGone() {
    std::atomic<bool> release{false};
    WorkerBridgeClient client([&](std::string_view, const nlohmann::json&) -> kc::backend::CommandResult {
        // Holds the first command back until the context has been deleted, so its answer cannot
        // have been delivered before that.
        while (!release.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Json(nullptr);
    });
    // The two callbacks add different amounts, so the total tells which ran: 10 is the survivor
    // alone, 1 the deleted context's alone and 11 both.
    int delivered = 0;
    auto* context = new QObject;
    client.callCommand(QStringLiteral("x"), {}, context, [&](const CommandAnswer&) { ++delivered; });
    QObject survivor;
    client.callCommand(QStringLiteral("y"), {}, &survivor, [&](const CommandAnswer&) { delivered += 10; });
    delete context;
    release.store(true);
    QTRY_COMPARE(delivered, 10);
    // An answer for the deleted context could still be on its way when the total reaches 10, so
    // the event loop runs another 20 ms before the second check.
    QTest::qWait(20);
    QCOMPARE(delivered, 10);
}

void BridgeClientTest::workerFailure_deliversTheErrorTextUnchanged() {
    WorkerBridgeClient client([](std::string_view, const nlohmann::json& args) -> kc::backend::CommandResult {
        // The text takes in the path argument and a non-ASCII letter, so the final comparison
        // proves both that revealPath sends the key path and that the error text survives its
        // conversion to QString.
        return std::unexpected(
            kc::backend::CommandError{"Q-4800 is gone \u00e9 " + args.at("path").get<std::string>()});
    });
    QObject context;
    // The outer optional says whether the callback ran at all, the Answer inside whether the call
    // worked; here the first must be filled and the second must hold an error.
    std::optional<Answer<kc::ui::Done>> got;
    client.revealPath(QStringLiteral("E:\\"), &context,
                      [&](const Answer<kc::ui::Done>& answer) { got = answer; });
    QTRY_VERIFY(got.has_value());
    QVERIFY(!got->has_value());
    QCOMPARE(got->error(), QStringLiteral("Q-4800 is gone \u00e9 E:\\"));
}

void BridgeClientTest::workerShutdown_finishesTheRunningCommandAndSkipsTheRest() {
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    std::atomic<int> finished{0};
    std::atomic<int> ranAfter{0};
    // Declared outside the block because it is joined after the client is gone; it has to run
    // while this thread is blocked in the client's destructor.
    std::thread releaser;
    {
        WorkerBridgeClient client(
            [&](std::string_view name, const nlohmann::json&) -> kc::backend::CommandResult {
                if (name == "write") {
                    started.store(true);
                    while (!release.load())
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    finished.fetch_add(1);
                } else {
                    ranAfter.fetch_add(1);
                }
                return Json(nullptr);
            });
        QObject context;
        client.callCommand(QStringLiteral("write"), {}, &context, [](const CommandAnswer&) {});
        client.callCommand(QStringLiteral("poll"), {}, &context, [](const CommandAnswer&) {});
        // Leaving the block before write has begun could let shutdown skip it as well, and
        // finished would stay 0.
        QTRY_VERIFY(started.load());
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release.store(true);
        });
    } // the client's destructor waits here for the write
    releaser.join();
    QCOMPARE(finished.load(), 1);
    // poll sat in the queue behind write; a count of 1 would mean that the destructor works the
    // queue off instead of dropping it.
    QCOMPARE(ranAfter.load(), 0);
}

// The answers are ignored: the fake records each call as it is made, and the expected list is
// compared with those records in the same order.
void BridgeClientTest::thinCalls_sendTheirNameAndKeys() {
    FakeBridge bridge;
    QObject ctx;
    const QString id = QStringLiteral("q4800");
    bridge.findDeviceVolume(id, &ctx, [](const auto&) {});
    bridge.revealPath(QStringLiteral("E:\\"), &ctx, [](const auto&) {});
    bridge.saveProfile(id, QStringLiteral("N"), QStringLiteral("T"), std::nullopt, &ctx, [](const auto&) {});
    bridge.saveProfile(id, QStringLiteral("N"), QStringLiteral("T"), QStringLiteral("p1"), &ctx,
                       [](const auto&) {});
    bridge.loadProfile(id, QStringLiteral("p1"), &ctx, [](const auto&) {});
    bridge.deleteProfile(id, QStringLiteral("p1"), &ctx, [](const auto&) {});
    bridge.importProfile(id, QStringLiteral("N"), QStringLiteral("T"), &ctx, [](const auto&) {});
    bridge.ejectDeviceVolume(id, &ctx, [](const auto&) {});
    bridge.readDeviceState(id, &ctx, [](const auto&) {});
    bridge.readJournal(12, &ctx, [](const auto&) {});
    // No profile id is given, so profileId is sent as null rather than left out; the name Club is
    // sent all the same.
    const kc::ui::DriveJob job{
        id, QStringLiteral("E:\\"), QStringLiteral("T"), true, std::nullopt, QStringLiteral("Club"), {}, {}};
    bridge.handOffToDevice(job, &ctx, [](const auto&) {});
    // Stands for an earlier write: its Passed is sent as "passed", and its drive gives the
    // volumeId 1A2B-3C4D. No journal entry is set, and journalTime is expected as null.
    kc::ui::HandOffOutcome written;
    written.verification = kc::model::Verification::Passed;
    written.drive = kc::model::DriveIdentity{"E:\\", "1A2B-3C4D", std::nullopt};
    bridge.ejectAfterHandOff(job, written, &ctx, [](const auto&) {});

    // JSON objects compare by key and value whatever the order of the keys, so a missing key, an
    // extra key or a number in place of a string makes the comparison fail.
    const std::vector<std::pair<const char*, nlohmann::json>> expected = {
        {"find_device_volume", {{"deviceId", "q4800"}}},
        {"reveal_path", {{"path", "E:\\"}}},
        {"save_profile",
         {{"deviceId", "q4800"}, {"displayName", "N"}, {"text", "T"}, {"profileId", nullptr}}},
        {"save_profile", {{"deviceId", "q4800"}, {"displayName", "N"}, {"text", "T"}, {"profileId", "p1"}}},
        {"load_profile", {{"deviceId", "q4800"}, {"profileId", "p1"}}},
        {"delete_profile", {{"deviceId", "q4800"}, {"profileId", "p1"}}},
        {"import_profile", {{"deviceId", "q4800"}, {"displayName", "N"}, {"text", "T"}}},
        {"eject_device_volume", {{"deviceId", "q4800"}}},
        {"read_device_state", {{"deviceId", "q4800"}}},
        {"read_journal", {{"limit", "12"}}},
        {"hand_off_to_device",
         {{"deviceId", "q4800"},
          {"program", "kalvorne-config"},
          {"path", "E:\\"},
          {"profileId", nullptr},
          {"profileName", "Club"},
          {"text", "T"},
          {"eject", true},
          {"alreadyWritten", Json::array()}}},
        {"eject_after_hand_off",
         {{"deviceId", "q4800"},
          {"program", "kalvorne-config"},
          {"path", "E:\\"},
          {"profileId", nullptr},
          {"profileName", "Club"},
          {"text", "T"},
          {"verification", "passed"},
          {"volumeId", "1A2B-3C4D"},
          {"device", nullptr},
          {"journalTime", nullptr}}},
    };
    QCOMPARE(bridge.calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(bridge.calls()[i].name, QString::fromLatin1(expected[i].first));
        QVERIFY2(bridge.calls()[i].args == expected[i].second, bridge.calls()[i].args.dump().c_str());
    }
}

void BridgeClientTest::decodeDeviceVolumeStatus_readsNullsAsEmpty() {
    const auto none = kc::ui::decodeDeviceVolumeStatus(kc::ui::testing::volumeNone());
    QVERIFY(none.has_value());
    QCOMPARE(*none, kc::ui::DeviceVolumeStatus{});
    const auto one = kc::ui::decodeDeviceVolumeStatus(kc::ui::testing::volumeOne("E:\\"));
    QVERIFY(one && one->ready());
    QCOMPARE(one->path, std::optional<std::string>("E:\\"));
    const auto many = kc::ui::decodeDeviceVolumeStatus(kc::ui::testing::volumeMany(3));
    // Three matches are a valid answer but not a usable one: ambiguous is true, ready() is false
    // and the count is kept.
    QVERIFY(many && many->ambiguous && !many->ready());
    QCOMPARE(many->matchCount, 3u);
    QVERIFY(!kc::ui::decodeDeviceVolumeStatus(Json{{"present", "yes"}}).has_value());
    QVERIFY(!kc::ui::decodeDeviceVolumeStatus(Json(nullptr)).has_value());
}

// The backend's decoders read the records (tests/backend/record_answers_test.cpp); a value of the wrong
// shape reaches the window as a text that says what was expected, never as a half-read record.
void BridgeClientTest::decodeProfiles_sayWhatWasExpected() {
    const auto list = kc::ui::decodeProfileList(
        kc::ui::testing::profileListAnswer({kc::ui::testing::storedProfile("config-a-1", "Trip \u00e9")}));
    QVERIFY(list && list->size() == 1);
    QCOMPARE(list->front().displayName, std::string("Trip \u00e9"));
    QCOMPARE(kc::ui::decodeProfileList(Json::array({Json{{"id", 1}}})).error(),
             QStringLiteral("unexpected answer: profile list expected"));
    QCOMPARE(kc::ui::decodeProfileSummary(Json::array()).error(),
             QStringLiteral("unexpected answer: profile expected"));
    QCOMPARE(kc::ui::decodeLoggerIdentity(Json{{"path", "E:\\"}, {"volumeId", 7}}).error(),
             QStringLiteral("unexpected answer: logger identity expected"));
}

// Builds a main with a QCoreApplication and no windows, which still gives the event loop that
// queued answers need. It needs only the class declared above, so test functions may be defined
// after it.
QTEST_GUILESS_MAIN(BridgeClientTest)
void BridgeClientTest::decodeDeviceState_readsEveryShape() {
    using kc::ui::DeviceState;
    const Json absent{{"present", false},      {"path", nullptr},     {"configPending", false},
                      {"configText", nullptr}, {"infoText", nullptr}, {"infoModifiedAt", nullptr}};
    QCOMPARE(kc::ui::decodeDeviceState(absent).value(), DeviceState{});
    // A drive that is present with no configuration pending counts as taken(). The time travels as
    // decimal text and is decoded to a 64-bit integer: "1734312345" gives 1734312345.
    const Json taken{{"present", true},       {"path", "E:\\"},       {"configPending", false},
                     {"configText", nullptr}, {"infoText", "FW 2\n"}, {"infoModifiedAt", "1734312345"}};
    const auto state = kc::ui::decodeDeviceState(taken);
    QVERIFY(state && state->taken());
    QCOMPARE(state->infoText, std::optional<std::string>("FW 2\n"));
    QCOMPARE(state->infoModifiedAt, std::optional<std::int64_t>(1734312345));
    // Starts from the taken state and makes a configuration wait on the drive, which is enough to
    // turn taken() false.
    Json pending = taken;
    pending["configPending"] = true;
    pending["configText"] = "A=1\n";
    QVERIFY(!kc::ui::decodeDeviceState(pending)->taken());

    // Each pair spoils one key of an otherwise valid answer, so a refusal can come only from that
    // key. The time must be a string of digits: a JSON number, a minus sign, a trailing letter and
    // an empty string are refused.
    for (const auto& [key, bad] : std::vector<std::pair<const char*, Json>>{{"present", "yes"},
                                                                            {"configPending", nullptr},
                                                                            {"infoText", 3},
                                                                            {"infoModifiedAt", 1734312345},
                                                                            {"infoModifiedAt", "-5"},
                                                                            {"infoModifiedAt", "12a"},
                                                                            {"infoModifiedAt", ""}}) {
        Json wrong = taken;
        wrong[key] = bad;
        QVERIFY2(!kc::ui::decodeDeviceState(wrong).has_value(), wrong.dump().c_str());
    }
}

#include "bridge_client_test.moc"

// The backend's decoders decide the shape; the window's calls add a text that says what was expected.
void BridgeClientTest::decoders_refuseAWrongShapeWithTheirText() {
    kc::ui::JournalEntry entry;
    entry.time = "2026-05-17T09:30:00Z";
    entry.path = "/media/a";
    // Encodes a valid entry and then spoils one field, so everything but write is right.
    Json badEntry = kc::backend::toAnswer(entry);
    badEntry["write"] = "maybe";
    // The lambdas call error() without looking for a value first, so the list below must hold only
    // values that all three decoders refuse.
    const std::vector<std::pair<std::function<QString(const Json&)>, QString>> decoders = {
        {[](const Json& v) { return kc::ui::decodeJournalPage(v).error(); },
         QStringLiteral("unexpected answer: journal expected")},
        {[](const Json& v) { return kc::ui::decodeHandOffOutcome(v).error(); },
         QStringLiteral("unexpected answer: hand-off outcome expected")},
        {[](const Json& v) { return kc::ui::decodeLoggerList(v).error(); },
         QStringLiteral("unexpected answer: logger list expected")},
    };
    for (const auto& [decode, text] : decoders) {
        // The last value is a well-formed page around the spoiled entry: one bad entry fails the
        // whole page and is not counted as an unreadable line.
        for (const Json& wrong : {Json(nullptr), Json::array(), Json{{"entries", 5}}, badEntry,
                                  Json{{"entries", Json::array({badEntry})}, {"unreadableLines", 0}}})
            QCOMPARE(decode(wrong), text);
    }
    QCOMPARE(kc::ui::decodeJournalPage(kc::ui::testing::journalAnswer({entry}, 2)),
             Answer<kc::ui::JournalPage>(kc::ui::JournalPage{{entry}, 2}));
}

void BridgeClientTest::handOff_decodesTheOutcomeAndShowsItsTexts() {
    FakeBridge bridge;
    QObject ctx;
    const kc::ui::DriveJob job{QStringLiteral("q4800"),
                               QStringLiteral("E:\\"),
                               QStringLiteral("T"),
                               false,
                               std::nullopt,
                               std::nullopt,
                               {},
                               {}};
    std::vector<Answer<kc::ui::HandOffOutcome>> answers;
    const auto keep = [&answers](const Answer<kc::ui::HandOffOutcome>& answer) {
        answers.push_back(answer);
    };
    // Three equal calls are left waiting, then answered one by one below; answers fills in the
    // order of answering, so index 0 is the success, 1 the failed write and 2 the failed call.
    for (int i = 0; i < 3; ++i)
        bridge.handOffToDevice(job, &ctx, keep);

    const Json entry = kc::ui::testing::handOffEntry(*bridge.last(QStringLiteral("hand_off_to_device")), "ok",
                                                     "passed", "not requested");
    QVERIFY(
        bridge.answerValue(QStringLiteral("hand_off_to_device"),
                           kc::ui::testing::handOffAnswer("ok", "passed", "not requested", nullptr, entry)));
    QVERIFY(bridge.answerValue(QStringLiteral("hand_off_to_device"),
                               kc::ui::testing::handOffAnswer("failed", "not checked", "not requested",
                                                              "Access is denied. (os error 5)", nullptr,
                                                              "Disk full")));
    QVERIFY(bridge.answerError(QStringLiteral("hand_off_to_device"), QStringLiteral("boom")));
    QCOMPARE(answers.size(), 3u);

    QVERIFY(answers[0].has_value());
    QVERIFY(answers[0]->success());
    QVERIFY(answers[0]->entry && answers[0]->entry->sha256 == "ab");
    QVERIFY(!answers[0]->message && !answers[0]->journalError);

    // The answer decoded well though the write failed, so has_value() is true and success() false;
    // a caller has to check both.
    QVERIFY(answers[1].has_value() && !answers[1]->success());
    QCOMPARE(kc::ui::shownMessage(*answers[1]),
             std::optional<QString>(QStringLiteral("Access is denied. (os error 5)")));
    QVERIFY(!answers[1]->entry);
    // The journal's own text comes with the window's words before it.
    QCOMPARE(kc::ui::journalErrorText(*answers[1]),
             std::optional<QString>(QStringLiteral("The journal could not record this write: Disk full")));

    QCOMPARE(answers[2].error(), QStringLiteral("boom"));
}

void BridgeClientTest::driveJobs_areOneCallEachAndAFailedCallFailsTheirStep() {
    FakeBridge bridge;
    QObject ctx;
    const kc::ui::DriveJob job{QStringLiteral("q4800"),
                               QStringLiteral("E:\\"),
                               QStringLiteral("T"),
                               false,
                               std::nullopt,
                               std::nullopt,
                               {},
                               {}};
    std::vector<kc::ui::HandOffOutcome> outcomes;
    // Takes a plain outcome and no Answer: the job functions turn a failed call into an outcome,
    // so the caller has one kind of result to handle.
    const auto keep = [&outcomes](const kc::ui::HandOffOutcome& outcome) {
        outcomes.push_back(outcome);
    };
    kc::ui::runDriveJob(bridge, &ctx, job, keep);
    QVERIFY(bridge.answerError(QStringLiteral("hand_off_to_device"), QStringLiteral("boom")));
    QCOMPARE(outcomes.size(), 1u);
    QCOMPARE(outcomes[0].write, kc::model::WriteResult::Failed);
    QCOMPARE(outcomes[0].message, std::optional<std::string>("boom"));
    QVERIFY(!outcomes[0].success());

    // The later eject carries the write's verification and keeps it when the call itself fails.
    kc::ui::HandOffOutcome written;
    // An entry is set so that the last check of this test can show it is dropped; without it that
    // check would pass on its own.
    written.entry = kc::ui::JournalEntry{};
    kc::ui::runDriveEject(bridge, &ctx, job, written, keep);
    QCOMPARE(bridge.last(QStringLiteral("eject_after_hand_off"))->arg("verification"),
             std::string("not checked"));
    QVERIFY(bridge.answerValue(QStringLiteral("eject_after_hand_off"),
                               kc::ui::testing::handOffAnswer("ok", "not checked", "ejected")));
    kc::ui::runDriveEject(bridge, &ctx, job, written, keep);
    QVERIFY(bridge.answerError(QStringLiteral("eject_after_hand_off"), QStringLiteral("boom")));
    QCOMPARE(bridge.callNames(),
             QStringList({"hand_off_to_device", "eject_after_hand_off", "eject_after_hand_off"}));
    QCOMPARE(outcomes.size(), 3u);
    QCOMPARE(outcomes[1].eject, kc::model::EjectResult::Ejected);
    QVERIFY(outcomes[1].success());
    // A failed eject call does not undo the write: write is still Ok and only eject is Failed. In
    // the first job the same text "boom" gave write Failed.
    QCOMPARE(outcomes[2].write, kc::model::WriteResult::Ok);
    QCOMPARE(outcomes[2].verification, kc::model::Verification::NotChecked);
    QCOMPARE(outcomes[2].eject, kc::model::EjectResult::Failed);
    QCOMPARE(outcomes[2].message, std::optional<std::string>("boom"));
    QVERIFY(!outcomes[2].entry); // the earlier write's line is not this eject's
}
