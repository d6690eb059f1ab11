#include <gtest/gtest.h>

#include "backend/command_table.h"
#include "tests/backend/fake_host.h"
#include "tests/support/temp_folder.h"

namespace kc::backend {
namespace {

using nlohmann::json;
using testing::FakeHost;
using tests::TempFolder;

class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() { host.environment["APPDATA"] = folder.path().string(); }

    CommandResult call(std::string_view name, const json& args) {
        return dispatchWith(name, args, host.services());
    }

    std::string errorOf(std::string_view name, const json& args) {
        const auto result = call(name, args);
        if (result) {
            ADD_FAILURE() << name << " succeeded with " << result->dump();
            return {};
        }
        return result.error().message;
    }

    TempFolder folder;
    FakeHost host;
};

struct ArgsCase {
    const char* command;
    json args;
    std::string expected;
};

TEST_F(BridgeTest, dispatch_rejectsBadArgumentsWithExactText) {
    const ArgsCase cases[] = {
        {"load_profile",
         {{"deviceId", "q4800"}},
         "invalid args `profileId` for command `load_profile`: command load_profile missing required key "
         "profileId"},
        {"list_profiles",
         {{"deviceId", nullptr}},
         "invalid args `deviceId` for command `list_profiles`: invalid type: null, expected a string"},
        {"save_profile", json::object(),
         "invalid args `deviceId` for command `save_profile`: command save_profile missing required key "
         "deviceId"},
        {"import_profile",
         {{"deviceId", "q4800"}, {"text", "x"}},
         "invalid args `displayName` for command `import_profile`: command import_profile missing required "
         "key "
         "displayName"},
        {"save_profile",
         {{"deviceId", "q4800"}, {"displayName", "n"}, {"text", "t"}, {"profileId", 7}},
         "invalid args `profileId` for command `save_profile`: invalid type: integer `7`, expected a string"},
        {"read_text_file",
         {{"path", true}},
         "invalid args `path` for command `read_text_file`: invalid type: boolean `true`, expected a string"},
        {"read_text_file",
         {{"path", -3}},
         "invalid args `path` for command `read_text_file`: invalid type: integer `-3`, expected a string"},
        {"read_text_file",
         {{"path", 1.5}},
         "invalid args `path` for command `read_text_file`: invalid type: floating point `1.5`, expected a "
         "string"},
        {"read_text_file",
         {{"path", 2.0}},
         "invalid args `path` for command `read_text_file`: invalid type: floating point `2.0`, expected a "
         "string"},
        {"read_text_file",
         {{"path", json::object()}},
         "invalid args `path` for command `read_text_file`: invalid type: map, expected a string"},
        {"read_text_file",
         {{"path", json::array()}},
         "invalid args `path` for command `read_text_file`: invalid type: sequence, expected a string"},
        {"read_device_state", json::object(),
         "invalid args `deviceId` for command `read_device_state`: command read_device_state missing "
         "required "
         "key deviceId"},
        {"read_device_state", {{"deviceId", "Q4800"}}, "Unsupported device id for volume detection: Q4800"},
        {"read_text_file", nullptr,
         "invalid args `path` for command `read_text_file`: command read_text_file missing required key "
         "path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.dump());
        EXPECT_EQ(errorOf(c.command, c.args), c.expected);
    }
    // No command ran, so no profile folder was made.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "KalvorneConfig"));
}

TEST_F(BridgeTest, dispatch_unknownNameIsNotFoundAsSent) {
    EXPECT_EQ(errorOf("Get_Host_OS", json::object()), "Command Get_Host_OS not found");
    EXPECT_EQ(errorOf("find_device_volumes", json::object()), "Command find_device_volumes not found");
    EXPECT_EQ(errorOf("", json::object()), "Command  not found");
}

TEST_F(BridgeTest, dispatch_hostCommandsAnswerFixedValues) {
    const auto first = call("get_host_os", {{"ignored", 1}});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->dump(), R"("other")");
    EXPECT_EQ(call("get_host_os", json::object()).value(), *first);

    const auto modules = call("list_device_modules", json::object());
    ASSERT_TRUE(modules.has_value());
    EXPECT_EQ(modules->dump(), R"([{"id":"q4800","displayName":"Q-4800"}])");
}

TEST_F(BridgeTest, saveProfile_absentOrNullIdCreatesNewStringIdOverwrites) {
    const auto absent =
        call("save_profile", {{"deviceId", "q4800"}, {"displayName", "My profile"}, {"text", "A"}});
    ASSERT_TRUE(absent.has_value()) << absent.error().message;
    const std::string path =
        (folder.path() / "KalvorneConfig/profiles/q4800/config-my-profile-1700000000.txt").string();
    EXPECT_EQ(absent->dump(), R"({"id":"config-my-profile-1700000000","displayName":"My profile","path":")" +
                                  path + R"(","builtIn":false,"updatedAt":"1700000000"})");

    const auto null =
        call("save_profile",
             {{"deviceId", "q4800"}, {"displayName", "My profile"}, {"text", "B"}, {"profileId", nullptr}});
    ASSERT_TRUE(null.has_value());
    EXPECT_NE((*null)["id"], (*absent)["id"]);

    const auto overwrite = call("save_profile", {{"deviceId", "q4800"},
                                                 {"displayName", ""},
                                                 {"text", ""},
                                                 {"profileId", (*absent)["id"].get<std::string>()}});
    ASSERT_TRUE(overwrite.has_value());
    EXPECT_EQ((*overwrite)["id"], (*absent)["id"]);
    EXPECT_EQ((*overwrite)["displayName"], "");

    const auto loaded = call("load_profile", {{"deviceId", "q4800"}, {"profileId", (*absent)["id"]}});
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, "");
    const auto deleted = call("delete_profile", {{"deviceId", "q4800"}, {"profileId", "nothing-here"}});
    ASSERT_TRUE(deleted.has_value());
    EXPECT_TRUE(deleted->is_null());
}

} // namespace
} // namespace kc::backend
