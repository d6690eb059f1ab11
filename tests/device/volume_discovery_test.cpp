/*
 * Checks how a device id becomes an expected label, how mounted volumes are matched against it,
 * and how the PowerShell listing takes over when the host has no drive list. FakeVolumeHost feeds
 * the listings and program results and records what was asked of it, so a test can also prove that
 * a step did not happen. A listing of std::nullopt means the drive list is unavailable, which
 * differs from an empty list: only the former leads to the fallback program, whose output goes
 * through parseVolumeListing.
 */
#include <gtest/gtest.h>

#include "device/device_volume.h"
#include "tests/device/fake_volume_host.h"
#include "tests/device/status_printer.h"

namespace kc::device {
namespace {

using test_support::FakeVolumeHost;
using test_support::volume;

TEST(VolumeDiscovery, volumeLabelsMatch_followsTrimAndAsciiFold) {
    struct Case {
        std::string_view label;
        bool match;
    };
    // The en dash case is split into two literals because a hex escape takes every hex digit that
    // follows: \x934800 would be read as one escape that does not fit a char.
    const Case cases[] = {
        {"Q-4800", true},
        {"q-4800", true},
        {" q-4800 ", true},
        {"\t\r\nQ-4800\xC2\x85", true},       // U+0085
        {"\xE3\x80\x80Q-4800\xC2\xA0", true}, // U+3000, U+00A0
        {"Q-48000", false},
        {"Q_4800", false},
        {"Q\xE2\x80\x93"
         "4800",
         false}, // en dash
        {"Q 4800", false},
        {"\xEF\xBB\xBFQ-4800", false}, // U+FEFF is not trimmed here
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(volume_labels_match(c.label, "Q-4800"), c.match)
            << ::testing::PrintToString(std::string(c.label));
        // Swapping the arguments shows that trimming and case folding apply to both sides, not
        // just to the volume's own label.
        EXPECT_EQ(volume_labels_match("Q-4800", c.label), c.match);
    }
}

TEST(VolumeDiscovery, expectedVolumeLabel_acceptsOnlyTheExactId) {
    EXPECT_EQ(expected_volume_label("q4800").value(), "Q-4800");
    // Ids get none of the tolerance that labels get: a capital letter or one stray space is
    // refused, and the message repeats the id untrimmed.
    for (std::string_view id : {"Q4800", "q4800 ", " q4800", "", "q-4800"}) {
        const auto label = expected_volume_label(id);
        ASSERT_FALSE(label) << id;
        EXPECT_EQ(label.error().message, "Unsupported device id for volume detection: " + std::string(id));
    }
}

TEST(VolumeDiscovery, findDeviceVolume_unsupportedIdDoesNotEnumerate) {
    FakeVolumeHost host;
    const auto status = find_device_volume(host, "Q4800");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message, "Unsupported device id for volume detection: Q4800");
    EXPECT_EQ(host.listCount, 0);
}

TEST(VolumeDiscovery, findDeviceVolume_reportsTheShapeForEachMatchCount) {
    struct Case {
        std::vector<MountedVolume> volumes;
        DeviceVolumeStatus status;
    };
    const std::string label = "Q-4800";
    // A path is given only for exactly one match. The label is the expected spelling rather than
    // the volume's own, so " q-4800 " is reported as "Q-4800", and it stays unset when nothing
    // matches.
    const Case cases[] = {
        {{}, {false, std::nullopt, std::nullopt, 0, false}},
        {{volume("C:\\", "Windows"), volume("D:\\", std::nullopt), volume("E:\\", "Q_4800")},
         {false, std::nullopt, std::nullopt, 0, false}},
        {{volume("C:\\", ""), volume("E:\\", " q-4800 ")}, {true, "E:\\", label, 1, false}},
        {{volume("E:\\", "Q-4800"), volume("F:\\", "q-4800")}, {false, std::nullopt, label, 2, true}},
        {{volume("E:\\", "Q-4800"), volume("F:\\", "q-4800"), volume("G:\\", "Q-4800 ")},
         {false, std::nullopt, label, 3, true}},
    };
    for (const Case& c : cases) {
        FakeVolumeHost host;
        host.listings = {c.volumes};
        EXPECT_EQ(find_device_volume(host, "q4800").value(), c.status) << "volumes: " << c.volumes.size();
        EXPECT_TRUE(host.ran.empty()) << "the fallback runs only when the drive list is unavailable";
    }
}

TEST(VolumeDiscovery, parseVolumeListing_readsLettersAndLabels) {
    struct Case {
        std::string_view output;
        std::vector<std::string> roots;
    };
    // Both halves of a line are trimmed, which also removes the \r of a CRLF line end, and the
    // last line needs no line feed. In "E|Q-4800|x" the label is "Q-4800|x", so it does not match.
    const Case cases[] = {
        {"E|Q-4800\n", {"E:\\"}},
        {"E:|Q-4800\n", {"E:\\"}},
        {"  E  |  q-4800  \n", {"E:\\"}},
        {"|Q-4800\nE Q-4800\n", {}},     // empty letter; no bar
        {"E|Q-4800|x\nF|Q-4800|\n", {}}, // label is everything after the first bar
        {"E|\n", {}},                    // empty label
        {"E|Q-4800\r\nF|q-4800\r\n", {"E:\\", "F:\\"}},
        {"E|Q-4800\nC|Windows\n\n\nF|Q-4800", {"E:\\", "F:\\"}},
        {"E|Q-4800\xFF\n", {}}, // invalid UTF-8 becomes U+FFFD, which does not match
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseVolumeListing(c.output, "Q-4800"), c.roots)
            << ::testing::PrintToString(std::string(c.output));
    }
}

TEST(VolumeDiscovery, matchingVolumeRoots_usesShellListingOnlyWhenDriveListUnavailable) {
    const ProgramCall listing = powershellCall(std::string(kVolumeListingScript));
    struct Case {
        std::expected<ProgramOutput, CommandError> result;
        std::vector<std::string> roots;
    };
    // Output counts only with exit code 0: the second case prints a matching line but exits with
    // 1, and gives no roots. A program that cannot be started also ends in an empty list, not in
    // an error.
    const Case cases[] = {
        {ProgramOutput{0, "E|Q-4800\r\nF|Data\r\n", ""}, {"E:\\"}},
        {ProgramOutput{1, "E|Q-4800\n", "boom"}, {}},
        {std::unexpected(CommandError{"not found (os error 2)"}), {}},
    };
    for (const Case& c : cases) {
        FakeVolumeHost host;
        host.listings = {std::nullopt};
        host.listingCall = listing;
        host.programs = [&](const ProgramCall&) {
            return c.result;
        };
        EXPECT_EQ(matching_volume_roots(host, "Q-4800"), c.roots);
        ASSERT_EQ(host.ran.size(), 1u);
        EXPECT_EQ(host.ran[0], listing);
        EXPECT_EQ(host.ranStreams[0], ChildStreams::Captured);
    }
}

TEST(VolumeDiscovery, matchingVolumeRoots_withoutListingOrFallbackIsEmpty) {
    FakeVolumeHost host;
    host.listings = {std::nullopt};
    // With no listingCall set, there is nothing to run in place of the missing drive list.
    EXPECT_TRUE(matching_volume_roots(host, "Q-4800").empty());
    EXPECT_TRUE(host.ran.empty());
}

TEST(VolumeDiscovery, volumeListingScript_isTheExactPowerShellText) {
    // The line feeds at both ends belong to the script: its three lines take 14 (with the leading
    // line feed), 36 and 69 bytes, 119 in all. The bar in the format string is what
    // parseVolumeListing splits at, so the two must change together.
    EXPECT_EQ(kVolumeListingScript.size(), 119u);
    EXPECT_EQ(kVolumeListingScript,
              "\nGet-Volume |\n  Where-Object { $_.DriveLetter } |\n"
              "  ForEach-Object { \"{0}|{1}\" -f $_.DriveLetter, $_.FileSystemLabel }\n");
    const ProgramCall call = powershellCall("x");
    EXPECT_EQ(call.program, "powershell");
    EXPECT_EQ(call.args, (std::vector<std::string>{"-NoProfile", "-Command", "x"}));
}

TEST(VolumeDiscovery, joinRoot_addsASeparatorOnlyWhenMissing) {
    // A root that already ends in a backslash or slash is joined as it is; otherwise a slash is
    // put between.
    EXPECT_EQ(joinRoot("E:\\", "CONFIG.TXT"), "E:\\CONFIG.TXT");
    EXPECT_EQ(joinRoot("/media/u/Q-4800", "CONFIG.TXT"), "/media/u/Q-4800/CONFIG.TXT");
    EXPECT_EQ(joinRoot("/", "CONFIG.TXT"), "/CONFIG.TXT");
}

} // namespace
} // namespace kc::device
