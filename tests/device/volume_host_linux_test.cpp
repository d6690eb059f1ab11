/*
 * Checks the Linux side of drive handling, from reading the mount table and picking the mounts
 * that count as drives to running helper programs and writing files on a drive. The parsing and
 * selection tests work on made-up text and tables and need no device, while the process and file
 * tests make real system calls through SystemVolumeHost, the latter in temporary folders. Config
 * writes go through write_config_to_device to a FolderDriveHost, which reports a plain folder as
 * the mounted volume; its subclasses override replaceFile to make the rename fail or lose content.
 * The signal test changes process-wide state and puts it back before it looks at the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <csignal>

#include <pthread.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "device/device_volume.h"
#include "device/mount_table_linux.h"
#include "tests/device/test_files.h"
#include "tests/support/scoped_path.h"
#include "tests/support/temp_folder.h"

namespace kc::device {
namespace {

namespace fs = std::filesystem;

using test::readAll;
using test::writeAll;

using tests::ScopedPath;
using tests::TempFolder;

TEST(LinuxMountTable, parseMountInfo_decodesFieldsAndSkipsOptionalOnes) {
    // The kernel writes blanks and backslashes in paths as three octal digits: \040 is 32, a
    // blank, and \134 is 92, a backslash. The first line has two optional fields before the lone
    // "-" and the others have none, so type and source can be found only by counting from the
    // separator, not from the start of the line.
    const auto entries = parseMountInfo("36 35 98:0 /mnt1 /mnt/parent\\040dir rw,noatime master:1 shared:2 "
                                        "- ext3 /dev/root rw,errors=continue\n"
                                        "45 27 7:0 / /tmp/q\\134x rw,relatime - ext4 /dev/loop0 rw\n"
                                        "garbage line\n"
                                        "46 27 0:50 / /run rw - tmpfs tmpfs rw\n");
    // Four lines go in and three entries come out. The tmpfs line following at index 2 shows that
    // the garbage line leaves no empty entry behind.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].major, 98u);
    EXPECT_EQ(entries[0].root, "/mnt1");
    EXPECT_EQ(entries[0].mountPoint, "/mnt/parent dir");
    EXPECT_EQ(entries[0].source, "/dev/root");
    EXPECT_EQ(entries[1].mountPoint, "/tmp/q\\x");
    EXPECT_EQ(entries[1].source, "/dev/loop0");
    EXPECT_EQ(entries[2].source, "tmpfs");
}

// One line of mount table text and the number of entries it should add by itself: 0 when it is to
// be dropped, 1 when it is odd but usable.
struct MountLineCase {
    const char* name;
    const char* text;
    std::size_t entries;
};

class LinuxMountTableLines : public ::testing::TestWithParam<MountLineCase> {};

// Lines the kernel never writes are left out, whatever is wrong with them; the rest of the table stays.
TEST_P(LinuxMountTableLines, parseMountInfo_keepsWellFormedLinesOnly) {
    // The line under test stands between two good ones, so it may neither end the parse nor spoil
    // its neighbour. The last line has no newline and must count all the same, hence two entries
    // plus those of the case.
    const std::string good = "45 27 7:0 / /media/Q-4800 rw - vfat /dev/loop0 rw\n";
    const auto entries = parseMountInfo(good + GetParam().text + "\n" + good);
    EXPECT_EQ(entries.size(), 2 + GetParam().entries);
    for (const MountEntry& entry : entries) {
        EXPECT_FALSE(entry.source.empty());
        EXPECT_FALSE(entry.mountPoint.empty());
    }
}

// A line is dropped when a needed field is missing or a device number cannot be read. 99999999999
// does not fit in 32 bits (at most 4294967295) and has to be refused, as a wrapped value would
// name some other device. Repeated blanks, many optional fields, absent super options and a
// cut-off escape are tolerated. GoogleTest takes the case names as parts of test names, so they
// must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, LinuxMountTableLines,
    ::testing::Values(MountLineCase{"empty", "", 0}, MountLineCase{"blanks", "    ", 0},
                      MountLineCase{"noSeparator", "45 27 7:0 / /x rw ext4 /dev/loop1 rw", 0},
                      MountLineCase{"nothingAfterSeparator", "45 27 7:0 / /x rw -", 0},
                      MountLineCase{"noSource", "45 27 7:0 / /x rw - ext4", 0},
                      MountLineCase{"noColon", "45 27 70 / /x rw - ext4 /dev/loop1 rw", 0},
                      MountLineCase{"letterInNumbers", "45 27 7:x / /x rw - ext4 /dev/loop1 rw", 0},
                      MountLineCase{"hugeNumber", "45 27 7:99999999999 / /x rw - ext4 /dev/loop1 rw", 0},
                      MountLineCase{"noOptions", "45 27 7:0 / /x", 0},
                      MountLineCase{"manyOptionalFields",
                                    "1 2 8:1 / /x rw a:1 b:2 c:3 d:4 - ext4 /dev/sda1 rw", 1},
                      MountLineCase{"doubleBlanks", "1  2 8:1  /  /x rw  -  ext4  /dev/sda1 rw", 1},
                      MountLineCase{"noSuperOptions", "1 2 8:1 / /x rw - ext4 /dev/sda1", 1},
                      MountLineCase{"escapeAtEnd", "1 2 8:1 / /x\\040 rw - ext4 /dev/sda1 rw", 1},
                      MountLineCase{"shortEscape", "1 2 8:1 / /x\\04 rw - ext4 /dev/sda1 rw", 1}),
    [](const ::testing::TestParamInfo<MountLineCase>& info) { return std::string(info.param.name); });

TEST(LinuxMountTable, parseMountInfo_decodesEscapesAtTheEndAndLeavesShortOnes) {
    // \040 are the last characters of the first path, so a decoder that wants something after the
    // digits would miss it. \04 has one digit too few and stays as it is written, with the blank
    // after it still ending the field.
    const auto entries = parseMountInfo("1 2 8:1 / /x\\040 rw - ext4 /dev/sda1 rw\n"
                                        "1 2 8:1 / /y\\04 rw - ext4 /dev/sda1 rw");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].mountPoint, "/x ");
    EXPECT_EQ(entries[1].mountPoint, "/y\\04");
    EXPECT_EQ(entries[1].major, 8u);
    EXPECT_EQ(entries[1].minor, 1u);
}

// Which mounts are drives. /dev/loop3 is the block device 7:3, /dev/loop4 is 7:4; a FUSE mount's own
// numbers (0:NN) are never the device's.
TEST(LinuxMountTable, selectDriveMounts_neverPrefersAFuseClaimOverTheKernelsMount) {
    // Takes the place of looking up the source on the running system, so that the cases need no
    // loop devices. Sources it does not know, such as /dev/shm/x, count as no block device.
    const auto blockDevice = [](const std::string& source) -> std::optional<std::uint64_t> {
        if (source == "/dev/loop3") {
            return ::makedev(7, 3);
        }
        if (source == "/dev/loop4") {
            return ::makedev(7, 4);
        }
        return std::nullopt;
    };
    // The arguments are in the order that reads well in the table below, not in that of
    // MountEntry, which has root before the mount point and source before type. A root other than
    // "/" means that only a sub-folder of the file system is mounted there.
    const auto entry = [](unsigned major, unsigned minor, const char* point, const char* type,
                          const char* source, const char* root = "/") {
        return MountEntry{major, minor, root, point, source, type};
    };
    struct Case {
        const char* name;
        std::vector<MountEntry> table;
        std::vector<std::string> drives; // mount points, in order
    };
    // The rules the cases pin down: a kernel mount beats a FUSE claim of the same device in either
    // table order, and of two kernel mounts the first in the table is kept. FUSE claims count only
    // where the kernel has no mount of that device, and then all of them are kept, so that the
    // doubt stays visible. A tmpfs is never a drive, even when its source names a block device.
    const Case cases[] = {
        {"the kernel's mount", {entry(7, 3, "/media/a", "vfat", "/dev/loop3")}, {"/media/a"}},
        {"a look-alike FUSE mount before the real one",
         {entry(0, 60, "/tmp/decoy", "fuse.fusefat", "/dev/loop3"),
          entry(7, 3, "/media/a", "vfat", "/dev/loop3")},
         {"/media/a"}},
        {"a look-alike FUSE mount after the real one",
         {entry(7, 3, "/media/a", "vfat", "/dev/loop3"), entry(0, 60, "/tmp/decoy", "fuse", "/dev/loop3")},
         {"/media/a"}},
        {"FUSE alone, naming the device",
         {entry(0, 60, "/media/a", "fuse.fusefat", "/dev/loop3")},
         {"/media/a"}},
        {"two FUSE mounts naming one device: both, so the drive is ambiguous",
         {entry(0, 60, "/media/a", "fuse.fusefat", "/dev/loop3"),
          entry(0, 61, "/tmp/decoy", "fuse.fusefat", "/dev/loop3")},
         {"/media/a", "/tmp/decoy"}},
        {"a second kernel mount of one device",
         {entry(7, 3, "/media/a", "ext4", "/dev/loop3"), entry(7, 3, "/media/b", "ext4", "/dev/loop3")},
         {"/media/a"}},
        {"a tmpfs naming the device", {entry(0, 50, "/media/a", "tmpfs", "/dev/loop3")}, {}},
        {"a FUSE source that is no block device", {entry(0, 60, "/media/a", "fuse.sshfs", "/dev/shm/x")}, {}},
        {"a bind mount of a sub-folder", {entry(7, 3, "/media/a", "ext4", "/dev/loop3", "/sub")}, {}},
        {"a FUSE claim of another device stays",
         {entry(7, 3, "/media/a", "ext4", "/dev/loop3"),
          entry(0, 60, "/media/b", "fuse.fusefat", "/dev/loop4")},
         {"/media/a", "/media/b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only entries whose source is a block device get as far as selectDriveMounts, so the
        // sshfs case drops out here. The tmpfs case does get through, because its source is
        // /dev/loop3, and has to be turned down by the selection itself. For a FUSE entry the two
        // numbers differ: the entry says 0:60 while the device passed beside it is 7:3.
        std::vector<BlockDeviceMount> mounts;
        for (const MountEntry& entry : c.table) {
            if (const auto device = blockDevice(entry.source)) {
                mounts.push_back(BlockDeviceMount{entry, static_cast<dev_t>(*device)});
            }
        }
        std::vector<std::string> points;
        for (const BlockDeviceMount& drive : selectDriveMounts(mounts)) {
            points.push_back(drive.entry.mountPoint);
        }
        // Compares the order as well as the content: drives come out in the order of the mount
        // table.
        EXPECT_EQ(points, c.drives);
    }
}

TEST(LinuxMountTable, decodeUdevEscapes_decodesHexPairsOnly) {
    EXPECT_EQ(decodeUdevEscapes("Q-4800"), "Q-4800");
    EXPECT_EQ(decodeUdevEscapes("\\x20q-4800\\x20"), " q-4800 ");
    // The three escapes are the UTF-8 bytes of one en dash, so decoding has to go byte by byte.
    // The expected text is split into two literals because a hex escape in C++ takes in every hex
    // digit that follows, and \x93 would swallow the 4800.
    EXPECT_EQ(decodeUdevEscapes("Q\\xe2\\x80\\x934800"), "Q\xE2\x80\x93"
                                                         "4800");
    // An escape with one digit, or with letters that are not hex, is kept as plain text rather
    // than dropped or half decoded.
    EXPECT_EQ(decodeUdevEscapes("a\\x2"), "a\\x2");
    EXPECT_EQ(decodeUdevEscapes("a\\xzz"), "a\\xzz");
}

TEST(LinuxProcess, runProgram_capturesBothStreamsAndExitCode) {
    SystemVolumeHost host;
    // Each stream carries 300000 bytes, more than the 65536 a Linux pipe holds by default. A
    // runner that read one stream to its end before the other would therefore hang, with the shell
    // stuck writing to the full one. The cat without arguments ends only at the end of its input,
    // so it also hangs unless standard input is closed or empty. Byte \377 is not valid UTF-8 and
    // must arrive unchanged.
    const auto output =
        host.runProgram(ProgramCall{"sh",
                                    {"-c", "printf 'out\\377'; printf 'err' >&2; head -c 300000 /dev/zero; "
                                           "head -c 300000 /dev/zero >&2; cat; exit 3"}},
                        ChildStreams::Captured);
    ASSERT_TRUE(output) << output.error().message;
    EXPECT_EQ(output->exitCode, 3);
    // Four bytes from the first printf ("out" and \377) and then the zeros: output with NUL bytes
    // in it must not be cut short.
    EXPECT_EQ(output->out.size(), 4u + 300000u);
    EXPECT_EQ(output->out.substr(0, 4), "out\377");
    EXPECT_EQ(output->err.size(), 3u + 300000u);
}

TEST(LinuxProcess, runProgram_passesArgumentsWithoutAShell) {
    SystemVolumeHost host;
    const std::vector<std::string> args{"a b", "'q'", "\"$(id)\"", "x;y", "", "line\nfeed"};
    // printf uses its format again for each further argument, so every argument comes back with a
    // "|" behind it. That makes the borders visible: the empty argument shows as "||", and a shell
    // in between would have split "a b" or run $(id).
    std::vector<std::string> argv{"%s|"};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto output = host.runProgram(ProgramCall{"printf", argv}, ChildStreams::Captured);
    ASSERT_TRUE(output);
    EXPECT_EQ(output->out, "a b|'q'|\"$(id)\"|x;y||line\nfeed|");
}

TEST(LinuxProcess, runProgram_missingProgramGivesSystemText) {
    SystemVolumeHost host;
    // A program that cannot be started must give an error, not an output with some exit code, so
    // that callers can tell it from a program that ran and failed.
    const auto output = host.runProgram(ProgramCall{"kc-no-such-program", {}}, ChildStreams::Captured);
    ASSERT_FALSE(output);
    EXPECT_EQ(output.error().message, "No such file or directory (os error 2)");
}

// A helper is in a process group of its own, so that Ctrl+C in the terminal reaches only the program,
// and starts with no signal blocked or ignored whatever the program did with them.
TEST(LinuxProcess, runProgram_startsHelperInItsOwnGroupWithDefaultSignals) {
    // Ignored signals and the signal mask both survive exec, so without a reset in the child the
    // helper would inherit what is set up here. SIGINT is both ignored and blocked, SIGHUP only
    // ignored and SIGTERM only blocked, so that leaving out either reset shows.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previousInt {};
    struct sigaction previousHup {};
    ASSERT_EQ(::sigaction(SIGINT, &ignore, &previousInt), 0);
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &previousHup), 0);
    sigset_t blocked;
    sigset_t previousMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGINT);
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &previousMask), 0);

    // cat shows its own pid and process group (/proc/self/stat), then its signal masks as it got them: a
    // shell would clear its mask first.
    SystemVolumeHost host;
    const auto output =
        host.runProgram(ProgramCall{"cat", {"/proc/self/stat", "/proc/self/status"}}, ChildStreams::Captured);

    ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    ::sigaction(SIGHUP, &previousHup, nullptr);
    ::sigaction(SIGINT, &previousInt, nullptr);
    // The result is checked only now that the mask and handlers are back, because a failed ASSERT
    // leaves the test at once and would pass the changed signals on to later tests.
    ASSERT_TRUE(output) << output.error().message;
    std::istringstream lines(output->out);
    std::string pid;
    std::string name;
    std::string state;
    std::string parent;
    std::string group;
    // The stat line starts with pid, name in brackets, state, parent pid and process group.
    // Reading by blanks works because the name (cat) has none in it.
    lines >> pid >> name >> state >> parent >> group;
    EXPECT_EQ(name, "(cat)");
    EXPECT_EQ(group, pid) << "the helper leads a process group of its own";
    std::map<std::string, unsigned long long> masks;
    // The first round gets the rest of the stat line, which matches neither prefix. A mask line is
    // the name, a colon, a tab and hex digits; stoull skips the tab. Bit n-1 stands for signal n,
    // so an inherited block of SIGINT (2) and SIGTERM (15) would read as 4002.
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("SigBlk:") || line.starts_with("SigIgn:")) {
            masks[line.substr(0, 6)] = std::stoull(line.substr(7), nullptr, 16);
        }
    }
    ASSERT_EQ(masks.size(), 2u) << output->out;
    EXPECT_EQ(masks["SigBlk"], 0u) << output->out;
    // The C library keeps its own real-time signals (32 and up) as it likes.
    EXPECT_EQ(masks["SigIgn"] & 0x7fffffffu, 0u) << output->out;
}

// The real file operations on a plain folder that stands in for the drive.
class FolderDriveHost : public SystemVolumeHost {
public:
    explicit FolderDriveHost(std::string root) : root_(std::move(root)) {}
    // Reports the folder as the one volume there is, with the label by which
    // write_config_to_device finds the device asked for as "q4800". The folder is not looked at,
    // so a missing one is reported too.
    std::optional<std::vector<MountedVolume>> listVolumes() override {
        return std::vector<MountedVolume>{{root_, "Q-4800"}};
    }
    // A folder is no mount of its own: held by its path, through the file services above.
    std::expected<std::unique_ptr<PinnedDrive>, CommandError> pinDrive(const std::string& root) override {
        // The qualified name calls the VolumeHost version directly and passes over
        // SystemVolumeHost.
        return VolumeHost::pinDrive(root);
    }

private:
    std::string root_;
};

TEST(LinuxFiles, writeConfig_replacesFileOnFolderDrive) {
    TempFolder drive;
    // The old text is longer than the new one, so writing over it without cutting it off would
    // leave a tail. The stale temporary file is what an interrupted write leaves behind, and must
    // neither stop the new write nor remain after it.
    writeAll(drive.path() / "CONFIG.TXT", "a much longer old configuration text\n");
    writeAll(drive.path() / "CONFIG.TXT.tmp", "stale");
    FolderDriveHost host(drive.path().string());
    ASSERT_TRUE(write_config_to_device(host, "q4800", "Format=CSV\r\n\xC3\xA9\n"));
    EXPECT_EQ(readAll(drive.path() / "CONFIG.TXT"), "Format=CSV\r\n\xC3\xA9\n");
    EXPECT_FALSE(fs::exists(drive.path() / "CONFIG.TXT.tmp"));
}

// A drive that refuses the replacing rename, so the text goes straight into CONFIG.TXT.
class NoRenameDriveHost : public FolderDriveHost {
public:
    using FolderDriveHost::FolderDriveHost;
    std::expected<void, CommandError> replaceFile(const std::string&, const std::string&) override {
        // Fails without touching either file, so the temporary file is still there and has to be
        // cleared away by the caller.
        return std::unexpected(CommandError{"Operation not permitted (os error 1)"});
    }
};

TEST(LinuxFiles, writeConfig_neverWritesThroughWhatIsPlantedOnTheDrive) {
    enum class Planted { Link, DanglingLink, Fifo, Folder };
    struct Case {
        const char* name;
        Planted planted;
        bool renameWorks;
        const char* error; // empty when the write succeeds
    };
    // The CONFIG.TXT cases refuse the rename, because only then is that name opened for writing; a
    // rename puts the new file in place of a link without following it. A folder in the temporary
    // file's place is the one case that must fail, since it cannot be swapped for a file as a link
    // or a FIFO can.
    const Case cases[] = {
        {"CONFIG.TXT.tmp", Planted::Link, true, ""},
        {"CONFIG.TXT.tmp", Planted::DanglingLink, true, ""},
        {"CONFIG.TXT.tmp", Planted::Fifo, true, ""},
        {"CONFIG.TXT.tmp", Planted::Link, false, ""},
        {"CONFIG.TXT", Planted::Link, false, ""},
        {"CONFIG.TXT", Planted::DanglingLink, false, ""},
        {"CONFIG.TXT.tmp", Planted::Folder, true, "Is a directory (os error 21)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(static_cast<int>(c.planted)) +
                     (c.renameWorks ? "" : ", no rename"));
        TempFolder drive;
        TempFolder outside;
        // Lies in a second temporary folder, outside the drive. For a dangling link it is not
        // created, so its mere existence afterwards would prove that a write went through the
        // link.
        const fs::path victim = outside.path() / "victim";
        const fs::path planted = drive.path() / c.name;
        switch (c.planted) {
        case Planted::Link:
            writeAll(victim, "outside the drive\n");
            fs::create_symlink(victim, planted);
            break;
        case Planted::DanglingLink:
            fs::create_symlink(victim, planted);
            break;
        case Planted::Fifo:
            // Opening a FIFO for writing waits for a reader, and there is none here: a write that
            // did not replace it could hang instead of failing.
            ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
            break;
        case Planted::Folder:
            fs::create_directory(planted);
            break;
        }
        std::unique_ptr<FolderDriveHost> host =
            c.renameWorks ? std::make_unique<FolderDriveHost>(drive.path().string())
                          : std::make_unique<NoRenameDriveHost>(drive.path().string());
        const auto result = write_config_to_device(*host, "q4800", "LogMode=2\n");
        if (std::string_view(c.error).empty()) {
            ASSERT_TRUE(result) << result.error().message;
            // symlink_status looks at the name itself. A plain status would follow a link that was
            // left in place and report the regular file behind it.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(drive.path() / "CONFIG.TXT")));
            EXPECT_EQ(readAll(drive.path() / "CONFIG.TXT"), "LogMode=2\n");
            // Asked without symlink_status, exists would answer no for a dangling link that is
            // still on the drive.
            EXPECT_FALSE(fs::exists(fs::symlink_status(drive.path() / "CONFIG.TXT.tmp")));
        } else {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error().message, c.error);
            EXPECT_FALSE(fs::exists(drive.path() / "CONFIG.TXT"));
        }
        // The planted link led to a file with known text, which must be unchanged. In the other
        // cases there was no such file, and there must be none now.
        if (c.planted == Planted::Link) {
            EXPECT_EQ(readAll(victim), "outside the drive\n");
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(victim)));
        }
    }
}

TEST(LinuxFiles, writeConfig_missingRootGivesSystemText) {
    TempFolder drive;
    // The volume is listed but its folder is not there, much like a drive pulled out between
    // listing and writing. The system's own text has to reach the caller.
    FolderDriveHost host((drive.path() / "gone").string());
    const auto result = write_config_to_device(host, "q4800", "x");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "No such file or directory (os error 2)");
}

TEST(LinuxHost, revealCalls_passEncodedUriToFileManagerThenFolder) {
    SystemVolumeHost host;
    // The path holds characters that need care: the blank becomes %20, the quote %27 and the two
    // bytes of the accented letter %C3%A9. The comma must become %2C because dbus-send separates
    // array items by commas and would otherwise see two URIs. The second call can only open a
    // folder, so it gets the path without its last part.
    const auto calls = host.revealCalls("/media/u/a b,c'd/\xC3\xA9");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].program, "dbus-send");
    EXPECT_EQ(calls[0].args.at(6), "array:string:file:///media/u/a%20b%2Cc%27d/%C3%A9");
    EXPECT_EQ(calls[0].args.at(5), "org.freedesktop.FileManager1.ShowItems");
    EXPECT_EQ(calls[1], (ProgramCall{"xdg-open", {"file:///media/u/a%20b%2Cc%27d"}}));
}

TEST(LinuxHost, ejectCalls_notAMountPointIsAnEjectFailure) {
    SystemVolumeHost host;
    // No device belongs to this path, so the result is an error whose text gives the reason in
    // brackets and tells the user how to go on by hand, not an empty list of calls.
    const auto calls = host.ejectCalls("/no/such/mount", "Q-4800");
    ASSERT_FALSE(calls);
    EXPECT_EQ(calls.error().message, "Could not eject Q-4800 automatically (no block device is "
                                     "mounted at /no/such/mount). Use Safely "
                                     "Remove Hardware in the system tray, then unplug the device.");
}

TEST(LinuxHost, linuxEjectCalls_udisksWhenInstalledElseUmount) {
    struct Case {
        std::set<std::string> installed;
        std::string device;
        std::vector<ProgramCall> calls;
    };
    // udisksctl is preferred when both are installed, and unmounting comes before power-off, which
    // would otherwise hit a drive still in use. The loop device is only unmounted. umount is given
    // the mount point rather than the device, as one argument despite its blank.
    const Case cases[] = {
        {{"udisksctl", "umount"},
         "/dev/sdb1",
         {{"/x/udisksctl", {"unmount", "--block-device", "/dev/sdb1"}},
          {"/x/udisksctl", {"power-off", "--block-device", "/dev/sdb1"}}}},
        {{"udisksctl"}, "/dev/loop7", {{"/x/udisksctl", {"unmount", "--block-device", "/dev/loop7"}}}},
        {{"umount"}, "/dev/sdb1", {{"/x/umount", {"/media/u/Q 4800"}}}},
    };
    for (const Case& c : cases) {
        // Answers from the case's own set, so the outcome does not depend on what this machine has
        // installed. The /x/ path shows that the calls use the place found and not the bare name.
        const auto calls = linuxEjectCalls(c.device, "/media/u/Q 4800", "Q-4800", [&](std::string_view name) {
            return c.installed.contains(std::string(name)) ? std::optional("/x/" + std::string(name))
                                                           : std::nullopt;
        });
        ASSERT_TRUE(calls);
        EXPECT_EQ(*calls, c.calls);
    }
    const auto none = linuxEjectCalls("/dev/sdb1", "/media/u/Q", "Q-4800",
                                      [](std::string_view) { return std::optional<std::string>(); });
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().message,
              "Could not eject Q-4800 automatically (neither udisksctl of udisks2 nor umount is "
              "installed). Use "
              "Safely Remove Hardware in the system tray, then unplug the device.");
}

TEST(LinuxHost, findOnSearchPath_takesFirstExecutableFileInPathOrder) {
    TempFolder folder;
    fs::create_directories(folder.path() / "a" / "tool"); // a folder of that name is no program
    fs::create_directories(folder.path() / "b");
    fs::create_directories(folder.path() / "c");
    writeAll(folder.path() / "b" / "tool", "not executable");
    writeAll(folder.path() / "c" / "tool", "#!/bin/sh\n");
    fs::permissions(folder.path() / "c" / "tool", fs::perms::owner_all);
    const std::string a = (folder.path() / "a").string();
    const std::string b = (folder.path() / "b").string();
    const std::string c = (folder.path() / "c").string();
    // Each entry before c must be passed over: a has only a folder called tool, the empty entry
    // between the two colons must not end the search, and the file in b lacks execute permission.
    ScopedPath path(a + "::" + b + ":" + c);
    EXPECT_EQ(findOnSearchPath("tool"), c + "/tool");
    EXPECT_EQ(findOnSearchPath("missing"), std::nullopt);
    EXPECT_EQ(findOnSearchPath("c/tool"), std::nullopt) << "names only, never a relative path";
}

TEST(LinuxFiles, readSmallFile_readsRegularFilesOnlyWithinLimit) {
    TempFolder drive;
    const fs::path file = drive.path() / "INFO.TXT";
    writeAll(file, "FW 2.1\n");
    // A fixed time makes the result comparable. The file clock may count from another start than
    // the system clock, so the value is converted from Unix seconds.
    fs::last_write_time(file, fs::file_time_type::clock::from_sys(
                                  std::chrono::sys_seconds(std::chrono::seconds(1700000000))));
    fs::create_symlink(file, drive.path() / "link");
    fs::create_directory(drive.path() / "folder");
    // Opening a FIFO for reading waits for a writer, so readSmallFile must not simply open
    // whatever bears the name.
    ASSERT_EQ(::mkfifo((drive.path() / "fifo").c_str(), 0600), 0);

    SystemVolumeHost host;
    // The file is exactly 7 bytes long: a limit of 7 still reads it, and the limit of 6 further
    // down is the first that does not.
    const auto read = host.readSmallFile(file.string(), 7);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bytes, "FW 2.1\n");
    EXPECT_EQ(read->modifiedSeconds, 1700000000);
    const auto large = host.readSmallFile(file.string(), 6);
    ASSERT_TRUE(large) << "there, only too large to read";
    EXPECT_EQ(large->bytes, std::nullopt);
    EXPECT_EQ(large->modifiedSeconds, 1700000000);
    // The link leads to a regular file that would be readable, so an empty result shows that links
    // are not followed. Unlike a file that is too large, these give no result at all, not even a
    // time.
    for (const char* name : {"link", "folder", "fifo", "missing"}) {
        EXPECT_EQ(host.readSmallFile((drive.path() / name).string(), 100), std::nullopt) << name;
    }
}

TEST(LinuxFiles, readBackFromDevice_readsUpToLimit) {
    TempFolder drive;
    writeAll(drive.path() / "CONFIG.TXT", "Format=CSV\n");
    SystemVolumeHost host;
    EXPECT_EQ(host.readBackFromDevice((drive.path() / "CONFIG.TXT").string(), 100), "Format=CSV\n");
    // Here the limit cuts the text short, where readSmallFile would hold back the bytes
    // altogether.
    EXPECT_EQ(host.readBackFromDevice((drive.path() / "CONFIG.TXT").string(), 4), "Form");
    const auto missing = host.readBackFromDevice((drive.path() / "gone").string(), 4);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "No such file or directory (os error 2)");
}

// A drive that loses the end of what it was given: the rename lands, the content does not.
class TruncatingDriveHost : public FolderDriveHost {
public:
    using FolderDriveHost::FolderDriveHost;
    // Does the real rename, then cuts the file to 3 bytes and still returns the rename's success,
    // so the loss can be noticed only by reading the file back.
    std::expected<void, CommandError> replaceFile(const std::string& from, const std::string& to) override {
        auto renamed = FolderDriveHost::replaceFile(from, to);
        fs::resize_file(to, 3);
        return renamed;
    }
};

TEST(LinuxFiles, writeConfig_verifiesWhatReachedTheFile) {
    TempFolder drive;
    TruncatingDriveHost host(drive.path().string());
    // Of the 11 bytes written, counting the newline, only "For" is left. The bytes are counted
    // from 1, so the first difference is byte 4, where the "m" is missing.
    const auto result = write_config_to_device(host, "q4800", "Format=CSV\n");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message,
              "CONFIG.TXT on Q-4800 does not read back as written (first difference at byte 4 of the 11 "
              "written). Write it again; if this repeats, the drive may be full or failing.");
}

} // namespace
} // namespace kc::device
