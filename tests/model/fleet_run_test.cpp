/*
 * Steps FleetRun through its phases by hand, with made-up sightings and results in place of real
 * drives. A sighting that onSighting accepts puts the run in Writing, and onDriveDone, onDriveBusy
 * or onDriveEnd then reports how that drive went and moves the run on to waiting, or to an end
 * state. Each accepted drive must be reported before the next can be taken. The last tests cover
 * the helpers around the run: the comparison of the text read back, and the words that stand for
 * results.
 */
#include <gtest/gtest.h>

#include "model/fleet_run.h"

namespace kc::model {
namespace {

DriveSighting none() {
    return {};
}
DriveSighting one(std::string path) {
    return {1, std::move(path)};
}
// Two drives seen, with the path left empty. The tests pass this only where the sighting must be
// refused.
DriveSighting several() {
    return {2, {}};
}

TEST(FleetRun, writesEachSingleDriveOnceAndFinishesAtTheCount) {
    FleetRun run(3);
    EXPECT_TRUE(run.active());
    EXPECT_FALSE(run.onSighting(none()));
    EXPECT_FALSE(run.onSighting(several())) << "two drives at once are never written";
    ASSERT_TRUE(run.onSighting(one("/media/a")));
    EXPECT_EQ(run.phase(), FleetPhase::Writing);
    EXPECT_EQ(run.drivePath(), "/media/a");
    EXPECT_FALSE(run.onSighting(one("/media/a"))) << "no second write while one is under way";
    run.onDriveDone(true);
    EXPECT_EQ(run.done(), 1);
    EXPECT_EQ(run.phase(), FleetPhase::WaitingForRemoval);

    // The same drive still there, or with a newcomer beside it, is not taken again.
    EXPECT_FALSE(run.onSighting(one("/media/a")));
    EXPECT_FALSE(run.onSighting(several()));
    // This poll is refused like the two before it, yet it changes the phase: seeing no drive ends
    // the wait for removal, and without it the next sighting at /media/a would be refused again.
    EXPECT_FALSE(run.onSighting(none()));
    EXPECT_EQ(run.phase(), FleetPhase::WaitingForDrive);
    // After a poll without a drive, the same mount point holds the next device.
    ASSERT_TRUE(run.onSighting(one("/media/a")));
    run.onDriveDone(true);

    // A single drive at another root is the next device at once.
    ASSERT_TRUE(run.onSighting(one("/media/b")));
    run.onDriveDone(true);
    EXPECT_EQ(run.done(), 3);
    EXPECT_EQ(run.phase(), FleetPhase::Finished);
    EXPECT_FALSE(run.active());
    EXPECT_FALSE(run.onSighting(one("/media/c")));
}

TEST(FleetRun, aFailureEndsTheRun) {
    // Five drives are asked for, so the run ends here because of the failure and not because the
    // count is reached. The failed drive is not counted.
    FleetRun run(5);
    ASSERT_TRUE(run.onSighting(one("E:\\")));
    run.onDriveDone(false);
    EXPECT_EQ(run.phase(), FleetPhase::Failed);
    EXPECT_EQ(run.done(), 0);
    EXPECT_FALSE(run.onSighting(none()));
    EXPECT_FALSE(run.onSighting(one("F:\\")));

    // fail() may also come after a drive is done, while the run waits for removal. The phase turns
    // to Failed, but the count of 1 stays.
    FleetRun unrecorded(3);
    ASSERT_TRUE(unrecorded.onSighting(one("E:\\")));
    unrecorded.onDriveDone(true);
    unrecorded.fail();
    EXPECT_EQ(unrecorded.phase(), FleetPhase::Failed);
    EXPECT_EQ(unrecorded.done(), 1) << "the drive was written all the same";
    FleetRun finished(1);
    ASSERT_TRUE(finished.onSighting(one("E:\\")));
    finished.onDriveDone(true);
    finished.fail();
    EXPECT_EQ(finished.phase(), FleetPhase::Finished) << "a run that is over stays as it ended";
}

TEST(FleetRun, aDriveAnotherProgramWritesIsPassedOver) {
    FleetRun run(2);
    ASSERT_TRUE(run.onSighting(one("/media/a")));
    run.onDriveBusy();
    EXPECT_EQ(run.phase(), FleetPhase::WaitingForRemoval) << "no failure, and that drive is not taken again";
    EXPECT_EQ(run.done(), 0);
    EXPECT_FALSE(run.onSighting(one("/media/a")));
    ASSERT_TRUE(run.onSighting(one("/media/b")));
    // A stop during a write is held until the drive's result comes in. A busy result settles it
    // too: the run goes to Stopped, where the same result without a stop led to WaitingForRemoval
    // above.
    run.stop();
    run.onDriveBusy();
    EXPECT_EQ(run.phase(), FleetPhase::Stopped);
}

// The run counts loggers: one written earlier and plugged in again is left alone, and one written and
// read back whose eject failed is written all the same.
TEST(FleetRun, countsLoggersNotDrivesAndAFailedEjectStillCounts) {
    // Both identities have the same root and the same last field and differ only in the middle
    // one, so the lists expected from written() cannot be matched by mount point alone.
    const DriveIdentity a{"/media/q", "1A2B-3C4D", "8:17"};
    const DriveIdentity b{"/media/q", "5E6F-7081", "8:17"};
    FleetRun run(3);
    ASSERT_TRUE(run.onSighting(one("/media/q")));
    run.onDriveEnd(driveEnd(WriteResult::Ok, Verification::Passed, EjectResult::Ejected), a);
    EXPECT_EQ(run.written(), std::vector<DriveIdentity>{a});
    EXPECT_FALSE(run.onSighting(none()));

    // A again, at the same root: refused by the hand-off, not counted, and the run waits for it to go.
    ASSERT_TRUE(run.onSighting(one("/media/q")));
    // The accepted sighting put the run in Writing again, so the refusal must be reported as well.
    // It ends the write without raising the count: done() stays 1 of 3.
    run.onDriveEnd(driveEnd(WriteResult::AlreadyWritten, Verification::NotChecked, EjectResult::NotRequested),
                   a);
    EXPECT_EQ(run.done(), 1);
    EXPECT_EQ(run.phase(), FleetPhase::WaitingForRemoval);
    EXPECT_FALSE(run.onSighting(one("/media/q")));
    EXPECT_FALSE(run.onSighting(none()));

    ASSERT_TRUE(run.onSighting(one("/media/q")));
    run.onDriveEnd(driveEnd(WriteResult::Ok, Verification::Passed, EjectResult::Failed), b);
    EXPECT_EQ(run.done(), 2) << "written and read back: the eject's failure does not undo that";
    EXPECT_EQ(run.ejectFailures(), 1);
    EXPECT_EQ(run.phase(), FleetPhase::WaitingForRemoval) << "goes on once it is removed by hand";
    // The extra parentheses are needed: the preprocessor would otherwise take the comma between a
    // and b as one between macro arguments.
    EXPECT_EQ(run.written(), (std::vector<DriveIdentity>{a, b}));

    // driveEnd folds the three results into one. A failed verification outweighs a successful
    // write, while a verification that was not made does not keep the drive from counting as
    // written.
    EXPECT_EQ(driveEnd(WriteResult::Ok, Verification::Failed, EjectResult::NotRequested), DriveEnd::Failed);
    EXPECT_EQ(driveEnd(WriteResult::Failed, Verification::NotChecked, EjectResult::NotRequested),
              DriveEnd::Failed);
    EXPECT_EQ(driveEnd(WriteResult::Busy, Verification::NotChecked, EjectResult::NotRequested),
              DriveEnd::Busy);
    EXPECT_EQ(driveEnd(WriteResult::Ok, Verification::NotChecked, EjectResult::NotRequested),
              DriveEnd::Written);
}

TEST(FleetRun, stopWaitsForTheDriveUnderWay) {
    FleetRun waiting(2);
    waiting.stop();
    EXPECT_EQ(waiting.phase(), FleetPhase::Stopped);
    EXPECT_FALSE(waiting.onSighting(one("/x")));

    FleetRun writing(2);
    ASSERT_TRUE(writing.onSighting(one("/x")));
    writing.stop();
    EXPECT_EQ(writing.phase(), FleetPhase::Writing) << "never stopped in the middle of a drive";
    EXPECT_TRUE(writing.stopRequested());
    writing.onDriveDone(true);
    EXPECT_EQ(writing.phase(), FleetPhase::Stopped);
    EXPECT_EQ(writing.done(), 1);

    // With a count of 1, the drive under way is also the last. Both the stop and the reached count
    // apply when it is done, and the count wins.
    FleetRun last(1);
    ASSERT_TRUE(last.onSighting(one("/x")));
    last.stop();
    last.onDriveDone(true);
    EXPECT_EQ(last.phase(), FleetPhase::Finished) << "the count was reached all the same";

    // While the run waits for removal nothing is being written, so the stop takes effect at once,
    // with one of three drives done.
    FleetRun removal(3);
    ASSERT_TRUE(removal.onSighting(one("/x")));
    removal.onDriveDone(true);
    removal.stop();
    EXPECT_EQ(removal.phase(), FleetPhase::Stopped);
}

TEST(FleetRun, countBelowOneMeansOneDrive) {
    // Counts below one are raised to one, so 0 and -4 both give a run of a single drive.
    EXPECT_EQ(FleetRun(0).count(), 1);
    EXPECT_EQ(FleetRun(-4).count(), 1);
}

TEST(FleetRun, verificationComparesTheWholeText) {
    EXPECT_EQ(verificationResult("A=1\n", std::string("A=1\n")), Verification::Passed);
    EXPECT_EQ(verificationResult("A=1\n", std::string("A=1")), Verification::Failed);
    EXPECT_EQ(verificationResult("A=1\n", std::string("A=1\r\n")), Verification::Failed);
    // A missing text fails even when the expected text is empty, whereas an empty text that was
    // read passes. The optional keeps these two cases apart.
    EXPECT_EQ(verificationResult("", std::nullopt), Verification::Failed);
    EXPECT_EQ(verificationResult("", std::string()), Verification::Passed);
}

// The words are those of the journal's lines and the bridge's answers: each value has its own, and back.
TEST(DriveResults, eachResultHasItsWordAndBack) {
    // The lambda is generic because "failed" belongs to three enums: the type of the result passed
    // in selects which enum the word is turned back into.
    const auto check = [](auto result, std::string_view word) {
        EXPECT_EQ(wordOf(result), word);
        EXPECT_EQ(resultOfWord<decltype(result)>(word), result) << word;
    };
    check(WriteResult::Ok, "ok");
    check(WriteResult::Failed, "failed");
    check(WriteResult::Busy, "busy");
    check(WriteResult::AlreadyWritten, "already written");
    check(WriteResult::NotListed, "not in roster");
    check(Verification::Passed, "passed");
    check(Verification::Failed, "failed");
    check(Verification::NotChecked, "not checked");
    check(EjectResult::Ejected, "ejected");
    check(EjectResult::Failed, "failed");
    check(EjectResult::NotRequested, "not requested");
    check(EjectResult::Refused, "refused");
    // Words must match exactly: "OK" and "ok " show that neither case nor a trailing space is
    // forgiven.
    for (const std::string_view unknown : {"", "OK", "ok ", "yes"}) {
        EXPECT_EQ(resultOfWord<WriteResult>(unknown), std::nullopt) << unknown;
        EXPECT_EQ(resultOfWord<Verification>(unknown), std::nullopt) << unknown;
        EXPECT_EQ(resultOfWord<EjectResult>(unknown), std::nullopt) << unknown;
    }
}

} // namespace
} // namespace kc::model
