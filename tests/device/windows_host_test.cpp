// The Windows host for real, run under Wine by tools/run-windows-tests.sh. That script maps the six
// drive letters of KC_TEST_DRIVES to folders whose .windows-label files hold, in this order, the
// labels of kDriveLabels. Wine keeps reading a label it has read once for a while, so the labels stay
// fixed during the run; a case that needs fewer drives looks at a subset of the real drive list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include <windows.h>

#include <winioctl.h>

#include "device/device_volume.h"
#include "tests/device/status_printer.h"
#include "tests/device/test_files.h"

namespace kc::device {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An unset variable reads as empty text. The check for null has to come first, because building a
// std::string from a null pointer is undefined.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

using test::readAll;
using test::writeAll;

// The position counts: label i belongs to roots[i], and the tests pick drives by these indices.
// Drives 0, 4 and 5 match Q-4800 after trimming and case folding; 1, 2 and 3 are near misses with
// an underscore, an en dash and an extra digit.
const std::vector<std::string> kDriveLabels{" q-4800 ",
                                            "Q_4800",
                                            "Q\xE2\x80\x93"
                                            "4800",
                                            "Q-48000",
                                            "Q-4800",
                                            "q-4800"};

// The real host, seeing only the listed drives of the real drive list.
class DriveSubsetHost : public SystemVolumeHost {
public:
    // Compared as exact text with the root of a listed volume, so entries need the form the host
    // reports, a letter, a colon and a backslash.
    std::set<std::string> roots;
    std::vector<std::chrono::milliseconds> sleeps;
    std::function<void()> onThirdSleep;

    // Filters the real list after reading it, so labels still come from the system. A listing that
    // failed stays nullopt and is not turned into an empty list.
    std::optional<std::vector<MountedVolume>> listVolumes() override {
        auto volumes = SystemVolumeHost::listVolumes();
        if (volumes) {
            std::erase_if(*volumes,
                          [&](const MountedVolume& volume) { return !roots.contains(volume.root); });
        }
        return volumes;
    }
    // Returns at once and just records the duration, so waits cost no time and a test can compare
    // the exact sequence. The hook runs after the third duration is recorded, which means before
    // the caller's next look at the drive.
    void sleepFor(std::chrono::milliseconds duration) override {
        sleeps.push_back(duration);
        if (sleeps.size() == 3 && onThirdSleep) {
            onThirdSleep();
        }
    }
    // The eject's wait asks the drive held whether it is still mounted: held by its path, the narrowed
    // drive list above answers that, so a test can make the drive go.
    bool pinByPath = false;
    std::expected<std::unique_ptr<PinnedDrive>, CommandError> pinDrive(const std::string& root) override {
        // The qualified names choose the base version directly. With VolumeHost's version the
        // drive is judged through listVolumes above; with SystemVolumeHost's version, erasing a
        // root from the set is not meant to make the drive go.
        return pinByPath ? VolumeHost::pinDrive(root) : SystemVolumeHost::pinDrive(root);
    }
};

class WindowsDrives : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string drives = env("KC_TEST_DRIVES");
        // Each drive takes two characters, a letter and its colon, so six labels need a text of
        // 12. Any other length, including the empty text of an unset variable, skips the test.
        if (drives.size() != 2 * kDriveLabels.size()) {
            GTEST_SKIP() << "KC_TEST_DRIVES does not name six drives; run through tools/run-windows-tests.sh";
        }
        for (std::size_t i = 0; i + 1 < drives.size(); i += 2) {
            // Cuts the text in pairs: "E:F:" gives "E:\" and "F:\". The order is kept, which ties
            // each root to its label in kDriveLabels.
            roots.push_back(drives.substr(i, 2) + "\\");
        }
        // The mapped folders outlive a single test, so files left by an earlier one are cleared
        // here. A missing file is no error for fs::remove.
        fs::remove(fs::path(roots[0]) / "CONFIG.TXT");
        fs::remove(fs::path(roots[0]) / "CONFIG.TXT.tmp");
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // The process id in the name keeps two test processes running at the same time from
        // sharing canned answers and argument records.
        standIn = fs::path(temp) / ("kc-standin-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(standIn);
        SetEnvironmentVariableW(L"KC_STANDIN_DIR", standIn.wstring().c_str());
    }
    // GoogleTest calls this after a skipped SetUp as well, when standIn is still empty. The
    // overload with an error code keeps a folder that can't be removed from throwing.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(standIn, ignored);
    }

    // Canned answer of the next stand-in run.
    void answer(int exitCode, std::string_view out = "", std::string_view err = "") {
        // The answer stays in place until the next call replaces it, and the three files are
        // written together so that no output of an earlier answer remains.
        writeAll(standIn / "exit", std::to_string(exitCode));
        writeAll(standIn / "stdout", out);
        writeAll(standIn / "stderr", err);
    }
    // Splits the record at its NUL bytes, so arguments may hold spaces, quotes and line feeds, and
    // two NULs in a row give an empty argument. The last argument needs its closing NUL too, since
    // that is what moves start past the end of the record.
    std::vector<std::string> received(const char* program) {
        const std::string record = readAll(standIn / (std::string(program) + ".args"));
        std::vector<std::string> args;
        for (std::size_t start = 0; start < record.size();) {
            const std::size_t end = record.find('\0', start);
            args.push_back(record.substr(start, end - start));
            start = end + 1;
        }
        return args;
    }
    // Builds a fresh host from indices into roots, so recorded sleeps and the hook are not shared
    // between two subsets.
    DriveSubsetHost subset(std::initializer_list<std::size_t> drives) const {
        DriveSubsetHost host;
        for (std::size_t i : drives) {
            host.roots.insert(roots[i]);
        }
        return host;
    }

    std::vector<std::string> roots;
    fs::path standIn;
};

TEST_F(WindowsDrives, listVolumes_readsEveryMappedDriveAndItsLabel) {
    SystemVolumeHost host;
    const auto volumes = host.listVolumes();
    ASSERT_TRUE(volumes);
    std::vector<std::string> found(roots.size());
    for (const MountedVolume& volume : *volumes) {
        // Drives outside the mapped six, such as the system drive, find no equal root and are
        // passed over.
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (volume.root == roots[i]) {
                ASSERT_TRUE(volume.label);
                found[i] = *volume.label;
            }
        }
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // Compares whether the labels match, not their text, so a label that comes back in a
        // slightly different form still passes if it matches or misses as intended.
        EXPECT_EQ(volume_labels_match(found[i], "Q-4800"), volume_labels_match(kDriveLabels[i], "Q-4800"))
            << roots[i] << " read as " << ::testing::PrintToString(found[i]);
    }
    EXPECT_EQ(found[4], "Q-4800");
}

TEST_F(WindowsDrives, listVolumes_passesOverNetworkAndDiscDrives) {
    // Both are labelled Q-4800: asked for their labels, they would be found.
    const std::string passedOver = env("KC_TEST_PASSED_OVER_DRIVES");
    ASSERT_EQ(passedOver.size(), 4u);
    const std::string network = passedOver.substr(0, 2) + "\\";
    const std::string disc = passedOver.substr(2, 2) + "\\";
    ASSERT_EQ(GetDriveTypeA(network.c_str()), static_cast<UINT>(DRIVE_REMOTE));
    ASSERT_EQ(GetDriveTypeA(disc.c_str()), static_cast<UINT>(DRIVE_CDROM));
    SystemVolumeHost host;
    const auto volumes = host.listVolumes();
    ASSERT_TRUE(volumes);
    for (const MountedVolume& volume : *volumes) {
        EXPECT_NE(volume.root, network);
        EXPECT_NE(volume.root, disc);
    }
}

TEST_F(WindowsDrives, findDeviceVolume_countsMatchingDrives) {
    struct Case {
        // The index lists live as long as the table: initialising the member from braces extends
        // the lifetime of the array behind it.
        std::initializer_list<std::size_t> drives;
        DeviceVolumeStatus status;
    };
    // A root is expected for exactly one match. Drives 0 and 4 both match, so that row expects a
    // count of 2, the last flag set and no root, rather than a pick of the first drive.
    const Case cases[] = {
        {{1, 2, 3}, {}},
        {{0, 1, 2, 3}, {true, roots[0], "Q-4800", 1, false}},
        {{3, 4}, {true, roots[4], "Q-4800", 1, false}},
        {{0, 4}, {false, std::nullopt, "Q-4800", 2, true}},
        {{0, 1, 4, 5}, {false, std::nullopt, "Q-4800", 3, true}},
    };
    for (const Case& c : cases) {
        DriveSubsetHost host = subset(c.drives);
        const auto status = find_device_volume(host, "q4800");
        ASSERT_TRUE(status);
        // Checked ahead of the whole status so that a wrong count shows up as a plain number in
        // the output.
        EXPECT_EQ(status->matchCount, c.status.matchCount) << "drives: " << c.drives.size();
        EXPECT_EQ(*status, c.status);
    }
    // Without a host argument the real drive list is used. It holds all six mapped drives, of
    // which 0, 4 and 5 match, hence 3.
    const auto whole = find_device_volume("q4800");
    ASSERT_TRUE(whole);
    EXPECT_EQ(*whole, (DeviceVolumeStatus{false, std::nullopt, "Q-4800", 3, true}))
        << "the unfiltered drive list";
}

TEST_F(WindowsDrives, writeConfig_replacesThroughTemporaryFile) {
    DriveSubsetHost host = subset({0, 1});
    const fs::path drive(roots[0]);
    // The old text is longer than the new one, so bytes left over from writing in place without
    // truncating would show in the comparison below.
    writeAll(drive / "CONFIG.TXT", "an older and longer configuration text\r\n");
    writeAll(drive / "CONFIG.TXT.tmp", "left behind");
    ASSERT_TRUE(write_config_to_device(host, "q4800", "Format=GPX\r\nZeit=\xC3\xA4\n"));
    EXPECT_EQ(readAll(drive / "CONFIG.TXT"), "Format=GPX\r\nZeit=\xC3\xA4\n");
    EXPECT_FALSE(fs::exists(drive / "CONFIG.TXT.tmp"));

    // Drives 1 and 2 are the near misses, so nothing matches and the write has to end with the
    // message for a missing device.
    DriveSubsetHost none = subset({1, 2});
    const auto refused = write_config_to_device(none, "q4800", "x");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message,
              "Q-4800 not found. Plug in the device and wait until a drive named Q-4800 appears.");
}

// The lock is a file at the drive's root that one program at a time may hold, gone once let go of.
TEST_F(WindowsDrives, lockForWriting_isHeldByTheDriveAndGoneAfterwards) {
    DriveSubsetHost host = subset({0, 1});
    auto first = host.pinDrive(roots[0]);
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_EQ((*first)->identity().path, roots[0]);
    EXPECT_TRUE((*first)->identity().volumeId);
    {
        auto held = (*first)->lockForWriting(CommandError{"busy"});
        ASSERT_TRUE(held) << held.error().message;
        const auto second = write_config_to_device(host, "q4800", "x");
        ASSERT_FALSE(second);
        EXPECT_EQ(second.error().message, "Q-4800 is being written by another program");
    }
    EXPECT_FALSE(fs::exists(fs::path(roots[0]) / "CONFIG.TXT.lock"));
    EXPECT_TRUE(write_config_to_device(host, "q4800", "x"));
}

TEST_F(WindowsDrives, writeConfig_makesTemporaryFileAnewAndFollowsNoLink) {
    DriveSubsetHost host = subset({0, 1});
    const fs::path drive(roots[0]);
    writeAll(drive / "CONFIG.TXT", "old\r\n");

    // A leftover temporary file that cannot be removed (held open without delete sharing) is not
    // written through: the write fails with the system's text and CONFIG.TXT stays as it was.
    const fs::path temporary = drive / "CONFIG.TXT.tmp";
    writeAll(temporary, "left behind");
    const HANDLE held =
        CreateFileW(temporary.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto refused = write_config_to_device(host, "q4800", "new\r\n");
    // Closed before the first assertion on the result, because a failing ASSERT leaves the
    // function and would keep the file locked for later tests.
    CloseHandle(held);
    ASSERT_FALSE(refused);
    // regex_match covers the whole message: some text on a single line, then the error number in
    // parentheses. The text itself depends on the system, so it is not compared.
    EXPECT_TRUE(std::regex_match(refused.error().message, std::regex(R"([^\r\n]+ \(os error \d+\))")))
        << refused.error().message;
    EXPECT_EQ(readAll(drive / "CONFIG.TXT"), "old\r\n");
    EXPECT_EQ(readAll(temporary), "left behind");

    // A link planted as the temporary file, leading off the drive, is replaced and not followed.
    const fs::path outside = standIn / "outside.txt";
    writeAll(outside, "precious");
    // The link needs a free name, since CreateSymbolicLinkW fails if something of that name
    // exists.
    fs::remove(temporary);
    if (!CreateSymbolicLinkW(temporary.c_str(), outside.c_str(),
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        GTEST_SKIP() << "this system makes no symbolic links (error " << GetLastError() << ")";
    }
    ASSERT_TRUE(write_config_to_device(host, "q4800", "new\r\n"));
    EXPECT_EQ(readAll(drive / "CONFIG.TXT"), "new\r\n");
    EXPECT_EQ(readAll(outside), "precious");
    // symlink_status looks at the link itself. A plain exists would follow it and judge the target
    // instead.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
}

TEST_F(WindowsDrives, readBackFromDevice_readsUnbufferedUpToLimit) {
    SystemVolumeHost host;
    const fs::path drive(roots[0]);
    // Longer than one unbuffered block, and not a whole number of sectors.
    std::string longText(64 * 1024 * 2 + 77, 'x');
    // Position 70000 lies past the first 65536 bytes, so a block that is repeated or put in the
    // wrong place changes the result.
    longText[70000] = 'y';
    writeAll(drive / "CONFIG.TXT", longText);
    const std::string path = (drive / "CONFIG.TXT").string();
    // The limit is one above the length of 131149 bytes, so the result has to stop at the end of
    // the file, without padding up to a full sector.
    EXPECT_EQ(host.readBackFromDevice(path, longText.size() + 1), longText);
    // The limit of 70001 ends right on the 'y' and is no multiple of 512, so the last block read
    // has to be cut to size.
    EXPECT_EQ(host.readBackFromDevice(path, 70001), longText.substr(0, 70001));
    const auto missing = host.readBackFromDevice(roots[0] + "missing.txt", 10);
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().message.ends_with("(os error 2)")) << missing.error().message;
}

// A drive whose file gains bytes after the write-through rename: the read-back has to see them.
class GrowingDriveHost : public DriveSubsetHost {
public:
    std::expected<std::unique_ptr<PinnedDrive>, CommandError> pinDrive(const std::string& root) override {
        auto drive = SystemVolumeHost::pinDrive(root);
        // The step handler is kept by the drive and runs after this call has returned, so it holds
        // its own copy of root rather than a reference.
        if (drive) {
            (*drive)->onStep = [root](DriveStep step) {
                // Appends 4 bytes to the 12 already written. The stream is a temporary that closes
                // at the end of the statement, so the bytes are handed over before the read-back
                // starts.
                if (step == DriveStep::BeforeReadBack)
                    std::ofstream(fs::path(root) / "CONFIG.TXT", std::ios::binary | std::ios::app) << "tail";
            };
        }
        return drive;
    }
};

TEST_F(WindowsDrives, writeConfig_verifiesAfterWriteThroughRename) {
    GrowingDriveHost host;
    host.roots = {roots[0], roots[1]};
    const auto result = write_config_to_device(host, "q4800", "Format=GPX\r\n");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message,
              "CONFIG.TXT on Q-4800 does not read back as written (it holds more than the 12 bytes written). "
              "Write it again; if this repeats, the drive may be full or failing.");
    EXPECT_FALSE(fs::exists(fs::path(roots[0]) / "CONFIG.TXT.tmp")) << "the rename itself went through";
}

TEST_F(WindowsDrives, readDeviceState_readsConfigAndInfoAtRoot) {
    DriveSubsetHost host = subset({0, 1});
    const fs::path drive(roots[0]);
    // SetUp clears just the CONFIG files, so an INFO.TXT from elsewhere would otherwise fill the
    // two fields expected to be empty.
    fs::remove(drive / "INFO.TXT");
    writeAll(drive / "CONFIG.TXT", "A=1\r\n");
    const auto pending = read_device_state(host, "q4800");
    ASSERT_TRUE(pending);
    EXPECT_EQ(*pending, (DeviceState{true, roots[0], true, "A=1\r\n", {}, {}}));

    fs::remove(drive / "CONFIG.TXT");
    fs::create_directory(drive / "CONFIG.TXT"); // a folder of that name is no pending file
    writeAll(drive / "INFO.TXT", "FW=2.1\r\n");
    const auto taken = read_device_state(host, "q4800");
    ASSERT_TRUE(taken);
    EXPECT_FALSE(taken->configPending);
    EXPECT_EQ(taken->infoText, "FW=2.1\r\n");
    ASSERT_TRUE(taken->infoModifiedAt);
    // The time is in seconds since 1970. Ten minutes of tolerance absorb clock differences but
    // still catch a wrong unit or epoch, or a shift by an hour.
    EXPECT_LT(std::abs(*taken->infoModifiedAt - static_cast<std::int64_t>(std::time(nullptr))), 600);
    // CONFIG.TXT is a folder here; fs::remove deletes it because it is empty.
    fs::remove(drive / "CONFIG.TXT");
    fs::remove(drive / "INFO.TXT");
}

TEST_F(WindowsDrives, fileFailures_carrySystemTextAndCode) {
    SystemVolumeHost host;
    // The character before the bracket must not be a space or a line end, so the line break that
    // Windows puts after its messages has to be trimmed. Group 1 captures the code.
    const std::regex form(R"(^[^\r\n]*[^\r\n ] \(os error (\d+)\)$)");
    std::smatch match;

    // The missing folder gives code 3, path not found; the two cases below lack just the file and
    // give code 2. match points into the message, so each result has to outlive its check.
    const auto created = host.createFile(roots[0] + "no\\such\\folder\\CONFIG.TXT");
    ASSERT_FALSE(created);
    ASSERT_TRUE(std::regex_match(created.error().message, match, form)) << created.error().message;
    EXPECT_EQ(match[1], "3");

    const auto opened = host.openExisting(roots[0] + "missing.txt");
    ASSERT_FALSE(opened);
    ASSERT_TRUE(std::regex_match(opened.error().message, match, form)) << opened.error().message;
    EXPECT_EQ(match[1], "2");

    const auto started = host.runProgram(ProgramCall{"kc-no-such-program", {}}, ChildStreams::Captured);
    ASSERT_FALSE(started);
    ASSERT_TRUE(std::regex_match(started.error().message, match, form)) << started.error().message;
    EXPECT_EQ(match[1], "2");
}

TEST_F(WindowsDrives, runProgram_argumentsReachChildUnchanged) {
    answer(7, "out\r\n\xC3\xA9", "err");
    // Windows passes one command line, so these arguments test the quoting. The empty one vanishes
    // unless quoted, backslashes need doubling just before a quote, and "trail \" gets quotes for
    // its space, where its last backslash would otherwise escape the closing one.
    const std::vector<std::string> args{"",
                                        "a b",
                                        "tab\there",
                                        "q\"uote",
                                        "back\\\\",
                                        "back\\\\\"q",
                                        "trail \\",
                                        "line\nfeed",
                                        "{x} 'y'",
                                        "\xC3\xA9",
                                        std::string(kVolumeListingScript)};
    SystemVolumeHost host;
    const auto output = host.runProgram(ProgramCall{"powershell", args}, ChildStreams::Captured);
    ASSERT_TRUE(output) << output.error().message;
    EXPECT_EQ(output->exitCode, 7);
    EXPECT_EQ(output->out, "out\r\n\xC3\xA9");
    EXPECT_EQ(output->err, "err");
    EXPECT_EQ(received("powershell"), args);
}

// The real host with the drive list switched off, so that the PowerShell listing is used.
class NoDriveListHost : public SystemVolumeHost {
public:
    // nullopt says that there is no drive list to use; an empty list would be an answer in itself.
    std::optional<std::vector<MountedVolume>> listVolumes() override { return std::nullopt; }
};

TEST_F(WindowsDrives, matchingVolumeRoots_fallsBackToPowerShellListing) {
    NoDriveListHost host;
    // E and F are taken: the colon after F is optional, and its label matches after trimming and
    // case folding. C has no label, the fourth line has no drive letter, and G has another label.
    answer(0, "C|\r\nE|Q-4800\r\nF:|q-4800 \r\n|Q-4800\r\nG|Data\r\n");
    EXPECT_EQ(matching_volume_roots(host, "Q-4800"), (std::vector<std::string>{"E:\\", "F:\\"}));
    EXPECT_EQ(received("powershell"),
              (std::vector<std::string>{"-NoProfile", "-Command", std::string(kVolumeListingScript)}));

    // The output holds a matching line, yet the exit code of 1 makes the whole listing count for
    // nothing.
    answer(1, "E|Q-4800\r\n");
    EXPECT_TRUE(matching_volume_roots(host, "Q-4800").empty());
}

TEST_F(WindowsDrives, ejectDevice_runsScriptAndWaitsForDriveToGo) {
    DriveSubsetHost host = subset({0, 1});
    host.pinByPath = true;
    // Erasing the root makes the narrowed list, and with it the drive pinned by path, report the
    // drive as gone. The three waits recorded below double from 10 ms.
    host.onThirdSleep = [&] {
        host.roots.erase(roots[0]);
    }; // the drive leaves the list
    answer(0);
    ASSERT_TRUE(eject_device_volume(host, "q4800"));
    // A look at once, then after a back-off: gone at the look after the third wait.
    EXPECT_EQ(host.sleeps, (std::vector<std::chrono::milliseconds>{10ms, 20ms, 40ms}));
    // The script is given the drive without its backslash, as in "E:".
    EXPECT_EQ(received("powershell"),
              (std::vector<std::string>{"-NoProfile", "-Command", ejectScript(roots[0].substr(0, 2))}));

    DriveSubsetHost failing = subset({0});
    // The blank lines around the error text have to be trimmed off before it goes between the
    // brackets of the message.
    answer(1, "", "\r\nException calling \"InvokeVerb\"\r\n");
    const auto failed = eject_device_volume(failing, "q4800");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message,
              "Could not eject Q-4800 automatically (Exception calling \"InvokeVerb\"). Use "
              "Safely Remove Hardware in the system tray, then unplug the device.");
}

// Defines (or, without a folder, removes) a drive letter through Wine's mount manager, as winecfg does and
// as a drive arrives there; nothing of the kind on Windows.
class WineDriveLetter {
public:
    explicit WineDriveLetter(wchar_t letter) : letter_(letter) {
        using UnixName = char*(__cdecl*)(const wchar_t*);
        unixName_ = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    }
    ~WineDriveLetter() { define(nullptr); }
    bool available() const { return unixName_ != nullptr; }

    bool define(const fs::path* folder) {
        // Wine's own layout of the request (its include/ddk/mountmgr.h).
        struct Request {
            ULONG size;
            ULONG type;
            ULONG fsType;
            DWORD serial;
            ULONGLONG unixDevice;
            WCHAR letter;
            USHORT mountPointOffset;
            USHORT deviceOffset;
            USHORT labelOffset;
        };
        std::string buffer(sizeof(Request), '\0');
        if (folder != nullptr) {
            char* unix = unixName_(folder->wstring().c_str());
            buffer.append(unix).push_back('\0');
            HeapFree(GetProcessHeap(), 0, unix);
        }
        auto* request = reinterpret_cast<Request*>(buffer.data());
        request->size = static_cast<ULONG>(buffer.size());
        request->type = DRIVE_REMOVABLE;
        request->letter = letter_;
        request->mountPointOffset = folder != nullptr ? sizeof(Request) : 0;
        const HANDLE manager =
            CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD returned = 0;
        const bool done =
            DeviceIoControl(manager, CTL_CODE('m', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS),
                            buffer.data(), request->size, nullptr, 0, &returned, nullptr);
        CloseHandle(manager);
        return done;
    }

private:
    wchar_t letter_;
    char*(__cdecl* unixName_)(const wchar_t*) = nullptr;
};

// A drive taken the moment it arrives, as a waiting write takes it: held, and still the drive held at
// its next look. Under Wine a handle of a drive that has just arrived answers for a moment with the
// serial number of Z: (see pinDrive), which made a write fail as "no longer the one that was found".
TEST_F(WindowsDrives, pinDrive_holdsADriveTheMomentItArrives) {
    WineDriveLetter letter(L'M');
    if (!letter.available()) {
        GTEST_SKIP() << "drives arrive through Wine's mount manager only under Wine";
    }
    const fs::path folder = standIn / "arriving";
    fs::create_directories(folder);
    writeAll(folder / ".windows-label", "Q-4800");
    SystemVolumeHost host;
    for (int round = 0; round < 12; ++round) {
        ASSERT_TRUE(letter.define(nullptr));
        ASSERT_TRUE(letter.define(&folder));
        bool found = false;
        for (int look = 0; look < 5000 && !found; ++look) {
            for (const MountedVolume& volume : host.listVolumes().value_or(std::vector<MountedVolume>{})) {
                found = found || (volume.root == "M:\\" && volume.label == "Q-4800");
            }
        }
        ASSERT_TRUE(found) << "round " << round;
        const auto drive = host.pinDrive("M:\\");
        ASSERT_TRUE(drive) << "round " << round << ": " << drive.error().message;
        EXPECT_TRUE((*drive)->mounted()) << "round " << round;
    }
}

TEST_F(WindowsDrives, revealPath_startsExplorerWithSelectSwitch) {
    answer(0);
    ASSERT_TRUE(reveal_path("C:\\dir with space\\"));
    EXPECT_EQ(received("explorer"), std::vector<std::string>{"/select,C:\\dir with space\\"});

    // Explorer's status once its window has opened.
    answer(1);
    ASSERT_TRUE(reveal_path("E:\\"));
    EXPECT_EQ(received("explorer"), std::vector<std::string>{"/select,E:\\"});

    answer(2);
    const auto failed = reveal_path("E:\\");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "Could not reveal path in Explorer.");
    EXPECT_EQ(received("explorer"), std::vector<std::string>{"/select,E:\\"});
}

} // namespace
} // namespace kc::device
