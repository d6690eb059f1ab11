/*
 * Checks how the state of a plugged-in device is read from its drive: whether CONFIG.TXT still
 * lies there, which counts as pending, and what INFO.TXT says and when it was modified. The fake
 * host supplies volumes, files and times, and the result is compared as a whole, so a field filled
 * by mistake fails too. Reading must start no program, and an unsupported id must be turned down
 * before the volumes are listed.
 */
#include <gtest/gtest.h>

#include "device/device_volume.h"
#include "tests/device/fake_volume_host.h"

namespace kc::device {
namespace {

using test_support::FakeVolumeHost;
using test_support::volume;

constexpr const char* kConfig = "E:\\CONFIG.TXT";
constexpr const char* kInfo = "E:\\INFO.TXT";

TEST(DeviceState, readDeviceState_tellsPendingFromTaken) {
    struct Case {
        const char* name;
        std::vector<MountedVolume> volumes;
        std::map<std::string, std::string> files;
        DeviceState state;
    };
    // Expected values run in the order present, path, pending, configuration text, info text, info
    // time. With two matching drives, the second in lower case, the state stays empty although
    // files exist, because it is unclear which drive is meant. One byte over the limit drops a
    // file's text but not its existence: the configuration is still pending and the info time is
    // still given.
    const Case cases[] = {
        {"no drive", {volume("C:\\", "")}, {}, {}},
        {"two drives",
         {volume("E:\\", "Q-4800"), volume("F:\\", "q-4800")},
         {{kConfig, "A=1\n"}, {kInfo, "FW 2.1\n"}},
         {}},
        {"empty drive", {volume("E:\\", "Q-4800")}, {}, {true, "E:\\", false, {}, {}, {}}},
        {"pending", {volume("E:\\", "Q-4800")}, {{kConfig, "A=1\n"}}, {true, "E:\\", true, "A=1\n", {}, {}}},
        {"pending over an earlier INFO.TXT",
         {volume("E:\\", "Q-4800")},
         {{kConfig, "A=1\n"}, {kInfo, "FW 2.1\n"}},
         {true, "E:\\", true, "A=1\n", "FW 2.1\n", 1700000000}},
        {"taken",
         {volume("E:\\", "Q-4800")},
         {{kInfo, "FW 2.1\n"}},
         {true, "E:\\", false, {}, "FW 2.1\n", 1700000000}},
        {"bytes that are not UTF-8 shown as U+FFFD",
         {volume("E:\\", "Q-4800")},
         {{kInfo, "S/N \xFF\n"}},
         {true, "E:\\", false, {}, "S/N \xEF\xBF\xBD\n", 1700000000}},
        {"files too large to read are there without text",
         {volume("E:\\", "Q-4800")},
         {{kConfig, std::string(kDeviceFileLimit + 1, 'x')}, {kInfo, std::string(kDeviceFileLimit + 1, 'y')}},
         {true, "E:\\", true, {}, {}, 1700000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeVolumeHost host;
        host.listings = {c.volumes};
        host.files = c.files;
        // The time is set even in cases without INFO.TXT, so these also show that it is reported
        // only together with the file.
        host.modified[kInfo] = 1700000000;
        const auto state = read_device_state(host, "q4800");
        ASSERT_TRUE(state);
        EXPECT_EQ(*state, c.state);
        EXPECT_TRUE(host.ran.empty()) << "nothing is started";
    }
}

TEST(DeviceState, readDeviceState_onlyRegularFilesCount) {
    FakeVolumeHost host;
    host.listings = {std::vector<MountedVolume>{volume("E:\\", "Q-4800")}};
    host.files = {{kConfig, ""}, {kInfo, ""}};
    // Both names exist but are not regular files, a folder for example. They must count as absent,
    // or a folder called CONFIG.TXT would look like a pending configuration.
    host.notRegular = {kConfig, kInfo};
    const auto state = read_device_state(host, "q4800");
    ASSERT_TRUE(state);
    EXPECT_EQ(*state, (DeviceState{true, "E:\\", false, {}, {}, {}}));
}

TEST(DeviceState, readDeviceState_refusesUnsupportedId) {
    FakeVolumeHost host;
    host.listings = {std::vector<MountedVolume>{volume("E:\\", "Q-4800")}};
    const auto state = read_device_state(host, "Q4800");
    ASSERT_FALSE(state);
    EXPECT_EQ(state.error().message, "Unsupported device id for volume detection: Q4800");
    EXPECT_EQ(host.listCount, 0);
}

} // namespace
} // namespace kc::device
