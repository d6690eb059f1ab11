/*
 * Checks how a configuration text is written to the drive and verified. The text goes to a
 * temporary file, which is flushed, closed and renamed over CONFIG.TXT; if the rename fails, the
 * target is written directly and the temporary file removed afterwards. In either case the target
 * is then read back and compared. The fake host holds the files in memory, can fail a chosen call
 * of a chosen step, and tracks open handles, so the tests can state exactly what is left behind.
 */
#include <gtest/gtest.h>

#include "device/device_volume.h"
#include "tests/device/fake_volume_host.h"

namespace kc::device {
namespace {

using test_support::FakeVolumeHost;
using test_support::FileStep;
using test_support::volume;

constexpr const char* kTarget = "E:\\CONFIG.TXT";
constexpr const char* kTemporary = "E:\\CONFIG.TXT.tmp";

class DeviceWrite : public ::testing::Test {
protected:
    DeviceWrite() {
        host.listings = {std::vector<MountedVolume>{volume("C:\\", ""), volume("E:\\", "Q-4800")}};
    }

    // Nothing means that the file does not exist, while an empty string means an empty file. The
    // tests for empty text and for failed writes need that difference.
    std::optional<std::string> file(const std::string& path) const {
        const auto it = host.files.find(path);
        return it == host.files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    FakeVolumeHost host;
};

TEST_F(DeviceWrite, writeConfig_replacesLongerFileThroughTemporary) {
    // Both old contents are longer than the new text, so a file opened without being truncated
    // would show its old tail in the comparison.
    host.files[kTarget] = "an older and much longer configuration text\r\n";
    host.files[kTemporary] = "left over from an earlier attempt that failed";
    ASSERT_TRUE(write_config_to_device(host, "q4800", "Format=GPX\r\n"));
    EXPECT_EQ(file(kTarget), "Format=GPX\r\n");
    EXPECT_EQ(file(kTemporary), std::nullopt);
    EXPECT_EQ(host.calls[FileStep::Flush], 1) << "the temporary file is flushed before the rename";
    EXPECT_TRUE(host.openHandles.empty());
}

TEST_F(DeviceWrite, writeConfig_writesTheTextBytesUnchanged) {
    // Line ends are neither converted nor added, and the empty text must still create a file of no
    // bytes.
    for (std::string_view text : {"A=1\r\nB=2\r\n", "A=1\nB=2", "Zeit=\xC3\xA4\n", ""}) {
        host.files.clear();
        ASSERT_TRUE(write_config_to_device(host, "q4800", text));
        EXPECT_EQ(file(kTarget), std::string(text));
    }
}

TEST_F(DeviceWrite, writeConfig_continuesShortAndInterruptedWrites) {
    // At most three bytes are accepted per write, so the 16 bytes of the text need at least six
    // writes, each going on where the last one stopped. An interrupted write must be repeated, not
    // reported.
    host.writeLimit = 3;
    host.interruptions = 2;
    ASSERT_TRUE(write_config_to_device(host, "q4800", "TimeZone=+01:00\n"));
    EXPECT_EQ(file(kTarget), "TimeZone=+01:00\n");
}

TEST_F(DeviceWrite, writeConfig_writeAcceptingNothingFails) {
    // A write that succeeds with zero bytes makes no progress. It has to end as an error, since
    // repeating it would never finish.
    host.writeLimit = 0;
    const auto result = write_config_to_device(host, "q4800", "x");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "failed to write whole buffer");
    EXPECT_EQ(file(kTarget), std::nullopt);
    EXPECT_TRUE(host.openHandles.empty());
}

TEST_F(DeviceWrite, writeConfig_refusesWithoutExactlyOneDrive) {
    struct Case {
        std::string_view deviceId;
        std::vector<MountedVolume> volumes;
        std::string message;
    };
    const Case cases[] = {
        {"q4800",
         {volume("C:\\", "")},
         "Q-4800 not found. Plug in the device and wait until a drive named Q-4800 appears."},
        {"q4800",
         {volume("E:\\", "Q-4800"), volume("F:\\", "q-4800")},
         "Multiple drives are labeled Q-4800. Unplug the extras so only one remains, then try again."},
        {"Q4800", {volume("E:\\", "Q-4800")}, "Unsupported device id for volume detection: Q4800"},
    };
    for (const Case& c : cases) {
        FakeVolumeHost host;
        host.listings = {c.volumes};
        const auto result = write_config_to_device(host, c.deviceId, "x");
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message, c.message);
        EXPECT_TRUE(host.files.empty()) << c.message;
        // The refusal must come before the first file is created, so not even a temporary file is
        // left on a wrong drive.
        EXPECT_EQ(host.calls[FileStep::Create], 0);
    }
}

// What each failing step leaves on the drive, starting from an old CONFIG.TXT and no temporary file.
TEST_F(DeviceWrite, writeConfig_failureAtEachStepLeavesDocumentedFiles) {
    struct Case {
        const char* name;
        // Maps a step to the number of the call that fails, counted separately for each step.
        std::map<FileStep, int> failAt;
        bool succeeds;
        std::optional<std::string> target;
        std::optional<std::string> temporary;
    };
    const std::string oldText = "old configuration";
    const std::string newText = "new text";
    // The counts follow the sequence: the temporary file takes the first create, flush and close,
    // the direct write the second. With four bytes per write the 8-byte text takes two writes per
    // file, so write 2 fails halfway through the temporary file and write 4 halfway through the
    // target; both leave "new ". A temporary file that can't be removed at the end doesn't turn
    // the result into a failure.
    const Case cases[] = {
        {"create temporary", {{FileStep::Create, 1}}, false, oldText, std::nullopt},
        {"write temporary", {{FileStep::Write, 2}}, false, oldText, "new "},
        {"flush temporary", {{FileStep::Flush, 1}}, false, oldText, newText},
        {"close temporary", {{FileStep::Close, 1}}, false, oldText, newText},
        {"rename, then direct write succeeds", {{FileStep::Rename, 1}}, true, newText, std::nullopt},
        {"rename, then create target",
         {{FileStep::Rename, 1}, {FileStep::Create, 2}},
         false,
         oldText,
         newText},
        {"rename, then write target", {{FileStep::Rename, 1}, {FileStep::Write, 4}}, false, "new ", newText},
        {"rename, then close target", {{FileStep::Rename, 1}, {FileStep::Close, 2}}, false, newText, newText},
        {"rename, then reopen target",
         {{FileStep::Rename, 1}, {FileStep::OpenExisting, 1}},
         false,
         newText,
         newText},
        {"rename, then flush target", {{FileStep::Rename, 1}, {FileStep::Flush, 2}}, false, newText, newText},
        {"rename, then delete temporary",
         {{FileStep::Rename, 1}, {FileStep::Remove, 1}},
         true,
         newText,
         newText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeVolumeHost host;
        host.listings = {std::vector<MountedVolume>{volume("E:\\", "Q-4800")}};
        host.files[kTarget] = oldText;
        host.failAt = c.failAt;
        // The write numbers in the table depend on this limit; changing it or the length of the
        // new text moves them to other places.
        host.writeLimit = 4;
        const auto result = write_config_to_device(host, "q4800", newText);
        EXPECT_EQ(result.has_value(), c.succeeds);
        if (!result) {
            EXPECT_TRUE(result.error().message.starts_with("step ")) << "the failing step's own text";
            // After a failed rename the direct write is tried, so the caller must get the error of
            // the step that failed there. The message is compared with the text the fake would
            // give for the rename.
            EXPECT_NE(result.error().message, "step " + std::to_string(int(FileStep::Rename)) + " failed")
                << "the rename's error is discarded";
        }
        const auto target = host.files.find(kTarget);
        const auto temporary = host.files.find(kTemporary);
        EXPECT_EQ(target == host.files.end() ? std::nullopt : std::optional(target->second), c.target);
        EXPECT_EQ(temporary == host.files.end() ? std::nullopt : std::optional(temporary->second),
                  c.temporary);
        EXPECT_TRUE(host.openHandles.empty()) << "every opened file is closed";
    }
}

TEST_F(DeviceWrite, writeConfig_readsTargetBackAfterEitherWay) {
    // A failed rename leads to the direct write, and that path must not skip the verification. One
    // read-back is expected in both.
    for (bool renameFails : {false, true}) {
        FakeVolumeHost host;
        host.listings = {std::vector<MountedVolume>{volume("E:\\", "Q-4800")}};
        if (renameFails) {
            host.failAt[FileStep::Rename] = 1;
        }
        ASSERT_TRUE(write_config_to_device(host, "q4800", "Wake=07:00\n"));
        // The text has 11 bytes, so 12 are asked for. The extra byte is what reveals a target
        // longer than the text without reading all of it.
        EXPECT_EQ(host.readBackLimits, std::vector<std::size_t>{12}) << "one byte more than the text";
    }
}

TEST_F(DeviceWrite, writeConfig_differenceOnTheMediumIsAFailure) {
    struct Case {
        std::string medium;
        std::string detail;
    };
    const std::string remedy = "Write it again; if this repeats, the drive may be full or failing.";
    // Positions count from 1. "Format=GPS" differs in its tenth byte; "Format=" ends after seven,
    // so the missing eighth is the first difference; an empty file differs at byte 1. If all 12
    // bytes agree and more follow, there is no differing position, and the message gives the
    // surplus instead.
    const Case cases[] = {
        {"Format=GPS\r\n", "(first difference at byte 10 of the 12 written). " + remedy},
        {"Format=", "(first difference at byte 8 of the 12 written). " + remedy},
        {"", "(first difference at byte 1 of the 12 written). " + remedy},
        {"Format=GPX\r\nX", "(it holds more than the 12 bytes written). " + remedy},
    };
    for (const Case& c : cases) {
        FakeVolumeHost host;
        host.listings = {std::vector<MountedVolume>{volume("E:\\", "Q-4800")}};
        // Replaces what the read-back sees, while the write itself succeeds.
        host.onMedium[kTarget] = c.medium;
        const auto result = write_config_to_device(host, "q4800", "Format=GPX\r\n");
        ASSERT_FALSE(result) << c.medium;
        EXPECT_EQ(result.error().message, "CONFIG.TXT on Q-4800 does not read back as written " + c.detail);
    }
    // This uses the fixture's host, which has no altered medium. A read that fails is worded
    // differently from a difference, because the content is then unknown and not proven wrong.
    host.failAt[FileStep::ReadBack] = 1;
    const auto unreadable = write_config_to_device(host, "q4800", "x");
    ASSERT_FALSE(unreadable);
    EXPECT_EQ(unreadable.error().message,
              "Could not read CONFIG.TXT back from Q-4800 to verify it (step 7 failed). Write it again "
              "before unplugging the device.");
}

} // namespace
} // namespace kc::device
