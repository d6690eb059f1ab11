/*
 * Runs the Linux volume code against real system facilities: mount table text, child processes,
 * files in a temporary folder and loop-mounted ext4 images. The plain tests call the parsers and
 * the host directly, or write through a host that presents a folder as the drive. The LoopDrives
 * suite builds its images once, and each test then mounts the ones it needs and unmounts them on
 * leaving. That order matters, because the images live in a shared folder that is deleted when the
 * suite ends. Only this suite needs root, and it skips itself otherwise.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "src/volume/device_volume.h"
#include "src/volume/mount_table_linux.h"

namespace kc::backend {
namespace {

namespace fs = std::filesystem;

// Reads bytes unchanged, so line endings can be compared exactly. A file that cannot be opened
// gives an empty string, which fails any comparison with expected content.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_all(const fs::path& path, std::string_view text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the code under test opens the file. Existing content is truncated.
    std::ofstream(path, std::ios::binary) << text;
}

// Owns one fresh directory and removes it with everything inside. Copying is disabled because the
// first copy destroyed would delete the folder under the other.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string and not a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "kc-volume-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // The overload with an error code does not throw. An exception leaving a destructor would
        // end the whole test program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(LinuxMountTable, parseMountInfo_decodesFieldsAndSkipsOptionalOnes) {
    // The optional fields before the lone dash vary in number: two in the first line, none in the
    // others. Blanks and backslashes arrive as octal escapes: \040 is 32, a space, and \134 is 92,
    // a backslash. The garbage line is dropped without stopping the parse, so four lines give
    // three entries.
    const auto entries = parse_mount_info("36 35 98:0 /mnt1 /mnt/parent\\040dir rw,noatime master:1 shared:2 "
                                          "- ext3 /dev/root rw,errors=continue\n"
                                          "45 27 7:0 / /tmp/q\\134x rw,relatime - ext4 /dev/loop0 rw\n"
                                          "garbage line\n"
                                          "46 27 0:50 / /run rw - tmpfs tmpfs rw\n");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].major, 98u);
    EXPECT_EQ(entries[0].root, "/mnt1");
    EXPECT_EQ(entries[0].mountPoint, "/mnt/parent dir");
    EXPECT_EQ(entries[0].source, "/dev/root");
    EXPECT_EQ(entries[1].mountPoint, "/tmp/q\\x");
    EXPECT_EQ(entries[1].source, "/dev/loop0");
    EXPECT_EQ(entries[2].source, "tmpfs");
}

TEST(LinuxMountTable, decodeUdevEscapes_decodesHexPairsOnly) {
    EXPECT_EQ(decode_udev_escapes("Q-4800"), "Q-4800");
    EXPECT_EQ(decode_udev_escapes("\\x20q-4800\\x20"), " q-4800 ");
    // The expected literal is split because a C++ hex escape takes every hex digit that follows,
    // so the 4800 would be read as part of \x93.
    EXPECT_EQ(decode_udev_escapes("Q\\xe2\\x80\\x934800"), "Q\xE2\x80\x93"
                                                           "4800");
    // A cut-off pair and a pair that is not hexadecimal stay in the text as they are.
    EXPECT_EQ(decode_udev_escapes("a\\x2"), "a\\x2");
    EXPECT_EQ(decode_udev_escapes("a\\xzz"), "a\\xzz");
}

TEST(LinuxProcess, runProgram_capturesBothStreamsAndExitCode) {
    SystemVolumeHost host;
    // Each stream carries far more than a pipe's usual 64 KiB, so a host that drained one to its
    // end before reading the other would hang. The cat makes the script wait for the end of its
    // input, so the child must not be left with an open stdin. Byte \377 checks that output is not
    // treated as text.
    const auto output =
        host.run_program(ProgramCall{"sh",
                                     {"-c", "printf 'out\\377'; printf 'err' >&2; head -c 300000 /dev/zero; "
                                            "head -c 300000 /dev/zero >&2; cat; exit 3"}},
                         ChildStreams::Captured);
    ASSERT_TRUE(output) << output.error().message;
    EXPECT_EQ(output->exitCode, 3);
    // Three letters and the byte 255, then the zeros. The zero bytes must not end the string
    // early.
    EXPECT_EQ(output->out.size(), 4u + 300000u);
    EXPECT_EQ(output->out.substr(0, 4), "out\377");
    EXPECT_EQ(output->err.size(), 3u + 300000u);
}

TEST(LinuxProcess, runProgram_passesArgumentsWithoutAShell) {
    SystemVolumeHost host;
    const std::vector<std::string> args{"a b", "'q'", "\"$(id)\"", "x;y", "", "line\nfeed"};
    // printf repeats its format until the arguments run out, so each argument comes back followed
    // by a bar. The empty one shows as two bars in a row, and $(id) stays literal unless a shell
    // gets hold of it.
    std::vector<std::string> argv{"%s|"};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto output = host.run_program(ProgramCall{"printf", argv}, ChildStreams::Captured);
    ASSERT_TRUE(output);
    EXPECT_EQ(output->out, "a b|'q'|\"$(id)\"|x;y||line\nfeed|");
}

TEST(LinuxProcess, runProgram_missingProgramGivesSystemText) {
    SystemVolumeHost host;
    const auto output = host.run_program(ProgramCall{"kc-no-such-program", {}}, ChildStreams::Captured);
    ASSERT_FALSE(output);
    // A program that cannot be started is an error carrying the system's text and errno 2, not an
    // output with exit code 127 as a shell would report.
    EXPECT_EQ(output.error().message, "No such file or directory (os error 2)");
}

// The real file operations on a plain folder that stands in for the drive.
class FolderDriveHost : public SystemVolumeHost {
public:
    explicit FolderDriveHost(std::string root) : root_(std::move(root)) {}
    // Lists one drive without checking that its folder exists. The missing-root test relies on
    // this to get past the lookup and fail at the file operations.
    std::optional<std::vector<MountedVolume>> list_volumes() override {
        return std::vector<MountedVolume>{{root_, "Q-4800"}};
    }

private:
    std::string root_;
};

TEST(LinuxFiles, writeConfig_replacesFileOnFolderDrive) {
    TempFolder drive;
    // Longer than the new text, so overwriting in place without truncating would leave a tail of
    // old bytes.
    write_all(drive.path() / "CONFIG.TXT", "a much longer old configuration text\n");
    // A temporary file left from an interrupted write must neither block the new write nor remain
    // afterwards.
    write_all(drive.path() / "CONFIG.TXT.tmp", "stale");
    FolderDriveHost host(drive.path().string());
    // The id q4800 has to find the volume labelled Q-4800. Mixed line endings and the two-byte
    // UTF-8 character must arrive byte for byte.
    ASSERT_TRUE(write_config_to_device(host, "q4800", "Format=CSV\r\n\xC3\xA9\n"));
    EXPECT_EQ(read_all(drive.path() / "CONFIG.TXT"), "Format=CSV\r\n\xC3\xA9\n");
    EXPECT_FALSE(fs::exists(drive.path() / "CONFIG.TXT.tmp"));
}

TEST(LinuxFiles, writeConfig_missingRootGivesSystemText) {
    TempFolder drive;
    FolderDriveHost host((drive.path() / "gone").string());
    const auto result = write_config_to_device(host, "q4800", "x");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "No such file or directory (os error 2)");
}

// The calls are only built and compared here, not run.
TEST(LinuxHost, revealCalls_passEncodedUriToFileManagerThenFolder) {
    SystemVolumeHost host;
    const auto calls = host.reveal_calls("/media/u/a b,c'd/\xC3\xA9");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].program, "dbus-send");
    // Slashes stay, while other special bytes become percent codes. The comma has to be encoded
    // because dbus-send separates array items with commas, so this one path would otherwise arrive
    // as two.
    EXPECT_EQ(calls[0].args.at(6), "array:string:file:///media/u/a%20b%2Cc%27d/%C3%A9");
    EXPECT_EQ(calls[0].args.at(5), "org.freedesktop.FileManager1.ShowItems");
    // The second call opens the parent folder, so the last path segment is gone. The extra
    // parentheses keep the preprocessor from splitting the macro argument at the comma inside the
    // braces.
    EXPECT_EQ(calls[1], (ProgramCall{"xdg-open", {"file:///media/u/a%20b%2Cc%27d"}}));
}

TEST(LinuxHost, ejectCalls_notAMountPointIsAnEjectFailure) {
    SystemVolumeHost host;
    const auto calls = host.eject_calls("/no/such/mount", "Q-4800");
    ASSERT_FALSE(calls);
    EXPECT_EQ(
        calls.error().message,
        "Could not eject Q-4800 automatically (no block device is mounted at /no/such/mount). Use Safely "
        "Remove Hardware in the system tray, then unplug the device.");
}

// Small ext4 images, loop-mounted for real. Needs root and loop devices; skipped otherwise.
class LoopDrives : public ::testing::Test {
protected:
    // A pointer, so the folder is created and deleted by the suite's set-up and tear-down and not
    // at program start and exit.
    static inline TempFolder* folder = nullptr;
    // Empty means the images are ready; anything else makes SetUp skip every test.
    static inline std::string skipReason;
    // The position is the image number that the tests use. Images 0 to 2 count as the device
    // despite blanks or case; 3 to 5 do not, because of an underscore, an extra digit and an en
    // dash. Each label must fit ext4's limit of 16 bytes; the longest here take 8.
    static inline const std::vector<std::string> kLabels{" q-4800 ",
                                                         "Q-4800",
                                                         "q-4800",
                                                         "Q_4800",
                                                         "Q-48000",
                                                         "Q\xE2\x80\x93"
                                                         "4800"};

    // The first entry is the program and must be present. True means that it started and also
    // exited with 0.
    static bool run(std::vector<std::string> argv) {
        SystemVolumeHost host;
        const std::string program = argv.front();
        argv.erase(argv.begin());
        const auto output = host.run_program(ProgramCall{program, argv}, ChildStreams::Captured);
        return output && output->exitCode == 0;
    }

    // Runs once before the first test and stops at the first thing the machine lacks, leaving the
    // reason for SetUp to report.
    static void SetUpTestSuite() {
        if (::geteuid() != 0) {
            skipReason = "needs root to make and loop-mount ext4 images";
            return;
        }
        folder = new TempFolder;
        for (std::size_t i = 0; i < kLabels.size(); ++i) {
            const fs::path image = folder->path() / ("image" + std::to_string(i));
            std::ofstream(image, std::ios::binary).close();
            // Extends the empty file to 4 MiB, which gives mkfs a size to work with. Its -F flag
            // is needed because the target is a regular file and not a block device.
            fs::resize_file(image, 4 * 1024 * 1024);
            if (!run({"mkfs.ext4", "-q", "-F", "-L", kLabels[i], image.string()})) {
                skipReason = "mkfs.ext4 is not available";
                return;
            }
        }
        const fs::path probe = folder->path() / "probe";
        fs::create_directory(probe);
        // A trial mount, because even root may have no loop devices, for instance inside a
        // container.
        if (!run({"mount", "-o", "loop", (folder->path() / "image0").string(), probe.string()})) {
            skipReason = "loop devices are not available";
            return;
        }
        // Image 0 carries a matching label, so leaving it mounted would add one to the match
        // counts in the tests.
        run({"umount", probe.string()});
    }

    static void TearDownTestSuite() {
        // Deleting a null pointer does nothing, so this also holds when set-up returned before
        // creating the folder.
        delete folder;
        folder = nullptr;
    }

    void SetUp() override {
        if (!skipReason.empty()) {
            GTEST_SKIP() << skipReason;
        }
    }

    // Mounts image `index` at a fresh folder whose name holds a blank; unmounted in every case.
    class Mount {
    public:
        // The counter gives each mount its own folder, such as "drive 1" and then "drive 2". A
        // failed mount is only recorded, so tests must check mounted() before using the folder.
        Mount(std::size_t index, bool readOnly = false) {
            static int counter = 0;
            point_ = folder->path() / ("drive " + std::to_string(++counter));
            fs::create_directory(point_);
            mounted_ = run({"mount", "-o", readOnly ? "loop,ro" : "loop",
                            (folder->path() / ("image" + std::to_string(index))).string(), point_.string()});
        }
        Mount(const Mount&) = delete;
        Mount& operator=(const Mount&) = delete;
        // Runs even when a failed ASSERT returns early. Without it the image would stay mounted
        // into later tests and when the shared folder is deleted.
        ~Mount() {
            if (mounted_) {
                run({"umount", point_.string()});
            }
        }
        bool mounted() const { return mounted_; }
        const fs::path& point() const { return point_; }

    private:
        fs::path point_;
        bool mounted_ = false;
    };
};

TEST_F(LoopDrives, findDeviceVolume_countsRealMountedDrives) {
    struct Case {
        std::vector<std::size_t> images;
        std::uint32_t matches;
    };
    // Image numbers and the expected match count: {0, 3, 4, 5} gives 1, because only image 0 has a
    // matching label.
    const Case cases[] = {
        {{}, 0}, {{3, 4, 5}, 0}, {{0}, 1}, {{0, 3, 4, 5}, 1}, {{1, 2}, 2}, {{0, 1, 2}, 3},
    };
    for (const Case& c : cases) {
        // Held by pointer because a Mount can be neither copied nor moved. The vector ends with
        // each round, so every case starts with none of the images mounted.
        std::vector<std::unique_ptr<Mount>> mounts;
        for (std::size_t image : c.images) {
            mounts.push_back(std::make_unique<Mount>(image));
            ASSERT_TRUE(mounts.back()->mounted());
        }
        const auto status = find_device_volume("q4800");
        ASSERT_TRUE(status);
        EXPECT_EQ(status->matchCount, c.matches) << "images mounted: " << c.images.size();
        EXPECT_EQ(status->ambiguous, c.matches >= 2);
        EXPECT_EQ(status->present, c.matches == 1);
        if (c.matches == 1) {
            EXPECT_EQ(status->path, mounts.front()->point().string());
            // Both single-match cases use image 0, whose label on disk is " q-4800 ", so the
            // reported label is not the raw one.
            EXPECT_EQ(status->label, "Q-4800");
        }
    }
}

TEST_F(LoopDrives, writeConfig_replacesLongerFileOnMountedDrive) {
    Mount drive(1);
    ASSERT_TRUE(drive.mounted());
    write_all(drive.point() / "CONFIG.TXT", "an older configuration, longer than the new one\n");
    ASSERT_TRUE(write_config_to_device("q4800", "LogMode=1\r\n"));
    EXPECT_EQ(read_all(drive.point() / "CONFIG.TXT"), "LogMode=1\r\n");
    EXPECT_FALSE(fs::exists(drive.point() / "CONFIG.TXT.tmp"));

    const auto calls = system_volume_host().eject_calls(drive.point().string(), "Q-4800");
    ASSERT_TRUE(calls);
    // One call is expected, with the device path as its third argument. The list is only
    // inspected, so the drive stays mounted until the Mount unmounts it.
    ASSERT_EQ(calls->size(), 1u) << "a loop device has no drive to power off";
    EXPECT_EQ(calls->front().program, "udisksctl");
    EXPECT_TRUE(calls->front().args.at(2).starts_with("/dev/loop"));
}

TEST_F(LoopDrives, writeConfig_readOnlyMountFailsAndWritesNothing) {
    {
        // The old file has to be put there through a writable mount. The block ends that mount, so
        // the same image can then be mounted read-only.
        Mount writable(2);
        ASSERT_TRUE(writable.mounted());
        write_all(writable.point() / "CONFIG.TXT", "old\n");
    }
    Mount drive(2, true);
    ASSERT_TRUE(drive.mounted());
    const auto result = write_config_to_device("q4800", "new\n");
    ASSERT_FALSE(result);
    // The temporary file cannot be created on this mount, so the error is the system's own text
    // for errno 30. The checks below confirm that the old content survives.
    EXPECT_EQ(result.error().message, "Read-only file system (os error 30)");
    EXPECT_EQ(read_all(drive.point() / "CONFIG.TXT"), "old\n");
    EXPECT_FALSE(fs::exists(drive.point() / "CONFIG.TXT.tmp"));
}

} // namespace
} // namespace kc::backend
