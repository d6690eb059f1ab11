/*
 * Runs hand_off_to_device and eject_after_hand_off against a fake drive host and checks their
 * answers, their effect on the drive and what the journal then holds. A test scripts the drive
 * listings in the order the steps look at them, makes the call, then compares the outcome with the
 * files and eject requests the fake recorded. The journal lives in a temporary folder that APPDATA
 * points to and is read back through read_journal. WrittenDrive links the two calls: the drive
 * identity and entry time from the first let the second recognise the drive and find its entry.
 */
#include <functional>

#include <gtest/gtest.h>

#include "backend/hand_off.h"
#include "backend/hand_off_texts.h"
#include "backend/write_journal.h"
#include "tests/backend/fake_host.h"
#include "tests/device/fake_volume_host.h"
#include "tests/support/temp_folder.h"

namespace kc::backend {
namespace {

using device::test_support::FakeVolumeHost;
using device::test_support::FileStep;
using device::test_support::volume;
using testing::FakeHost;
using tests::TempFolder;

// Mount path of the drive in drive() plus the file name; the key under which the fake host keeps
// the written bytes, so it must change together with that mount path.
constexpr const char* kTarget = "/media/q/CONFIG.TXT";
// A text the model accepts. Tests of a refusal have to replace it or add a faulty roster row.
constexpr std::string_view kText = "[RECORD]\nFormat=CSV\n";
// Written out in full, so that a change in the wording shows up as a failing test.
const std::string kEjectStuck = "Eject was requested for Q-4800, but the volume is still present. Use Safely "
                                "Remove Hardware in the system tray, then unplug the device.";

// Two volumes, of which only the second carries the device's label. The root volume is also in
// noDrive(), so a missing logger is a listing without it and not an empty listing.
std::vector<device::MountedVolume> drive() {
    return {volume("/", "root"), volume("/media/q", "Q-4800")};
}
std::vector<device::MountedVolume> noDrive() {
    return {volume("/", "root")};
}

// GoogleTest builds a new fixture for each test, so a test starts with an empty journal. Cases
// looped inside one test share the fixture, and their journal entries add up.
class HandOffTest : public ::testing::Test {
protected:
    HandOffTest() {
        host.environment["APPDATA"] = folder.path().string();
        // The eject command with the mount path as its argument. It is part of the fake's state,
        // so a test that assigns a fresh FakeVolumeHost has to set it again.
        volumes.scriptedEjectCalls =
            std::vector<device::ProgramCall>{device::ProgramCall{"eject", {"/media/q"}}};
    }

    // Returns a new value on each call, without roster rows, so a test can change the text, roster
    // or path of its copy and leave the others alone.
    static HandOff request(bool eject) {
        return HandOff{"kalvorne-cli", "q4800", "/media/q", "config-club-1", "Club", std::string(kText),
                       eject,          {},      {}};
    }

    std::vector<JournalEntry> journal() {
        const auto page = read_journal(std::nullopt, host.services());
        // ASSERT_TRUE needs a function that returns void, which this one is not. A failed read is
        // therefore noted with EXPECT_TRUE and answered with an empty list, so that the test goes
        // on without dereferencing a missing page.
        EXPECT_TRUE(page);
        return page ? page->entries : std::vector<JournalEntry>{};
    }

    // The journal's line must say what the outcome says, with the request's own fields.
    void expectJournalled(const HandOffOutcome& outcome) {
        // The ASSERT_ checks leave this helper only; the calling test carries on, for instance
        // with its next case. They guard the dereferences below.
        ASSERT_TRUE(outcome.entry);
        EXPECT_FALSE(outcome.journalError);
        const auto entries = journal();
        ASSERT_FALSE(entries.empty());
        // The newest entry is the last one. Call this straight after the hand-off it checks,
        // because in a loop the entries of earlier cases are still in front.
        EXPECT_EQ(entries.back(), *outcome.entry);
        EXPECT_EQ(outcome.entry->program, "kalvorne-cli");
        EXPECT_EQ(outcome.entry->path, "/media/q");
        EXPECT_EQ(outcome.entry->profileId, "config-club-1");
        EXPECT_EQ(outcome.entry->profileName, "Club");
        EXPECT_EQ(outcome.entry->write, outcome.write);
        EXPECT_EQ(outcome.entry->verification, outcome.verification);
        EXPECT_EQ(outcome.entry->eject, outcome.eject);
        EXPECT_EQ(outcome.entry->message, outcome.message);
    }

    TempFolder folder;
    FakeHost host;
    FakeVolumeHost volumes;
};

TEST_F(HandOffTest, eachStepRunsOnlyAfterTheOneBeforeWentWellAndEveryEndIsJournalled) {
    struct Case {
        const char* name;
        bool eject;
        // Applied to a fresh fake, so it needs to state only what differs from a drive that works.
        std::function<void(FakeVolumeHost&)> arrange;
        // The expected results as the words that model::wordOf gives. The trailing underscore
        // keeps the expected eject result apart from the request's flag `eject`.
        std::string write, verification, eject_;
        // No value means that the hand-off is expected to succeed.
        std::optional<std::string> message;
        std::size_t ejectRequests;
    };
    // Listings in the order of the steps: the write's lookup, its last look at the drive once written, the
    // read-back, the eject's checks.
    const Case cases[] = {
        {"written and verified", false, [](FakeVolumeHost& v) { v.listings = {drive()}; }, "ok", "passed",
         "not requested", std::nullopt, 0},
        {"written, verified and ejected", true,
         [](FakeVolumeHost& v) {
             // One listing for each look: the first three find the drive, the fourth no longer
             // does, which is what turns the eject request into "ejected". Cases with a single
             // drive() expect the drive at every look, hence the stuck eject in the last row.
             v.listings = {drive(), drive(), drive(), noDrive()};
         },
         "ok", "passed", "ejected", std::nullopt, 1},
        {"write fails", true,
         [](FakeVolumeHost& v) {
             v.listings = {drive()};
             v.failAt[FileStep::Create] = 1;
         },
         "failed", "not checked", "not requested", "step 0 failed", 0},
        {"read back differs", true,
         [](FakeVolumeHost& v) {
             v.listings = {drive()};
             // The write itself still goes through, and the bytes are checked below; only the
             // read-back meets a target that is not a regular file. A failed verification must
             // then hold back the eject although one was asked for.
             v.notRegular.insert(kTarget);
         },
         "ok", "failed", "not requested", std::string(hand_off_text::kReadBackDiffers), 0},
        {"drive gone before the read-back", true,
         [](FakeVolumeHost& v) {
             v.listings = {drive(), drive(), noDrive()};
         },
         "ok", "failed", "not requested", std::string(hand_off_text::kReadBackGone), 0},
        {"eject fails", true, [](FakeVolumeHost& v) { v.listings = {drive()}; }, "ok", "passed", "failed",
         kEjectStuck, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the files, failures and eject requests of the previous case. Without this the
        // count of eject requests would add up over the loop.
        volumes = FakeVolumeHost{};
        volumes.scriptedEjectCalls =
            std::vector<device::ProgramCall>{device::ProgramCall{"eject", {"/media/q"}}};
        c.arrange(volumes);
        // A failed write or eject is still an outcome, with its own message and journal entry, so
        // value() holds in all these cases. The error side is for a request refused outright, as
        // with an invalid text.
        const HandOffOutcome outcome = hand_off_to_device(volumes, request(c.eject), host.services()).value();
        EXPECT_EQ(model::wordOf(outcome.write), c.write);
        EXPECT_EQ(model::wordOf(outcome.verification), c.verification);
        EXPECT_EQ(model::wordOf(outcome.eject), c.eject_);
        EXPECT_EQ(outcome.message, c.message);
        // Success and message exclude each other: a message is there exactly when a step went
        // wrong.
        EXPECT_EQ(outcome.success(), !c.message.has_value());
        EXPECT_EQ(volumes.ran.size(), c.ejectRequests);
        expectJournalled(outcome);
        if (c.write == "ok") {
            EXPECT_EQ(volumes.files[kTarget], kText);
        }
    }
}

// Drives that another program is writing at the moment; or, with `uncoded`, whose lock fails with the
// same English words but not as that refusal.
class TakenVolumes : public FakeVolumeHost {
public:
    bool uncoded = false;

    std::expected<std::unique_ptr<device::DriveLock>, CommandError>
    lockDrive(device::PinnedDrive&, const CommandError& busy) override {
        // The caller passes in the refusal it wants back. Returned unchanged it gives the result
        // "busy"; rebuilt from its message alone it gives Failed, so the caller cannot be going by
        // the wording.
        return std::unexpected(uncoded ? CommandError{busy.message} : busy);
    }
};

TEST_F(HandOffTest, aDriveAnotherProgramWritesIsLeftAloneAndNotJournalled) {
    TakenVolumes taken;
    taken.listings = {drive()};
    const HandOffOutcome outcome = hand_off_to_device(taken, request(true), host.services()).value();
    EXPECT_EQ(model::wordOf(outcome.write), "busy");
    EXPECT_EQ(outcome.message, "Q-4800 is being written by another program");
    EXPECT_FALSE(outcome.success());
    EXPECT_TRUE(taken.files.empty()) << "nothing written";
    EXPECT_TRUE(taken.ran.empty()) << "nothing ejected";
    EXPECT_FALSE(outcome.entry);
    EXPECT_FALSE(outcome.journalError);
    // Calls read_journal directly because this local name hides the fixture's journal(). A journal
    // that nobody has written yet reads as an empty page, not as an error.
    const auto journal = read_journal(std::nullopt, host.services());
    ASSERT_TRUE(journal);
    EXPECT_TRUE(journal->entries.empty());
}

TEST_F(HandOffTest, aFailureThatOnlyReadsLikeTheBusyRefusalIsAFailedWrite) {
    TakenVolumes taken;
    taken.uncoded = true;
    taken.listings = {drive()};
    const HandOffOutcome outcome = hand_off_to_device(taken, request(true), host.services()).value();
    // The message equals the one in the busy test, so the result is the only thing that tells the
    // two apart.
    EXPECT_EQ(outcome.write, model::WriteResult::Failed);
    EXPECT_EQ(outcome.message, "Q-4800 is being written by another program");
}

// The hand-off asks the model itself: a text whose settings have errors reaches no drive, whoever sent it.
TEST_F(HandOffTest, aTextWithErrorsIsRefusedBeforeTheDriveIsTouchedAndNotJournalled) {
    // Both the request's own text and the texts of its roster rows are varied. The roster case
    // keeps the valid kText, so only the row can be the cause of its refusal.
    struct Case {
        const char* name;
        std::string text;
        std::vector<RosterLogger> roster;
    };
    const Case cases[] = {
        {"an invalid value", "[RECORD]\nFormat=XML\n", {}},
        {"an invalid value beside a valid one", "[RECORD]\nFormat=CSV\nLogMode=often\n", {}},
        {"a roster row's invalid value",
         std::string(kText),
         {RosterLogger{1, "1234-ABCD", std::nullopt, "config-club-1", "Club", "[RECORD]\nFormat=XML\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        volumes = FakeVolumeHost{};
        volumes.listings = {drive()};
        HandOff invalid = request(true);
        invalid.text = c.text;
        invalid.roster = c.roster;
        // This refusal comes back as an error and not as an outcome with a failed write: there was
        // no attempt to report on.
        const auto refused = hand_off_to_device(volumes, invalid, host.services());
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().message, hand_off_text::kConfigurationHasErrors.english);
        // Zero listings show that the text is checked before the first look for the drive, not
        // merely before the write.
        EXPECT_EQ(volumes.listCount, 0) << "no drive looked up";
        EXPECT_TRUE(volumes.files.empty()) << "nothing written";
        EXPECT_TRUE(volumes.ran.empty()) << "nothing ejected";
        EXPECT_TRUE(journal().empty()) << "nothing journalled";
    }
}

// XDG_DATA_HOME or APPDATA on the logger itself: the journal would go onto the logger, or after an eject
// into the empty folder it was mounted on. Whether the folder is there yet or not, nothing is touched.
TEST_F(HandOffTest, aDataFolderOnTheDriveItselfIsRefusedBeforeTheDriveIsTouched) {
    // A real folder stands in as the mount point, since the test later looks on disk for anything
    // created there. Only `data` is made beforehand; `not/made` stays absent to cover a path that
    // does not exist yet.
    const std::filesystem::path root = folder.path() / "drive";
    std::filesystem::create_directories(root / "data");
    for (const std::filesystem::path& data : {root / "data", root / "not" / "made"}) {
        SCOPED_TRACE(data.string());
        host.environment["APPDATA"] = data.string();
        FakeVolumeHost drives;
        drives.listings = {
            std::vector<device::MountedVolume>{volume("/", "root"), volume(root.string(), "Q-4800")}};
        HandOff on = request(true);
        on.path = root.string();
        // Unlike an invalid text, this refusal is an outcome with a failed write and a message,
        // but it has no journal entry, as the journal's folder is the very thing refused.
        const HandOffOutcome outcome = hand_off_to_device(drives, on, host.services()).value();
        EXPECT_EQ(model::wordOf(outcome.write), "failed");
        // The message names the program's folder below the configured one: for <root>/data it is
        // <root>/data/KalvorneConfig.
        EXPECT_EQ(outcome.message, "The folder of the profiles and the journal, " +
                                       (data / "KalvorneConfig").string() + ", is on the Q-4800 drive at " +
                                       root.string() +
                                       ": nothing was written. Keep that folder on this computer (APPDATA, "
                                       "XDG_DATA_HOME or HOME).");
        EXPECT_TRUE(drives.files.empty()) << "nothing written";
        EXPECT_TRUE(drives.ran.empty()) << "nothing ejected";
        EXPECT_FALSE(outcome.entry);
        EXPECT_FALSE(std::filesystem::exists(data / "KalvorneConfig")) << "no journal made";
    }
    // Checks the parent as well: working out where the folder lies must not create any part of the
    // path.
    EXPECT_FALSE(std::filesystem::exists(root / "not"));
}

TEST_F(HandOffTest, aJournalThatCannotRecordIsToldApartFromTheDrivesOutcome) {
    host.environment.clear(); // no folder for the journal
    volumes.listings = {drive(), drive(), drive(), noDrive()};
    // With no folder to write to, the entry is absent and journalError is set. success() ignores
    // this and follows the drive alone.
    const HandOffOutcome outcome = hand_off_to_device(volumes, request(true), host.services()).value();
    EXPECT_TRUE(outcome.success()) << "the drive itself was written, verified and ejected";
    EXPECT_EQ(model::wordOf(outcome.eject), "ejected");
    EXPECT_FALSE(outcome.entry);
    ASSERT_TRUE(outcome.journalError);
    EXPECT_FALSE(outcome.journalError->empty());
    EXPECT_FALSE(outcome.message) << "the journal's failure is not the drive's";
}

// The journal keeps one entry per hand-off: a later eject completes the write's entry, and the journal
// read back, whole or its last entries, shows that one write with the eject's outcome.
TEST_F(HandOffTest, aLaterEjectCompletesTheWritesOwnEntry) {
    // It keeps the write's verification, whatever it was; the drive is not written again.
    struct Case {
        const char* name;
        // Must be a word that resultOfWord knows, because its result is dereferenced unchecked
        // when the WrittenDrive is built.
        std::string verification;
        std::vector<std::optional<std::vector<device::MountedVolume>>> listings;
        std::string eject;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {"ejected", "passed", {drive(), noDrive()}, "ejected", std::nullopt},
        {"not checked earlier", "not checked", {drive(), noDrive()}, "ejected", std::nullopt},
        {"eject fails", "passed", {drive()}, "failed", kEjectStuck},
        {"drive already gone", "passed", {noDrive()}, "failed", "Q-4800 is not currently mounted."},
    };
    // The same volume id at every look, so the eject takes the drive for the one written.
    volumes.volumeIdOf = [](const std::string&, int) {
        return "1A2B-3C4D";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        volumes.listings = {drive()};
        volumes.listCount = 0;
        // Each case writes anew and adds one entry. `before` is taken after that write, so an
        // unchanged count later means that the eject completed the entry and added none.
        const HandOffOutcome written = hand_off_to_device(volumes, request(false), host.services()).value();
        ASSERT_TRUE(written.success());
        ASSERT_TRUE(written.entry && written.drive);
        const std::size_t before = journal().size();

        volumes.listings = c.listings;
        volumes.listCount = 0;
        // Clears the step counts of the write above; otherwise its own Create would spoil the
        // check that the eject creates no file.
        volumes.calls.clear();
        const WrittenDrive what{*model::resultOfWord<model::Verification>(c.verification), written.drive,
                                written.entry->time};
        // The request's eject flag is false and the drive is ejected all the same: calling this
        // function is the request.
        const HandOffOutcome outcome = eject_after_hand_off(volumes, request(false), what, host.services());
        EXPECT_EQ(model::wordOf(outcome.write), "ok");
        EXPECT_EQ(model::wordOf(outcome.verification), c.verification);
        EXPECT_EQ(model::wordOf(outcome.eject), c.eject);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(volumes.calls[FileStep::Create], 0);
        ASSERT_TRUE(outcome.entry);
        EXPECT_EQ(outcome.entry->sha256, written.entry->sha256) << "the same text as the write";
        EXPECT_EQ(outcome.entry->time, written.entry->time) << "the write's own entry";
        EXPECT_EQ(model::wordOf(outcome.entry->eject), c.eject);
        EXPECT_EQ(outcome.entry->message, c.message);
        // One write, with its eject, in the whole journal and in its last entries.
        const auto all = journal();
        ASSERT_EQ(all.size(), before);
        EXPECT_EQ(model::wordOf(all.back().eject), c.eject);
        EXPECT_EQ(all.back().message, c.message);
        // With a limit of 1 the single entry has to come back already carrying the eject's
        // outcome, just as in the full read.
        const auto last = read_journal(1, host.services());
        ASSERT_TRUE(last);
        ASSERT_EQ(last->entries.size(), 1u);
        EXPECT_EQ(model::wordOf(last->entries.back().eject), c.eject);
        EXPECT_EQ(last->unreadableLines, 0u);
    }

    // A write that the journal did not record: the eject gets an entry of its own.
    volumes.listings = {drive(), noDrive()};
    volumes.listCount = 0;
    const std::size_t before = journal().size();
    // Neither a drive identity nor an entry time is given, so there is nothing to compare the
    // drive with and no entry to complete. The eject still goes ahead.
    const auto unrecorded = eject_after_hand_off(
        volumes, request(false), WrittenDrive{model::Verification::Passed, std::nullopt, std::nullopt},
        host.services());
    EXPECT_EQ(model::wordOf(unrecorded.eject), "ejected");
    expectJournalled(unrecorded);
    EXPECT_EQ(journal().size(), before + 1);
}

// The success dialog stays open while the user swaps loggers at the same place: the eject finds another
// drive there, refuses, and touches nothing, journal included.
TEST_F(HandOffTest, aLaterEjectRefusesADriveThatIsNotTheOneWritten) {
    volumes.listings = {drive()};
    volumes.volumeIdOf = [](const std::string&, int) {
        return "1A2B-3C4D";
    };
    const HandOffOutcome written = hand_off_to_device(volumes, request(false), host.services()).value();
    ASSERT_TRUE(written.success() && written.entry && written.drive);
    const auto before = journal();

    // Path and label stay as they were; the volume id alone gives the swapped drive away.
    volumes.volumeIdOf = [](const std::string&, int) {
        return "5E6F-7081";
    };
    volumes.listings = {drive(), noDrive()};
    volumes.listCount = 0;
    volumes.ran.clear();
    const auto refused = eject_after_hand_off(
        volumes, request(false),
        WrittenDrive{model::Verification::Passed, written.drive, written.entry->time}, host.services());
    EXPECT_EQ(model::wordOf(refused.eject), "refused");
    EXPECT_EQ(refused.message, std::string(hand_off_text::kNotTheWrittenDrive));
    // Pins the start of the wording itself, which the comparison with the constant would let
    // change unnoticed.
    EXPECT_TRUE(refused.message->starts_with("This is not the Q-4800 that was just written"));
    EXPECT_FALSE(refused.success());
    ASSERT_TRUE(refused.drive);
    EXPECT_EQ(refused.drive->volumeId, "5E6F-7081") << "the drive there now";
    EXPECT_TRUE(volumes.ran.empty()) << "nothing ejected";
    EXPECT_FALSE(refused.entry);
    // Compares whole entries and not just their number, so a refusal that altered the write's own
    // entry would fail here.
    EXPECT_EQ(journal(), before);

    // The logger written, plugged in again at another place, is still the one written.
    volumes.volumeIdOf = [](const std::string&, int) {
        return "1A2B-3C4D";
    };
    // The request still says /media/q, but the drive is now at /media/other. The matching volume
    // id decides, not the path.
    volumes.listings = {
        std::vector<device::MountedVolume>{volume("/", "root"), volume("/media/other", "Q-4800")}, noDrive()};
    volumes.listCount = 0;
    const auto again = eject_after_hand_off(
        volumes, request(false),
        WrittenDrive{model::Verification::Passed, written.drive, written.entry->time}, host.services());
    EXPECT_EQ(model::wordOf(again.eject), "ejected");
}

// The journal and the outcome name the drive that the write found and held, never the request's path
// looked up again: by then another drive may be there.
TEST_F(HandOffTest, theDriveFoundIsJournalledAndAnsweredNotThePathLookedUpAgain) {
    // The drive at /media/q when the write finds it is 1A2B-3C4D; any later look sees another one there.
    volumes.volumeIdOf = [](const std::string&, int listCount) {
        // The first look gives 1A2B-3C4D, later ones 9999-0000. Were the drive looked up again for
        // the journal or the answer, 9999-0000 would turn up in the checks below.
        return listCount <= 1 ? "1A2B-3C4D" : "9999-0000";
    };
    volumes.listings = {drive(), drive(), drive(), noDrive()};
    const auto written = hand_off_to_device(volumes, request(true), host.services()).value();
    ASSERT_TRUE(written.success()) << written.message.value_or("");
    ASSERT_TRUE(written.drive);
    EXPECT_EQ(*written.drive, (model::DriveIdentity{"/media/q", "1A2B-3C4D", std::nullopt}));
    ASSERT_TRUE(written.entry);
    EXPECT_EQ(written.entry->volumeId, "1A2B-3C4D");
    EXPECT_EQ(journal().back().volumeId, "1A2B-3C4D");

    // No drive found: nothing to name but the path the program asked for.
    volumes.listings = {noDrive()};
    volumes.listCount = 0;
    // A drive that is not found is a failed write that does get journalled, unlike a busy drive.
    const auto missing = hand_off_to_device(volumes, request(false), host.services()).value();
    EXPECT_FALSE(missing.drive);
    ASSERT_TRUE(missing.entry);
    EXPECT_EQ(missing.entry->path, "/media/q");
    EXPECT_EQ(missing.entry->volumeId, std::nullopt);
}

TEST_F(HandOffTest, theOutcomeRecordKeepsItsFieldOrder) {
    // Filled by position, so the values must follow the order in which the fields are declared.
    // The JSON order is a separate one: the entry has two empty values before "ab" here, but three
    // nulls before sha256 in the text below.
    const HandOffOutcome outcome{model::WriteResult::Ok,
                                 model::Verification::Passed,
                                 model::EjectResult::Ejected,
                                 std::nullopt,
                                 JournalEntry{"2023-11-14T22:13:20Z", "kalvorne-cli", "q4800", "/media/q",
                                              "1A2B-3C4D", std::nullopt, std::nullopt, "ab",
                                              model::WriteResult::Ok, model::Verification::Passed,
                                              model::EjectResult::Ejected, std::nullopt, std::nullopt},
                                 std::nullopt,
                                 model::DriveIdentity{"/media/q", "1A2B-3C4D", "8:17"}};
    // Compares the dumped text, so the order of the fields counts, and so does writing an absent
    // value as null instead of leaving the field out.
    EXPECT_EQ(
        toAnswer(outcome).dump(),
        R"({"write":"ok","verification":"passed","eject":"ejected","message":null,)"
        R"("entry":{"time":"2023-11-14T22:13:20Z","program":"kalvorne-cli","deviceId":"q4800",)"
        R"("path":"/media/q","volumeId":"1A2B-3C4D","loggerName":null,"profileId":null,"profileName":null,"sha256":"ab",)"
        R"("write":"ok",)"
        R"("verification":"passed","eject":"ejected","message":null},"journalError":null,)"
        R"("drive":{"path":"/media/q","volumeId":"1A2B-3C4D","device":"8:17"}})");
    // The identity must survive the way to JSON and back with all its fields, or a later eject
    // could not compare drives.
    EXPECT_EQ(driveIdentityFromJson(toAnswer(*outcome.drive)), outcome.drive);
    // The opposite case: no entry and no drive, but a message and a journal error, so the fields
    // that were null above now hold text and the other way round.
    const HandOffOutcome refused{model::WriteResult::Failed,
                                 model::Verification::NotChecked,
                                 model::EjectResult::NotRequested,
                                 "denied",
                                 std::nullopt,
                                 "full",
                                 std::nullopt};
    EXPECT_EQ(toAnswer(refused).dump(),
              R"({"write":"failed","verification":"not checked","eject":"not requested","message":"denied",)"
              R"("entry":null,"journalError":"full","drive":null})");
}

} // namespace
} // namespace kc::backend
