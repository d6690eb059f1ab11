/*
 * Runs the device code on real mounts: ext4 and FAT images on loop devices are mounted, written,
 * read back and ejected with the system's own tools. The fixtures make the images, skip where root
 * rights, tools or loop devices are lacking, and first wait for foreign drives labelled Q-4800 to
 * go. OwnDrivesHost narrows the drive list to a test's own folder; SteppedHost also lets a test
 * change the system in the middle of a write. The images of LoopDrives serve a whole suite, so a
 * file one test leaves on them is there for the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backend/bridge.h"
#include "backend/hand_off.h"
#include "backend/hand_off_texts.h"
#include "device/device_volume.h"
#include "device/mount_table_linux.h"
#include "tests/backend/fake_host.h"
#include "tests/device/test_files.h"
#include "tests/support/scoped_path.h"
#include "tests/support/temp_folder.h"

namespace kc::device {
namespace {

namespace fs = std::filesystem;

using backend::dispatch;

using test::readAll;
using test::writeAll;

using tests::ScopedPath;
using tests::TempFolder;

// Drives are seen machine-wide: true while a drive labelled Q-4800 that some other process mounted is
// there, which would make every count of a test wrong.
bool otherDriveMounted() {
    // Has to be asked before the test mounts anything itself, since its own drives would be
    // counted too. A search that fails counts as no drive.
    const auto status = find_device_volume("q4800");
    return status && status->matchCount > 0;
}

// Runs a system tool (mount, losetup, mkfs...) with its output captured: what it printed when it exited
// with 0, nullopt otherwise.
std::optional<ProgramOutput> runTool(std::vector<std::string> argv) {
    SystemVolumeHost host;
    // The first element names the program and the rest are its arguments, so argv must not be
    // empty.
    const std::string program = argv.front();
    argv.erase(argv.begin());
    auto output = host.runProgram(ProgramCall{program, argv}, ChildStreams::Captured);
    if (!output || output->exitCode != 0) {
        return std::nullopt;
    }
    return *output;
}

// Unmounts, trying again for up to 2 s while the mount is busy (a FUSE server still finishing).
void unmountPatiently(const std::string& point) {
    // Twenty attempts with 100 ms after each failed one. The count is tested first, so umount is
    // not called a twenty-first time.
    for (int attempt = 0; attempt < 20 && !runTool({"umount", point}); ++attempt) {
        ::usleep(100 * 1000);
    }
}

// Small ext4 images, loop-mounted for real. Needs root and loop devices; skipped otherwise.
class LoopDrives : public ::testing::Test {
protected:
    // Shared by the tests of a suite, and by the suites of derived fixtures, which run the set-up
    // again. A skip reason is not cleared, so once one is found the later suites skip as well.
    static inline TempFolder* folder = nullptr;
    static inline std::string skipReason;
    // A label's index is its image's number, and the tests rely on it: images 0 to 2 match Q-4800,
    // as blanks around the name and its case do not count, while 3 to 5 must not match. The last
    // label has an en dash for the hyphen; its literal is split because the digits 4800 would
    // otherwise be read as part of the \x93 escape.
    static inline const std::vector<std::string> kLabels{" q-4800 ",
                                                         "Q-4800",
                                                         "q-4800",
                                                         "Q_4800",
                                                         "Q-48000",
                                                         "Q\xE2\x80\x93"
                                                         "4800"};

    static bool run(std::vector<std::string> argv) { return runTool(std::move(argv)).has_value(); }

    static void SetUpTestSuite() {
        // The reason is only stored here; SetUp turns it into a skip for each test.
        if (::geteuid() != 0) {
            skipReason = "needs root to make and loop-mount ext4 images";
            return;
        }
        folder = new TempFolder;
        for (std::size_t i = 0; i < kLabels.size(); ++i) {
            const fs::path image = folder->path() / ("image" + std::to_string(i));
            std::ofstream(image, std::ios::binary).close();
            // resize_file needs an existing file, hence the empty one made just before. It grows
            // to 4 MiB without data being written.
            fs::resize_file(image, 4 * 1024 * 1024);
            // -F makes mkfs.ext4 accept a plain file where it expects a block device.
            if (!run({"mkfs.ext4", "-q", "-F", "-L", kLabels[i], image.string()})) {
                skipReason = "mkfs.ext4 is not available";
                return;
            }
        }
        const fs::path probe = folder->path() / "probe";
        fs::create_directory(probe);
        // One trial mount settles whether loop devices work. After it, a mount that fails in a
        // test is a failure and no longer a reason to skip.
        if (!run({"mount", "-o", "loop", (folder->path() / "image0").string(), probe.string()})) {
            skipReason = "loop devices are not available";
            return;
        }
        run({"umount", probe.string()});
    }

    static void TearDownTestSuite() {
        // Without root no folder was made and the pointer is null, on which delete does nothing.
        delete folder;
        folder = nullptr;
    }

    void SetUp() override {
        if (!skipReason.empty()) {
            GTEST_SKIP() << skipReason;
        }
        // Wait a while for another process's Q-4800 drive to go, then skip rather than fail.
        for (int attempt = 0; otherDriveMounted(); ++attempt) {
            // Sixty waits of a second each come before the skip.
            if (attempt == 60) {
                GTEST_SKIP() << "another process keeps a drive labelled Q-4800 mounted";
            }
            ::sleep(1);
        }
    }

    // Mounts image `index` at a fresh folder whose name holds a blank; unmounted in every case.
    class Mount {
    public:
        // The number grows with each mount, so no two share a folder. A failed mount is only
        // remembered: gtest's ASSERT macros cannot be used in a constructor, and the caller has to
        // check mounted().
        Mount(std::size_t index, bool readOnly = false) {
            static int counter = 0;
            point_ = folder->path() / ("drive " + std::to_string(++counter));
            fs::create_directory(point_);
            mounted_ = run({"mount", "-o", readOnly ? "loop,ro" : "loop",
                            (folder->path() / ("image" + std::to_string(index))).string(), point_.string()});
        }
        // A copy would unmount the same folder a second time.
        Mount(const Mount&) = delete;
        Mount& operator=(const Mount&) = delete;
        ~Mount() {
            // The flag stays true after a test has ejected the drive. The umount here then fails,
            // and its result is deliberately not looked at.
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

// The real host, seeing only this test's own drives: other programs may mount drives labelled Q-4800
// on the same machine meanwhile.
class OwnDrivesHost : public SystemVolumeHost {
public:
    // The prefix is the test's temporary folder, under which it mounts its drives.
    explicit OwnDrivesHost(std::string prefix) : prefix_(std::move(prefix)) {}
    std::optional<std::vector<MountedVolume>> listVolumes() override {
        auto volumes = SystemVolumeHost::listVolumes();
        // An unavailable drive list is passed on as such and does not turn into an empty one.
        if (volumes) {
            std::erase_if(*volumes,
                          [&](const MountedVolume& volume) { return !volume.root.starts_with(prefix_); });
        }
        return volumes;
    }

private:
    std::string prefix_;
};

// Reads the kernel's table anew on each call, apart from the reading that currentMountTable keeps.
// The kernel writes a blank in a mount point as \040; the comparison works because the parsed
// entry holds the plain path.
bool isMountPoint(const fs::path& point) {
    for (const MountEntry& entry : parseMountInfo(readAll("/proc/self/mountinfo"))) {
        if (entry.mountPoint == point.string()) {
            return true;
        }
    }
    return false;
}

TEST_F(LoopDrives, findDeviceVolume_countsRealMountedDrives) {
    struct Case {
        std::vector<std::size_t> images;
        std::uint32_t matches;
    };
    // Each number in images is an index into kLabels. Images 3, 4 and 5 add nothing to the count:
    // {0, 3, 4, 5} gives one match, {1, 2} gives two.
    const Case cases[] = {
        {{}, 0}, {{3, 4, 5}, 0}, {{0}, 1}, {{0, 3, 4, 5}, 1}, {{1, 2}, 2}, {{0, 1, 2}, 3},
    };
    for (const Case& c : cases) {
        // Mount can be neither copied nor moved, so the vector holds pointers. It is emptied at
        // the end of each row, which unmounts the drives before the next row counts.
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
            // In the rows with one match the matching image is the first one mounted, so front()
            // is the drive to expect.
            EXPECT_EQ(status->path, mounts.front()->point().string());
            // Image 0 is labelled " q-4800 ", yet the status gives the device's usual name.
            EXPECT_EQ(status->label, "Q-4800");
        }
    }
}

// The table is read again exactly when a mount or an unmount changed it: a kept reading that went stale
// would hide a drive plugged in or show one pulled out.
TEST_F(LoopDrives, mountTable_readAgainOnlyAfterAMountOrUnmount) {
    const auto holds = [](const MountTable& table, const fs::path& point) {
        return std::ranges::any_of(table.blockDevices, [&](const BlockDeviceMount& mount) {
            return mount.entry.mountPoint == point.string();
        });
    };
    const auto before = currentMountTable();
    ASSERT_TRUE(before);
    // Compares the shared pointers, not the tables: the same object has to come back while no
    // mount has changed.
    EXPECT_EQ(currentMountTable(), before);
    fs::path point;
    // Declared outside the block to keep the earlier table alive. Its address then cannot be used
    // again for the new one, which the comparison with after depends on.
    std::shared_ptr<const MountTable> mounted;
    {
        // Unmounted where the block ends, so the next reading has to be a new one without this
        // mount.
        const Mount mount(1);
        ASSERT_TRUE(mount.mounted());
        point = mount.point();
        mounted = currentMountTable();
        ASSERT_TRUE(mounted);
        EXPECT_NE(mounted, before);
        EXPECT_TRUE(holds(*mounted, point));
        EXPECT_EQ(currentMountTable(), mounted);
        const auto device = std::ranges::find_if(mounted->blockDevices, [&](const BlockDeviceMount& entry) {
            return entry.entry.mountPoint == point.string();
        });
        ASSERT_NE(device, mounted->blockDevices.end());
        // The label is read from the device the table names for this mount, and comes back as
        // mkfs.ext4 wrote it.
        EXPECT_EQ(fileSystemLabel(device->device), kLabels[1]);
    }
    const auto after = currentMountTable();
    ASSERT_TRUE(after);
    EXPECT_NE(after, mounted);
    EXPECT_FALSE(holds(*after, point));
}

TEST_F(LoopDrives, writeConfig_replacesLongerFileOnMountedDrive) {
    Mount drive(1);
    ASSERT_TRUE(drive.mounted());
    // The old text is longer on purpose: writing over it in place without cutting the file would
    // leave its tail behind the new text.
    writeAll(drive.point() / "CONFIG.TXT", "an older configuration, longer than the new one\n");
    ASSERT_TRUE(write_config_to_device("q4800", "LogMode=1\r\n"));
    EXPECT_EQ(readAll(drive.point() / "CONFIG.TXT"), "LogMode=1\r\n");
    EXPECT_FALSE(fs::exists(drive.point() / "CONFIG.TXT.tmp"));
}

TEST_F(LoopDrives, writeConfig_readOnlyMountFailsAndWritesNothing) {
    {
        // The old file has to be written through a writable mount. The block unmounts that one
        // before the image is mounted again, this time read-only.
        Mount writable(2);
        ASSERT_TRUE(writable.mounted());
        writeAll(writable.point() / "CONFIG.TXT", "old\n");
    }
    Mount drive(2, true);
    ASSERT_TRUE(drive.mounted());
    const auto result = write_config_to_device("q4800", "new\n");
    ASSERT_FALSE(result);
    // The system's own error text is passed on unchanged.
    EXPECT_EQ(result.error().message, "Read-only file system (os error 30)");
    EXPECT_EQ(readAll(drive.point() / "CONFIG.TXT"), "old\n");
    EXPECT_FALSE(fs::exists(drive.point() / "CONFIG.TXT.tmp"));
}

TEST_F(LoopDrives, writeConfig_neverFollowsPlantedTemporaryLink) {
    // The drive carries CONFIG.TXT.tmp as a link to a file outside it, or to where none is yet.
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        TempFolder outside;
        const fs::path victim = outside.path() / "victim.txt";
        const std::string precious = "outside bytes\r\n\x01\xFF";
        Mount drive(0);
        ASSERT_TRUE(drive.mounted());
        std::error_code ignored;
        // Other tests use this image too and may have left either file, and creating the link
        // would fail on an existing name.
        fs::remove(drive.point() / "CONFIG.TXT", ignored);
        fs::remove(drive.point() / "CONFIG.TXT.tmp", ignored);
        // For the dangling round the target is not made, so a write through the link would create
        // it.
        if (!dangling) {
            writeAll(victim, precious);
        }
        fs::create_symlink(victim, drive.point() / "CONFIG.TXT.tmp");

        ASSERT_TRUE(write_config_to_device("q4800", "Format=GPX\r\n"));
        // symlink_status looks at the name itself. Had the link been written through and then
        // renamed, CONFIG.TXT would be a link that reads the same, and only its type would tell.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(drive.point() / "CONFIG.TXT")));
        EXPECT_EQ(readAll(drive.point() / "CONFIG.TXT"), "Format=GPX\r\n");
        // Plain exists() follows a link and answers false for a dangling one, so a link left
        // behind would go unnoticed.
        EXPECT_FALSE(fs::exists(fs::symlink_status(drive.point() / "CONFIG.TXT.tmp")));
        if (dangling) {
            // The target must not have come into being, which is what opening the link for writing
            // would have done.
            EXPECT_FALSE(fs::exists(fs::symlink_status(victim)));
        } else {
            EXPECT_EQ(readAll(victim), precious);
        }
    }
}

TEST_F(LoopDrives, readDeviceState_tellsNonePendingTakenAndTwoDrives) {
    OwnDrivesHost host(folder->path().string());
    const auto none = read_device_state(host, "q4800");
    ASSERT_TRUE(none);
    // With no drive mounted, the answer is a default state and not an error.
    EXPECT_EQ(*none, DeviceState{});

    Mount drive(1);
    ASSERT_TRUE(drive.mounted());
    const fs::path config = drive.point() / "CONFIG.TXT";
    const fs::path info = drive.point() / "INFO.TXT";
    // The image is shared, and the first expected state has no info text.
    fs::remove(info);
    ASSERT_TRUE(write_config_to_device(host, "q4800", "Wake=07:00\n")) << "verified on a real drive";
    const auto pending = read_device_state(host, "q4800");
    ASSERT_TRUE(pending);
    // A CONFIG.TXT on the drive means that it is still pending, and its text is reported with it.
    EXPECT_EQ(*pending, (DeviceState{true, drive.point().string(), true, "Wake=07:00\n", {}, {}}));

    // What the device does when it takes the file.
    fs::remove(config);
    writeAll(info, "FW=2.1\r\n");
    // Set after the write, as writing gives the file the current time. It is a whole number of
    // seconds, which is what the state reports.
    fs::last_write_time(info, fs::file_time_type::clock::from_sys(
                                  std::chrono::sys_seconds(std::chrono::seconds(1734312345))));
    const auto taken = read_device_state(host, "q4800");
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, (DeviceState{true, drive.point().string(), false, {}, "FW=2.1\r\n", 1734312345}));

    // Image 2 carries a matching label too. With two candidates the state is the same as with
    // none, so neither drive's files are shown.
    Mount second(2);
    ASSERT_TRUE(second.mounted());
    const auto two = read_device_state(host, "q4800");
    ASSERT_TRUE(two);
    EXPECT_EQ(*two, DeviceState{});
    // Leaves image 1 without INFO.TXT for the tests that use it after this one.
    fs::remove(info);
}

TEST_F(LoopDrives, ejectDevice_unmountsWithUmountWhereUdisksIsMissing) {
    // A search path with the system's umount and no udisksctl, whatever this machine has installed.
    const fs::path tools = folder->path() / "umount-only";
    fs::create_directories(tools);
    // Looked up while the usual search path is still in force.
    const auto umount = findOnSearchPath("umount");
    ASSERT_TRUE(umount);
    fs::create_symlink(*umount, tools / "umount");
    Mount drive(1);
    ASSERT_TRUE(drive.mounted());
    // Comes after the mount, because mount itself cannot be found on the narrowed path. Locals are
    // destroyed in reverse, so the path is restored before the drive's destructor runs.
    ScopedPath path(tools.string());
    OwnDrivesHost host(folder->path().string());
    const auto ejected = eject_device_volume(host, "q4800");
    ASSERT_TRUE(ejected) << ejected.error().message;
    EXPECT_FALSE(isMountPoint(drive.point()));
    EXPECT_TRUE(matching_volume_roots(host, "Q-4800").empty());
}

TEST_F(LoopDrives, ejectDevice_nameMissingToolsInsteadOfSystemText) {
    const fs::path empty = folder->path() / "no-tools";
    fs::create_directories(empty);
    Mount drive(1);
    ASSERT_TRUE(drive.mounted());
    // Declared after the drive on purpose: the usual path is back when the destructor looks for
    // umount, without which the drive would stay mounted.
    ScopedPath path(empty.string());
    OwnDrivesHost host(folder->path().string());
    const auto ejected = eject_device_volume(host, "q4800");
    ASSERT_FALSE(ejected);
    EXPECT_EQ(
        ejected.error().message,
        "Could not eject Q-4800 automatically (neither udisksctl of udisks2 nor umount is installed). Use "
        "Safely Remove Hardware in the system tray, then unplug the device.");
    // The failed eject must leave the drive as it was; the destructor unmounts it.
    EXPECT_TRUE(isMountPoint(drive.point()));
}

TEST_F(LoopDrives, ejectDevice_callsUdisksctlFirstOnSearchPath) {
    // A stand-in udisksctl that records its arguments and unmounts as the real one would.
    const fs::path tools = folder->path() / "udisks-stand-in";
    fs::create_directories(tools);
    const fs::path record = tools / "args";
    // Writes each argument on a line of its own and appends, so a second call would show in the
    // record. For "unmount --block-device /dev/loop0" the third argument is the device, which goes
    // to the real umount.
    writeAll(tools / "udisksctl", "#!/bin/sh\n"
                                  "printf '%s\\n' \"$@\" >> '" +
                                      record.string() +
                                      "'\n"
                                      "[ \"$1\" = unmount ] && exec umount \"$3\"\n"
                                      "exit 0\n");
    // The file has to be executable to be found and started as a program.
    fs::permissions(tools / "udisksctl", fs::perms::owner_all);
    // The script's folder comes first so that it is the udisksctl found. The rest of the path
    // stays, as the script itself calls umount.
    ScopedPath path(tools.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"));

    Mount drive(1);
    ASSERT_TRUE(drive.mounted());
    OwnDrivesHost host(folder->path().string());
    // The plan is asked for to learn which loop device the drive was given. That alone starts no
    // udisksctl: the record below holds just the one call made by the eject.
    const auto plan = host.ejectCalls(drive.point().string(), "Q-4800");
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->size(), 1u) << "a loop device has no drive to power off";
    const std::string device = plan->front().args.at(2);
    EXPECT_TRUE(device.starts_with("/dev/loop")) << device;

    const auto ejected = eject_device_volume(host, "q4800");
    ASSERT_TRUE(ejected) << ejected.error().message;
    EXPECT_EQ(readAll(record), "unmount\n--block-device\n" + device + "\n");
    EXPECT_FALSE(isMountPoint(drive.point()));
}

// The one-writer lock is the drive's own: another process sees it whatever its runtime folder, and a
// runtime folder of another user (root started from a user's session) is no reason to refuse.
TEST_F(LoopDrives, writeConfig_oneWriterPerDriveWhateverTheEnvironment) {
    Mount drive(1);
    ASSERT_TRUE(drive.mounted());
    OwnDrivesHost host(folder->path().string());
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    // Copied into a string, since the pointer from getenv may no longer hold once setenv has
    // changed the variable.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    const fs::path usersFolder = folder->path() / "runtime-of-a-user";
    const fs::path otherFolder = folder->path() / "runtime-of-another";
    fs::create_directories(usersFolder);
    fs::create_directories(otherFolder);
    // Gives the folder an owner other than root, closed to others, as a user's runtime folder is
    // when root is started from that session.
    ASSERT_EQ(::chown(usersFolder.c_str(), 12345, 12345), 0);
    ASSERT_EQ(::chmod(usersFolder.c_str(), 0700), 0);
    ::setenv("XDG_RUNTIME_DIR", usersFolder.c_str(), 1);
    const auto written = write_config_to_device(host, "q4800", "Format=GPX\r\n");
    EXPECT_TRUE(written) << written.error().message;

    // A second program, in a runtime folder of its own, while this one holds the drive for its write.
    const auto secondProgram = [&] {
        // The second writer is a forked process, so the lock is tested between processes and the
        // environment change stays in the child.
        const pid_t child = ::fork();
        // The child leaves through _exit in any case. Returning would run the rest of the test
        // twice, with the destructor that unmounts the drive. Its status is 0 for written, 2 for
        // refused as busy and 1 for another error.
        if (child == 0) {
            ::setenv("XDG_RUNTIME_DIR", otherFolder.c_str(), 1);
            const auto second = write_config_to_device(host, "q4800", "Format=CSV\r\n");
            ::_exit(second                                                                   ? 0
                    : second.error().message == "Q-4800 is being written by another program" ? 2
                                                                                             : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal gives -1, which neither expectation accepts.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    {
        // Pin and lock live until the end of this block, and the second run below relies on their
        // being released there.
        auto held = host.pinDrive(drive.point().string());
        ASSERT_TRUE(held) << held.error().message;
        auto lock = (*held)->lockForWriting(CommandError{"busy"});
        ASSERT_TRUE(lock) << lock.error().message;
        EXPECT_EQ(secondProgram(), 2) << "refused as busy";
        // The refused writer must not have touched the file either.
        EXPECT_EQ(readAll(drive.point() / "CONFIG.TXT"), "Format=GPX\r\n");
    }
    EXPECT_EQ(secondProgram(), 0) << "free again once the first let go";
    EXPECT_EQ(readAll(drive.point() / "CONFIG.TXT"), "Format=CSV\r\n");
    // A variable that was unset is removed again, which is not the same as leaving it empty.
    if (saved) {
        ::setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}

// The success dialog's Eject after the logger written was swapped for another at the same folder: the
// other one is left mounted and untouched. Swapped back, the one written is ejected, and the journal holds
// that one write with its eject.
TEST_F(LoopDrives, ejectAfterHandOff_refusesTheDriveSwappedInAndCompletesTheWritesEntry) {
    const fs::path tools = folder->path() / "swap-umount-only";
    fs::create_directories(tools);
    const auto umount = findOnSearchPath("umount");
    ASSERT_TRUE(umount);
    if (!fs::exists(fs::symlink_status(tools / "umount"))) {
        fs::create_symlink(*umount, tools / "umount");
    }
    // Limits the search to drives under this suite's folder.
    OwnDrivesHost host(folder->path().string());
    backend::testing::FakeHost services;
    const fs::path data = folder->path() / "swap-data";
    fs::create_directories(data);
    // Points the services' data folder into the test's own, so the journal read at the end holds
    // just this test's entries.
    services.environment["APPDATA"] = data.string();
    const fs::path at = folder->path() / "swap point";
    fs::create_directories(at);
    // Mounts by hand, because Mount takes a new folder each time and the point here is that two
    // drives appear at the same one.
    const auto mountAt = [&](std::size_t image) {
        return run({"mount", "-o", "loop", (folder->path() / ("image" + std::to_string(image))).string(),
                    at.string()});
    };
    ASSERT_TRUE(mountAt(1));
    const backend::HandOff request{
        "kalvorne-config", "q4800", at.string(), std::nullopt, std::nullopt, "Format=GPX\r\n", false, {}, {}};
    const auto written = backend::hand_off_to_device(host, request, services.services()).value();
    ASSERT_TRUE(written.success()) << written.message.value_or("");
    ASSERT_TRUE(written.drive && written.entry);
    ASSERT_TRUE(written.drive->volumeId) << "an ext4 drive is known by its UUID";
    // What is kept from the write for the later eject: the identity of the drive written and the
    // time of its journal entry.
    const backend::WrittenDrive what{model::Verification::Passed, written.drive, written.entry->time};

    ASSERT_TRUE(run({"umount", at.string()}));
    // Image 2 also matches the name and sits at the same folder. Neither label nor path can tell
    // the two apart, only the volume id.
    ASSERT_TRUE(mountAt(2));
    std::error_code ignored;
    // An earlier test may have left a file on image 2, and its absence is checked below.
    fs::remove(at / "CONFIG.TXT", ignored);
    {
        // Confined to the block, since the umount and mount that follow need the usual search
        // path. The same holds for the second eject.
        ScopedPath path(tools.string());
        const auto refused = backend::eject_after_hand_off(host, request, what, services.services());
        EXPECT_EQ(model::wordOf(refused.eject), "refused");
        EXPECT_EQ(refused.message, std::string(backend::hand_off_text::kNotTheWrittenDrive));
    }
    EXPECT_TRUE(isMountPoint(at)) << "the other drive stays mounted";
    EXPECT_FALSE(fs::exists(at / "CONFIG.TXT")) << "and untouched";
    ASSERT_TRUE(run({"umount", at.string()}));

    ASSERT_TRUE(mountAt(1));
    {
        // Without udisksctl on this path the drive is ejected with umount, which works on a loop
        // mount.
        ScopedPath path(tools.string());
        const auto ejected = backend::eject_after_hand_off(host, request, what, services.services());
        EXPECT_EQ(model::wordOf(ejected.eject), "ejected") << ejected.message.value_or("");
    }
    EXPECT_FALSE(isMountPoint(at));
    const auto journal = backend::read_journal(std::nullopt, services.services());
    ASSERT_TRUE(journal);
    // The refused attempt added no entry, and the eject that worked was noted in the entry of the
    // write.
    ASSERT_EQ(journal->entries.size(), 1u) << "one write, with its eject";
    EXPECT_EQ(model::wordOf(journal->entries.front().eject), "ejected");
    EXPECT_EQ(journal->entries.front().volumeId, written.drive->volumeId);
}

TEST_F(LoopDrives, dispatch_answersDeviceCommandsThroughBridge) {
    // The commands are given no host, so they see the whole machine. That is why SetUp waits until
    // no other Q-4800 drive is mounted.
    Mount drive(0);
    ASSERT_TRUE(drive.mounted());
    const auto status = dispatch("find_device_volume", {{"deviceId", "q4800"}});
    ASSERT_TRUE(status);
    // The path is put into the JSON text as it stands, which holds as long as the temporary
    // folder's name needs no escaping.
    EXPECT_EQ(status->dump(), R"({"present":true,"path":")" + drive.point().string() +
                                  R"(","label":"Q-4800","matchCount":1,"ambiguous":false})");

    const auto written =
        dispatch("write_config_to_device", {{"deviceId", "q4800"}, {"text", "Wake=07:00\n"}});
    ASSERT_TRUE(written);
    // A write has nothing to tell when it succeeds: the answer is JSON null, not an empty object.
    EXPECT_TRUE(written->is_null());
    EXPECT_EQ(readAll(drive.point() / "CONFIG.TXT"), "Wake=07:00\n");

    // infoText is null because no test here puts an INFO.TXT on image 0.
    const auto state = dispatch("read_device_state", {{"deviceId", "q4800"}});
    ASSERT_TRUE(state);
    EXPECT_EQ(state->dump(), R"({"present":true,"path":")" + drive.point().string() +
                                 R"(","configPending":true,"configText":"Wake=07:00\n","infoText":null,)"
                                 R"("infoModifiedAt":null})");

    // The trailing blank makes the id unknown, so this is an answer about the id and the mounted
    // drive is left alone.
    const auto refused = dispatch("eject_device_volume", {{"deviceId", "q4800 "}});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "Unsupported device id for volume detection: q4800 ");
}

} // namespace
} // namespace kc::device

namespace kc::device {
namespace {

// The device's own file system is FAT. Mounted by the kernel where it can, otherwise through fusefat
// with the loop device as the mount's source, which is how discovery finds its label.
class FatDrive : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "needs root to make and loop-mount a FAT image";
        }
        // Each test gets an image of its own, so no files carry over as they do with the ext4
        // images.
        image_ = folder_.path() / "fat.img";
        std::ofstream(image_, std::ios::binary).close();
        fs::resize_file(image_, 8 * 1024 * 1024);
        if (!runTool({"mkfs.vfat", "-n", "Q-4800", image_.string()})) {
            GTEST_SKIP() << "mkfs.vfat (dosfstools) is not available";
        }
        point_ = folder_.path() / "fat drive";
        fs::create_directory(point_);
        for (int attempt = 0; otherDriveMounted(); ++attempt) {
            if (attempt == 60) {
                GTEST_SKIP() << "another process keeps a drive labelled Q-4800 mounted";
            }
            ::sleep(1);
        }
        // If the drive cannot be mounted either way, the machine lacks the means and the test is
        // skipped with the reason found.
        if (!mount()) {
            GTEST_SKIP() << "this machine mounts FAT neither in the kernel (vfat) nor through fusefat: "
                         << why_;
        }
    }

    // gtest calls this after a skip in SetUp as well. mounted_ is then false and loop_ empty, so
    // nothing is done.
    void TearDown() override { unmount(); }

    // Tries the kernel first. There mount attaches the loop device itself and umount frees it, so
    // loop_ stays empty; for fusefat the device is attached by hand and has to be detached by
    // unmount().
    bool mount() {
        if (runTool({"mount", "-t", "vfat", "-o", "loop", image_.string(), point_.string()})) {
            mounted_ = true;
            return true;
        }
        const auto loop = runTool({"losetup", "-f", "--show", image_.string()});
        if (!loop) {
            why_ = "no free loop device";
            return false;
        }
        // Cuts the line end that losetup prints after the device's name. Without one, find gives
        // npos and the whole text is taken.
        loop_ = loop->out.substr(0, loop->out.find('\n'));
        if (!runTool({"fusefat", "-o", "rw+,fsname=" + loop_, loop_, point_.string()})) {
            why_ = "no vfat in the kernel and fusefat failed or is missing";
            // Gives the device back at once, and clears the name so that unmount() does not detach
            // it again.
            runTool({"losetup", "-d", loop_});
            loop_.clear();
            return false;
        }
        mounted_ = true;
        return true;
    }

    // Unmounts before detaching, as the mount still uses the device. Both marks are reset, so a
    // second call, from TearDown after the test's own, does nothing.
    void unmount() {
        if (mounted_) {
            unmountPatiently(point_.string());
            mounted_ = false;
        }
        if (!loop_.empty()) {
            runTool({"losetup", "-d", loop_});
            loop_.clear();
        }
    }

    TempFolder folder_;
    fs::path image_;
    fs::path point_;
    std::string loop_;
    std::string why_;
    bool mounted_ = false;
};

TEST_F(FatDrive, writeConfig_findsAndWritesRealFatDrive) {
    writeAll(point_ / "CONFIG.TXT", "an older and much longer configuration text\r\n");
    // A temporary file from a write that was cut short must not stand in the way of the next one.
    writeAll(point_ / "CONFIG.TXT.tmp", "left behind by an earlier attempt");
    const auto status = find_device_volume("q4800");
    ASSERT_TRUE(status);
    ASSERT_EQ(status->matchCount, 1u);
    EXPECT_EQ(status->path, point_.string());

    const std::string text = "TimeZone=+01:00\r\nFormat=GPX\r\n";
    ASSERT_TRUE(write_config_to_device("q4800", text));
    EXPECT_EQ(readAll(point_ / "CONFIG.TXT"), text);
    EXPECT_FALSE(fs::exists(point_ / "CONFIG.TXT.tmp"));

    // What reached the image, not a cache: mounted afresh, the file reads the same.
    unmount();
    // Loop device and mount are new here, so the text has to come from the image file.
    ASSERT_TRUE(mount()) << why_;
    EXPECT_EQ(readAll(point_ / "CONFIG.TXT"), text);
    EXPECT_FALSE(fs::exists(point_ / "CONFIG.TXT.tmp"));
}

} // namespace
} // namespace kc::device

namespace kc::device {
namespace {

// The real host, seeing only this test's drives, with an action at a chosen point of every write.
class SteppedHost : public OwnDrivesHost {
public:
    using OwnDrivesHost::OwnDrivesHost;
    std::function<void(DriveStep)> onStep;
    // The action is copied into the drive when it is pinned, so onStep has to be set before a
    // write starts. A later change does not reach a drive that is already pinned.
    std::expected<std::unique_ptr<PinnedDrive>, CommandError> pinDrive(const std::string& root) override {
        auto drive = SystemVolumeHost::pinDrive(root);
        if (drive) {
            (*drive)->onStep = onStep;
        }
        return drive;
    }
};

class DriveRaces : public LoopDrives {
protected:
    static fs::path image(std::size_t index) { return folder->path() / ("image" + std::to_string(index)); }

    // What image `index` holds as CONFIG.TXT, looked at through a mount of its own; "" when none.
    static std::string configOnImage(std::size_t index) {
        // Mounts the image itself, so it can be used once the race's own mounts are gone and shows
        // what the drive holds, whatever the write reported.
        Mount look(index);
        EXPECT_TRUE(look.mounted());
        const fs::path config = look.point() / "CONFIG.TXT";
        const auto status = fs::symlink_status(config);
        if (!fs::exists(status)) {
            return "";
        }
        // The check on the type comes before reading: opening a pipe that has no writer would
        // block the test.
        return fs::is_regular_file(status) ? readAll(config) : "(not a file)";
    }
    static void clearImage(std::size_t index) {
        Mount clean(index);
        ASSERT_TRUE(clean.mounted());
        std::error_code ignored;
        // The error code keeps a failing removal from throwing.
        fs::remove(clean.point() / "CONFIG.TXT", ignored);
        fs::remove(clean.point() / "CONFIG.TXT.tmp", ignored);
    }
};

// Each row changes the system at one point of a hand-off (write, read back, eject) and then checks the
// answer, what the drive itself holds, and that nothing landed on the computer's own disk.
TEST_F(DriveRaces, handOff_reachesOnlyTheDriveItFound) {
    constexpr std::size_t kFirst = 0;  // label " q-4800 "
    constexpr std::size_t kSecond = 1; // label "Q-4800"
    const std::string kText = "Format=GPX\r\nLogMode=2\r\n";
    const std::string kOld = "the configuration that was there before\r\n";
    const fs::path tools = folder->path() / "races-umount-only";
    fs::create_directories(tools);
    // Ejected with umount whatever this machine has installed; the test's own tools stay at hand.
    for (const char* tool : {"umount", "mount", "losetup"}) {
        // Asks for the link itself, whether or not its target resolves; creating it twice would
        // throw.
        if (!fs::exists(fs::symlink_status(tools / tool))) {
            const auto found = findOnSearchPath(tool);
            ASSERT_TRUE(found) << tool;
            fs::create_symlink(*found, tools / tool);
        }
    }

    // The state of one row, made anew for each, which its action may change.
    struct World {
        fs::path point;        // where the first drive is mounted
        std::string firstLoop; // its loop device, once the row needs it bare
        std::unique_ptr<Mount> second;
        std::vector<fs::path> extraMounts; // mounted over or beside, unmounted after the row
        std::function<std::expected<void, CommandError>()> secondWriter;
    };
    struct Race {
        const char* name;
        bool mountFirst; // the first drive is mounted when the hand-off starts
        // Rows whose act is null change nothing during the write. What they test is arranged
        // before it starts.
        DriveStep at;    // when `act` runs
        std::function<void(World&)> act;
        bool eject;
        // One row leaves this empty and has its message built in the loop, as the text contains
        // the mount folder.
        std::string error;   // the hand-off's failure; empty: written, read back (and ejected)
        std::string onFirst; // what the first drive then holds as CONFIG.TXT
    };
    const auto plugSecond = [&](World& world) {
        // Once mounted, two drives match the name. A hand-off that searched again by label could
        // no longer tell which one it had written.
        world.second = std::make_unique<Mount>(kSecond);
        ASSERT_TRUE(world.second->mounted());
    };
    const Race races[] = {
        {"unmounted while the temporary is written", true, DriveStep::TemporaryWritten,
         [](World& world) {
             // A lazy unmount takes the folder away at once while the write still has the drive
             // open; a plain one would be refused as busy. The text still reaches the drive
             // through what is already open, which is why the row expects both an error and the
             // new text on the first drive.
             ASSERT_TRUE(run({"umount", "-l", world.point.string()}));
         },
         false, "Q-4800 was unmounted before the write was finished. Plug it in again and write once more.",
         kText},
        {"a tmpfs whose source names the drive's loop device", false, DriveStep::TemporaryWritten, nullptr,
         false, "Q-4800 not found. Plug in the device and wait until a drive named Q-4800 appears.", kOld},
        {"another file system mounted over the drive's folder", true, DriveStep::TemporaryWritten, nullptr,
         false, "", kOld},
        {"the next drive plugged before the read-back", true, DriveStep::BeforeReadBack, plugSecond, true, "",
         kText},
        {"the next drive plugged while the first is ejected", true, DriveStep::EjectRequested, plugSecond,
         true, "", kText},
        {"CONFIG.TXT replaced by a pipe before the read-back", true, DriveStep::BeforeReadBack,
         [](World& world) {
             // A pipe under the expected name would block a simple open for reading. The row asks
             // for an error instead, and the time limit below catches a wait.
             fs::remove(world.point / "CONFIG.TXT");
             ASSERT_EQ(::mkfifo((world.point / "CONFIG.TXT").c_str(), 0600), 0);
         },
         false,
         "Could not read CONFIG.TXT back from Q-4800 to verify it (the file is not a regular file). Write it "
         "again before unplugging the device.",
         "(not a file)"},
        {"a second program writes while the first does", true, DriveStep::TemporaryWritten,
         [](World& world) {
             // Runs inside the first write, while that one holds the drive's lock, so the refusal
             // is the expected answer and the first write goes on to succeed.
             const auto second = world.secondWriter();
             ASSERT_FALSE(second);
             EXPECT_EQ(second.error().message, "Q-4800 is being written by another program");
         },
         false, "", kText},
    };
    for (const Race& race : races) {
        SCOPED_TRACE(race.name);
        // The end of each row expects image 1 to hold no CONFIG.TXT.
        clearImage(kSecond);
        {
            // Puts the old text on the first drive and unmounts it again. The removal comes first
            // because the row with the pipe leaves one under that name, and opening it for writing
            // would block.
            Mount seed(kFirst);
            ASSERT_TRUE(seed.mounted());
            std::error_code ignored;
            fs::remove(seed.point() / "CONFIG.TXT", ignored);
            writeAll(seed.point() / "CONFIG.TXT", kOld);
        }
        ScopedPath path(tools.string());
        SteppedHost host(folder->path().string());
        World world;
        std::optional<Mount> first;
        if (race.mountFirst) {
            // The optional lets the row unmount the drive at a moment of its choosing, before the
            // image is inspected.
            first.emplace(kFirst);
            ASSERT_TRUE(first->mounted());
            world.point = first->point();
        } else {
            // The drive's loop device, attached but not mounted, named as the source of a tmpfs.
            SystemVolumeHost system;
            // Attaches the image without mounting it. The drive's own file system is then nowhere
            // in the folder tree, only its device exists.
            const auto attached = system.runProgram({"losetup", {"-f", "--show", image(kFirst).string()}},
                                                    ChildStreams::Captured);
            ASSERT_TRUE(attached && attached->exitCode == 0);
            world.firstLoop = attached->out.substr(0, attached->out.find('\n'));
            world.point = folder->path() / "look-alike";
            fs::create_directories(world.point);
            // The mount table now names the drive's device as a source, but the file system behind
            // it is a tmpfs in memory. Going by the source alone would send the configuration
            // there.
            ASSERT_TRUE(run({"mount", "-t", "tmpfs", world.firstLoop, world.point.string()}));
            world.extraMounts.push_back(world.point);
        }
        std::string expectedError = race.error;
        if (std::string(race.name).starts_with("another file system")) {
            // Lies on top of the drive's own mount, so its path now leads into the tmpfs, although
            // the drive is still in the mount table.
            ASSERT_TRUE(run({"mount", "-t", "tmpfs", "cover", world.point.string()}));
            world.extraMounts.push_back(world.point);
            expectedError = "The drive's folder " + world.point.string() +
                            " is covered by another file system; unmount it and try again.";
        }
        // The second writer has a host without the hook, so its write does not set off the row's
        // action again.
        OwnDrivesHost plain(folder->path().string());
        world.secondWriter = [&] {
            return write_config_to_device(plain, "q4800", "Format=CSV\r\n");
        };
        // Set before the drive is pinned, as the pinned drive gets a copy.
        host.onStep = [&](DriveStep step) {
            if (step == race.at && race.act) {
                race.act(world);
            }
        };

        const auto started = std::chrono::steady_clock::now();
        std::expected<void, CommandError> result;
        {
            // The block ends the life of this object before the clean-up below starts unmounting.
            // The same object writes, reads back and ejects, so it must stay with the drive it
            // wrote.
            backend::VolumeHandOffDrive drive(host, "q4800");
            result = drive.write(kText);
            if (result) {
                const auto state = drive.readBack();
                ASSERT_TRUE(state);
                EXPECT_TRUE(state->present);
                // In the rows that plug in a second drive, reading through a new search would find
                // two matches and no text.
                EXPECT_EQ(state->configText, kText) << "read back from the drive that was written";
                if (race.eject) {
                    // Replaces the result of the write, so the checks below judge the eject in
                    // these rows.
                    result = drive.eject();
                }
            }
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "never waits long";
        if (expectedError.empty()) {
            EXPECT_TRUE(result) << result.error().message;
        } else {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error().message, expectedError);
        }

        // Whatever was mounted over or beside the drive holds nothing of the write.
        for (auto it = world.extraMounts.rbegin(); it != world.extraMounts.rend(); ++it) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(*it / "CONFIG.TXT"))) << it->string();
            run({"umount", it->string()});
        }
        if (!world.firstLoop.empty()) {
            // A device attached by hand stays attached until it is given back; the ones mount
            // attached are freed by umount.
            run({"losetup", "-d", world.firstLoop});
        }
        if (race.eject && expectedError.empty()) {
            EXPECT_FALSE(isMountPoint(world.point)) << "the first drive was ejected";
        }
        if (world.second) {
            EXPECT_TRUE(isMountPoint(world.second->point())) << "the next drive stays mounted";
            EXPECT_FALSE(fs::exists(world.second->point() / "CONFIG.TXT")) << "the next drive is untouched";
        }
        // Both go before the checks below: these look at the bare folder, and the image is then
        // mounted a second time. After an eject this umount finds nothing to do.
        world.second.reset();
        first.reset();
        // The computer's own disk under the mount point, and the drive itself.
        EXPECT_FALSE(isMountPoint(world.point));
        // With nothing mounted any more, the path shows the folder on the computer's disk. A write
        // that had gone there while the drive was away would come to light now.
        EXPECT_FALSE(fs::exists(fs::symlink_status(world.point / "CONFIG.TXT")));
        EXPECT_FALSE(fs::exists(fs::symlink_status(world.point / "CONFIG.TXT.tmp")));
        // Checked in the failing rows too: the report and the drive's content are separate
        // promises, as the lazy unmount shows.
        EXPECT_EQ(configOnImage(kFirst), race.onFirst);
        EXPECT_EQ(configOnImage(kSecond), "");
    }
}

} // namespace
} // namespace kc::device

namespace kc::device {
namespace {

// Drives mounted through fusefat, whose mount names its source as it likes: the real drive's own FUSE
// mount, and a look-alike that names the real drive's loop device but serves another image.
class FuseDrives : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "needs root to make, attach and mount FAT images";
        }
        // The tool alone is not enough, since a FUSE mount also needs the kernel's device.
        if (!findOnSearchPath("fusefat") || !fs::exists("/dev/fuse")) {
            GTEST_SKIP() << "fusefat or /dev/fuse is missing";
        }
        for (int attempt = 0; otherDriveMounted(); ++attempt) {
            if (attempt == 60) {
                GTEST_SKIP() << "another process keeps a drive labelled Q-4800 mounted";
            }
            ::sleep(1);
        }
    }

    void TearDown() override {
        // Mounts go before the loop devices they use, the last one first. After a skip both lists
        // are empty.
        for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) {
            unmountPatiently(it->string());
        }
        for (const std::string& loop : loops_) {
            runTool({"losetup", "-d", loop});
        }
    }

    // A FAT image labelled `label` with the volume serial `serial` (8 hex digits).
    fs::path fatImage(const std::string& name, const std::string& label, const std::string& serial) {
        const fs::path image = folder_.path() / name;
        std::ofstream(image, std::ios::binary).close();
        fs::resize_file(image, 8 * 1024 * 1024);
        // An EXPECT, because ASSERT cannot be used in a function that returns a value; the test
        // goes on and fails at the mount.
        EXPECT_TRUE(runTool({"mkfs.vfat", "-n", label, "-i", serial, image.string()}));
        return image;
    }
    std::string attach(const fs::path& image) {
        const auto loop = runTool({"losetup", "-f", "--show", image.string()});
        EXPECT_TRUE(loop);
        // A failed attach is stored as an empty name. The caller then gets that name, and
        // detaching it at the end fails without harm.
        loops_.push_back(loop ? loop->out.substr(0, loop->out.find('\n')) : std::string());
        return loops_.back();
    }
    fs::path point(const std::string& name) {
        const fs::path at = folder_.path() / name;
        fs::create_directories(at);
        return at;
    }
    // source is what fusefat serves, fsname is what the mount table will name as the source.
    // Passing two different devices makes a look-alike; only a mount that succeeded is noted for
    // TearDown.
    bool mountFuse(const std::string& source, const std::string& fsname, const fs::path& at) {
        if (!runTool({"fusefat", "-o", "rw+,fsname=" + fsname, source, at.string()})) {
            return false;
        }
        mounts_.push_back(at);
        return true;
    }
    bool mountKernel(const std::string& device, const fs::path& at) {
        // The device is attached already, so no loop option is needed.
        if (!runTool({"mount", device, at.string()})) {
            return false;
        }
        mounts_.push_back(at);
        return true;
    }

    TempFolder folder_;
    std::vector<fs::path> mounts_;
    std::vector<std::string> loops_;
};

TEST_F(FuseDrives, handOff_aLookAlikeFuseSourceNeverTakesTheRealDrivesWrite) {
    // The real drive is ext4, which every kernel here mounts; the look-alike is a FAT image.
    const fs::path realImage = folder_.path() / "real.img";
    std::ofstream(realImage, std::ios::binary).close();
    fs::resize_file(realImage, 4 * 1024 * 1024);
    // A fixed UUID lets the test name the exact volume id it expects from the hand-off.
    const std::string kUuid = "0f0e0d0c-0b0a-4908-8706-050403020100";
    ASSERT_TRUE(runTool({"mkfs.ext4", "-q", "-F", "-L", "Q-4800", "-U", kUuid, realImage.string()}));
    const std::string loop = attach(realImage);
    const fs::path decoyImage = fatImage("decoy.img", "DECOY", "0BADF00D");
    // The look-alike first, so that it comes first in the mount table too.
    const fs::path decoy = point("decoy");
    // Serves the DECOY image but names the real drive's loop device. Whoever reads the label from
    // the named device sees Q-4800 at this folder too.
    ASSERT_TRUE(mountFuse(decoyImage.string(), loop, decoy));
    const fs::path real = point("real");
    ASSERT_TRUE(mountKernel(loop, real));
    OwnDrivesHost host(folder_.path().string());
    const auto status = find_device_volume(host, "q4800");
    ASSERT_TRUE(status);
    // Two mounts name the same device, and the one made by the kernel settles which is the drive.
    EXPECT_EQ(status->matchCount, 1u);
    EXPECT_EQ(status->path, real.string()) << "the kernel's mount is the drive";

    backend::testing::FakeHost services;
    services.environment["APPDATA"] = folder_.path().string();
    const backend::HandOff request{
        "kalvorne-cli", "q4800", real.string(), std::nullopt, std::nullopt, "Format=GPX\r\n", false, {}, {}};
    const auto outcome = backend::hand_off_to_device(host, request, services.services()).value();
    EXPECT_TRUE(outcome.success()) << outcome.message.value_or("");
    ASSERT_TRUE(outcome.drive);
    // The device's name varies, so the expected value takes it from the outcome itself. If it were
    // unset, "-" would stand in and the comparison would fail.
    EXPECT_EQ(*outcome.drive,
              (model::DriveIdentity{real.string(), kUuid, outcome.drive->device.value_or("-")}));
    EXPECT_EQ(readAll(real / "CONFIG.TXT"), "Format=GPX\r\n");
    EXPECT_FALSE(fs::exists(decoy / "CONFIG.TXT")) << "the look-alike holds nothing of the write";
}

TEST_F(FuseDrives, handOff_aDriveMountedOnlyThroughFuseIsNamedByItsOwnSerial) {
    // Eight hex digits go in as the serial; the volume id comes out as 1A2B-3C4D, in two groups
    // with a hyphen.
    const std::string loop = attach(fatImage("fat.img", "Q-4800", "1A2B3C4D"));
    const fs::path at = point("fat drive");
    // Source and fsname agree here: an honest FUSE mount, the only one of this device.
    ASSERT_TRUE(mountFuse(loop, loop, at)) << "fusefat failed";
    OwnDrivesHost host(folder_.path().string());
    backend::testing::FakeHost services;
    services.environment["APPDATA"] = folder_.path().string();
    const backend::HandOff request{
        "kalvorne-cli", "q4800", at.string(), std::nullopt, std::nullopt, "Format=CSV\r\n", false, {}, {}};
    const auto outcome = backend::hand_off_to_device(host, request, services.services()).value();
    EXPECT_TRUE(outcome.success()) << outcome.message.value_or("");
    ASSERT_TRUE(outcome.drive);
    EXPECT_EQ(outcome.drive->volumeId, "1A2B-3C4D") << "read from the device, not from the FUSE mount";
    ASSERT_TRUE(outcome.entry);
    // The journal entry has to carry the same id as the outcome, so that the drive can be
    // recognised from the journal later.
    EXPECT_EQ(outcome.entry->volumeId, "1A2B-3C4D");
    EXPECT_EQ(readAll(at / "CONFIG.TXT"), "Format=CSV\r\n");

    // A second FUSE mount naming the same device makes two claims: neither is written.
    const fs::path decoy = point("decoy");
    // The image served is labelled DECOY, but the mount names the real device, and the label found
    // there is Q-4800. With no kernel mount to settle it, both claims count.
    ASSERT_TRUE(mountFuse(fatImage("decoy.img", "DECOY", "0BADF00D").string(), loop, decoy));
    const auto status = find_device_volume(host, "q4800");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->matchCount, 2u);
    const auto refused = backend::hand_off_to_device(host, request, services.services()).value();
    // The same request that worked before is now refused: with two claims on the name, no drive is
    // chosen.
    EXPECT_EQ(model::wordOf(refused.write), "failed");
    EXPECT_FALSE(fs::exists(decoy / "CONFIG.TXT"));
}

} // namespace
} // namespace kc::device
