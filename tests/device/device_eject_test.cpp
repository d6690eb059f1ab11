/*
 * Checks how a drive is ejected and a path revealed, with no real drive or program involved. The
 * helpers that build designations, scripts and program calls are compared with exact text.
 * eject_device_volume and reveal_path run on a FakeVolumeHost: a case first sets its listings,
 * planned calls and program answers, then reads what the host recorded in ran, ranStreams, sleeps
 * and listCount. Sleeping is only recorded there, so a wait of four seconds is checked without
 * taking any time.
 */
#include <gtest/gtest.h>

#include "device/device_volume.h"
#include "tests/device/fake_volume_host.h"

namespace kc::device {
namespace {

using namespace std::chrono_literals;
using test_support::FakeVolumeHost;
using test_support::volume;

// Closes the messages for an eject that was requested and did not work. Errors from the plan, or
// from a program that could not be started, are passed on as they are, without it.
const std::string kRemedy = "Use Safely Remove Hardware in the system tray, then unplug the device.";

// The designation is one leading character and the colon right after it, with its case kept and
// the rest of the root dropped: "E:\sub" gives "E:", while "EF:\" has its colon one place too late
// and gives nothing. The last row shows that a character means a whole UTF-8 sequence, two bytes
// there, and not one byte.
TEST(DeviceEject, driveDesignation_takesLetterAndColon) {
    struct Case {
        std::string_view root;
        std::optional<std::string> designation;
    };
    const Case cases[] = {
        {"E:\\", "E:"},
        {"E:", "E:"},
        {"e:/", "e:"},
        {"E:\\\\//", "E:"},
        {"E:\\sub", "E:"},
        {"\\\\/", std::nullopt},
        {"", std::nullopt},
        {"E", std::nullopt},
        {"EF:\\", std::nullopt},
        {"/media/q", std::nullopt},
        {"\xC3\x89:\\", "\xC3\x89:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(driveDesignation(c.root), c.designation) << c.root;
    }
}

// Inside a single-quoted PowerShell string a quote is written twice. The designation 'x: therefore
// becomes ''x: and, with the quotes around it, '''x:' in the call to ParseName.
TEST(DeviceEject, ejectScript_isTheExactTextWithQuotesDoubled) {
    // The whole text is compared, with the newlines at its start and end, so a change in spacing
    // shows here too.
    EXPECT_EQ(ejectScript("E:"), "\n$ErrorActionPreference = 'Stop'\n"
                                 "$shell = New-Object -ComObject Shell.Application\n"
                                 "$item = $shell.Namespace(17).ParseName('E:')\n"
                                 "if ($null -eq $item) { throw 'ParseName returned null' }\n"
                                 "$item.InvokeVerb('Eject')\n");
    EXPECT_NE(ejectScript("'x:").find("ParseName('''x:')\n"), std::string::npos);
}

// The expected call is built with the same helpers, so this pins the number of calls and the
// designation passed on; the script's text is pinned by the test above. A refused root is quoted
// in the message just as it was given.
TEST(DeviceEject, powershellEjectCalls_refuseRootWithoutDriveLetter) {
    const auto calls = powershellEjectCalls("E:\\");
    ASSERT_TRUE(calls);
    EXPECT_EQ(*calls, std::vector<ProgramCall>{powershellCall(ejectScript("E:"))});
    for (std::string_view root : {"\\\\", "/x:"}) {
        const auto refused = powershellEjectCalls(root);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().message, "Could not determine drive letter for " + std::string(root) + ".");
    }
}

// Gives a test a drive that can be ejected and a plan of one call. Tests that loop over cases
// declare a host of their own, which hides this member, so that counters and records start from
// zero in each case.
class Eject : public ::testing::Test {
protected:
    Eject() {
        // A single listing repeats for as long as it is asked for, so the drive stays mounted
        // unless a test adds a later listing without it.
        host.listings = {present};
        host.scriptedEjectCalls = std::vector<ProgramCall>{ProgramCall{"eject-tool", {"E:"}}};
    }
    // The C: volume, with its empty label, is there to be passed over by the search.
    std::vector<MountedVolume> present{volume("C:\\", ""), volume("E:\\", "Q-4800")};
    std::vector<MountedVolume> gone{volume("C:\\", "")};
    FakeVolumeHost host;
};

// The drive is looked for at once after the request, then with a back-off doubling from 10 ms to
// 200 ms, until 4 s have been waited in all.
TEST_F(Eject, ejectDevice_looksAtOnceThenBacksOffUpToItsLimit) {
    using Sleeps = std::vector<std::chrono::milliseconds>;
    // The doubling would go from 160 ms to 320 ms and is held at 200 ms. The first five waits make
    // 310 ms, eighteen of 200 ms bring that to 3910 ms, and the last is cut to the 90 ms left of
    // 4000 ms.
    Sleeps untilLimit{10ms, 20ms, 40ms, 80ms, 160ms};
    untilLimit.insert(untilLimit.end(), 18, 200ms);
    untilLimit.push_back(90ms);
    struct Case {
        // Counts the looks after the request from 1, so a drive gone at look n costs n - 1 waits.
        int goneAtLook; // 0: never
        Sleeps sleeps;
    };
    const Case cases[] = {
        {1, {}},
        {2, {10ms}},
        {4, {10ms, 20ms, 40ms}},
        {7, {10ms, 20ms, 40ms, 80ms, 160ms, 200ms}},
        {9, {10ms, 20ms, 40ms, 80ms, 160ms, 200ms, 200ms, 200ms}},
        {0, untilLimit},
    };
    for (const Case& c : cases) {
        FakeVolumeHost host;
        host.scriptedEjectCalls = std::vector<ProgramCall>{ProgramCall{"eject-tool", {"E:"}}};
        // The first listing finds the drive to eject; the looks come after the request.
        host.listings.assign(c.goneAtLook == 0 ? 2 : static_cast<std::size_t>(c.goneAtLook), present);
        // For goneAtLook 4 the list is four times present, then gone: the search takes the first,
        // looks 1 to 3 take the other three, and look 4 finds the drive gone. For 0 nothing is
        // added and the last present repeats.
        if (c.goneAtLook != 0) {
            host.listings.push_back(gone);
        }
        const auto result = eject_device_volume(host, "q4800");
        EXPECT_EQ(result.has_value(), c.goneAtLook != 0) << c.goneAtLook;
        EXPECT_EQ(host.sleeps, c.sleeps) << c.goneAtLook;
        // One listing for the search, one for the look made at once, and one after each wait: 26
        // when the drive stays to the end.
        EXPECT_EQ(host.listCount, 1 + static_cast<int>(c.sleeps.size()) + 1) << c.goneAtLook;
        // The request is made once; only the look is repeated during the wait.
        ASSERT_EQ(host.ran.size(), 1u);
        EXPECT_EQ(host.ran[0], (ProgramCall{"eject-tool", {"E:"}}));
        EXPECT_EQ(host.ranStreams[0], ChildStreams::Captured);
    }
    // Adds up the expected table itself, so that an edit to it cannot drift from the four-second
    // limit.
    std::chrono::milliseconds total{0};
    for (const auto sleep : untilLimit) {
        total += sleep;
    }
    EXPECT_EQ(total, 4000ms);
}

TEST_F(Eject, ejectDevice_givesUpWhileTheDriveStays) {
    // In the second round another drive with the same label turns up after the request. That must
    // not pass for the drive having gone, so the wait runs to its end there too.
    for (auto& stays :
         {present, std::vector<MountedVolume>{volume("E:\\", "Q-4800"), volume("F:\\", "Q-4800")}}) {
        FakeVolumeHost host;
        host.listings = {present, stays};
        const auto result = eject_device_volume(host, "q4800");
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message,
                  "Eject was requested for Q-4800, but the volume is still present. " + kRemedy);
        // Five growing waits, eighteen of 200 ms and the last short one.
        EXPECT_EQ(host.sleeps.size(), 24u);
    }
}

TEST_F(Eject, ejectDevice_reportsRequestFailures) {
    struct Case {
        std::expected<ProgramOutput, CommandError> result;
        std::string message;
    };
    // The reason in brackets is the trimmed standard error: standard output is ignored, text of
    // blanks alone counts as none, line ends inside are kept, and a byte that is not UTF-8 becomes
    // the three-byte replacement character. A program that could not be started reports its own
    // error with nothing around it.
    const Case cases[] = {
        {ProgramOutput{1, "ignored", ""}, "Could not eject Q-4800 automatically (unknown error). " + kRemedy},
        {ProgramOutput{1, "", " \r\n\t "},
         "Could not eject Q-4800 automatically (unknown error). " + kRemedy},
        {ProgramOutput{5, "", "\r\nParseName returned null\r\nAt line:4\r\n"},
         "Could not eject Q-4800 automatically (ParseName returned null\r\nAt line:4). " + kRemedy},
        {ProgramOutput{1, "", "bad \xFF byte"},
         "Could not eject Q-4800 automatically (bad \xEF\xBF\xBD byte). " + kRemedy},
        {std::unexpected(CommandError{"The system cannot find the file specified. (os error 2)"}),
         "The system cannot find the file specified. (os error 2)"},
    };
    for (const Case& c : cases) {
        FakeVolumeHost host;
        host.listings = {present};
        // Two calls are planned so that a single entry in ran proves the second was not tried
        // after the first failed.
        host.scriptedEjectCalls =
            std::vector<ProgramCall>{ProgramCall{"eject-tool", {}}, ProgramCall{"second", {}}};
        host.programs = [&](const ProgramCall&) {
            return c.result;
        };
        const auto result = eject_device_volume(host, "q4800");
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message, c.message);
        EXPECT_EQ(host.ran.size(), 1u) << "a failing request ends the command";
        // Waiting for the drive to go starts only after a request that succeeded.
        EXPECT_TRUE(host.sleeps.empty());
    }
}

// The refusal comes before a program is run, whether no drive, two drives or an unknown id is the
// reason. The id is compared exactly: "q4800 " with a trailing blank is refused although the drive
// is there.
TEST_F(Eject, ejectDevice_refusesWithoutExactlyOneDrive) {
    struct Case {
        std::string_view id;
        std::vector<MountedVolume> volumes;
        std::string message;
    };
    const Case cases[] = {
        {"q4800", gone, "Q-4800 is not currently mounted."},
        {"q4800",
         {volume("E:\\", "Q-4800"), volume("F:\\", "Q-4800")},
         "Multiple drives are labeled Q-4800. Unplug the extras so only one remains, then try again."},
        {"q4800 ", present, "Unsupported device id for volume detection: q4800 "},
    };
    for (const Case& c : cases) {
        FakeVolumeHost host;
        host.listings = {c.volumes};
        const auto result = eject_device_volume(host, c.id);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message, c.message);
        EXPECT_TRUE(host.ran.empty());
    }
}

// The drive is found here, but no call can be planned for it. The plan's error reaches the caller
// word for word.
TEST_F(Eject, ejectDevice_planFailureStartsNoProgram) {
    host.scriptedEjectCalls = std::unexpected(CommandError{"Could not determine drive letter for \\."});
    const auto result = eject_device_volume(host, "q4800");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "Could not determine drive letter for \\.");
    EXPECT_TRUE(host.ran.empty());
}

// Switch and path form one argument, and blanks and quotes in the path go in as they are. The last
// member holds the exit codes that count as success, 0 and 1 for Explorer.
TEST(Reveal, explorerRevealCall_joinsSwitchAndPathWithoutBlank) {
    EXPECT_EQ(explorerRevealCall("E:\\"), (ProgramCall{"explorer", {"/select,E:\\"}, {0, 1}}));
    EXPECT_EQ(explorerRevealCall("C:\\a b\\\"c\""),
              (ProgramCall{"explorer", {"/select,C:\\a b\\\"c\""}, {0, 1}}));
}

// Calls are tried in turn until one ends with a code it counts as success. If none does, the last
// attempt decides the message: its own error when it could not be started, the general sentence
// when it ran and failed.
TEST(Reveal, revealPath_answersByExitCodeOfLastAttempt) {
    struct Case {
        std::vector<std::expected<ProgramOutput, CommandError>> results;
        std::optional<std::string> error;
        std::size_t attempts;
        // Applies to the first call alone. In the last row the second call exits with 1, which its
        // default codes do not include, so the reveal fails.
        std::vector<int> firstSuccessCodes{0};
    };
    const auto ok = ProgramOutput{0, "", ""};
    const auto failed = ProgramOutput{1, "", ""};
    const auto crashed = ProgramOutput{-1073741819, "", ""};
    const auto missing = std::unexpected(CommandError{"No such file or directory (os error 2)"});
    const Case cases[] = {
        {{ok}, std::nullopt, 1},
        {{failed, ok}, std::nullopt, 2},
        {{missing, ok}, std::nullopt, 2},
        {{failed, failed}, "Could not reveal path in Explorer.", 2},
        {{failed, missing}, "No such file or directory (os error 2)", 2},
        {{missing, failed}, "Could not reveal path in Explorer.", 2},
        // Explorer's way: 1 is its status after the window opened.
        {{failed}, std::nullopt, 1, {0, 1}},
        {{crashed, failed}, "Could not reveal path in Explorer.", 2, {0, 1}},
    };
    for (const Case& c : cases) {
        FakeVolumeHost host;
        host.scriptedRevealCalls = {ProgramCall{"first", {"a:"}, c.firstSuccessCodes},
                                    ProgramCall{"second", {"b:"}}};
        std::size_t next = 0;
        host.programs = [&](const ProgramCall&) {
            // at() throws if more programs are started than the row has results for.
            return c.results.at(next++);
        };
        const auto result = reveal_path(host, "/no/such path");
        EXPECT_EQ(result ? std::nullopt : std::optional(result.error().message), c.error);
        EXPECT_EQ(host.ran.size(), c.attempts);
        // The fake host appends the path to the call's last argument, so "a:" grows into
        // "a:/no/such path". The path need not exist for the call to be made.
        EXPECT_EQ(host.ran[0].args, std::vector<std::string>{"a:/no/such path"});
        EXPECT_EQ(host.ranStreams[0], ChildStreams::Inherited);
    }
}

} // namespace
} // namespace kc::device
