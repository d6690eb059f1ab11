/*
 * Runs commands by name with JSON arguments through dispatchWith and checks their answers and
 * error messages word for word. The fixture gives a fake host a temporary folder as APPDATA, so
 * the profile files the commands write land there. Tests go through call(), or through errorOf()
 * where the command must fail. They cover argument checks, the outcome and journal entry of a
 * hand-off, unknown names, fixed answers, and profiles from saving to deleting.
 */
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

    // The message of a call that must fail. An unexpected success is recorded as a failure without
    // ending the test, since gtest's fatal assertions work only in functions that return void; the
    // empty string then goes to the caller's comparison.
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

// One call that must fail, with the whole message it must fail with.
struct ArgsCase {
    const char* command;
    json args;
    std::string expected;
};

TEST_F(BridgeTest, dispatch_rejectsBadArgumentsWithExactText) {
    // Of several missing keys only one is named: save_profile without arguments complains of
    // deviceId alone. A null where a string is required is a wrong type, not a missing key, while
    // null in place of the whole argument object counts as having no keys. 2.0 is reported as
    // floating point, not as an integer. The "Q4800" row has well-formed arguments and fails on
    // the id itself, as ids are case-sensitive.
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
        {"hand_off_to_device",
         {{"deviceId", "q4800"}, {"program", "p"}, {"path", "/m"}, {"text", "t"}},
         "invalid args `eject` for command `hand_off_to_device`: command hand_off_to_device missing required "
         "key eject"},
        {"hand_off_to_device",
         {{"deviceId", "q4800"}, {"program", "p"}, {"path", "/m"}, {"text", "t"}, {"eject", "yes"}},
         "invalid args `eject` for command `hand_off_to_device`: invalid type: string \"yes\", expected a "
         "boolean"},
        {"hand_off_to_device",
         {{"deviceId", "q4800"}, {"program", "p"}, {"path", "/m"}, {"text", 1}, {"eject", true}},
         "invalid args `text` for command `hand_off_to_device`: invalid type: integer `1`, expected a "
         "string"},
        {"eject_after_hand_off",
         {{"deviceId", "q4800"}, {"program", "p"}, {"path", "/m"}, {"text", "t"}, {"eject", true}},
         "invalid args `verification` for command `eject_after_hand_off`: command eject_after_hand_off "
         "missing required key verification"},
        {"read_text_file", nullptr,
         "invalid args `path` for command `read_text_file`: command read_text_file missing required key "
         "path"},
    };
    for (const auto& c : cases) {
        // Many rows share a command, so the arguments are what tells a failing row from the
        // others.
        SCOPED_TRACE(c.args.dump());
        EXPECT_EQ(errorOf(c.command, c.args), c.expected);
    }
    // No command ran, so no profile folder was made.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "KalvorneConfig"));
}

// Both hand-off commands run to their journal line even when the drive cannot be found; a device id
// that no drive can have keeps the real drives of the machine out of it.
TEST_F(BridgeTest, handOffCommands_answerTheOutcomeWithTheJournalsEntry) {
    // What both commands take; each copy below adds the members its own command needs.
    const json common{{"deviceId", "Q4800"},
                      {"program", "kalvorne-cli"},
                      {"path", "/media/q"},
                      {"profileName", "Club"},
                      {"text", "Format=CSV\n"}};
    json handOff = common;
    handOff["eject"] = true;
    json laterEject = common;
    laterEject["verification"] = "passed";
    // Null here and left out of handOff: the journal entry must hold a null profileId either way.
    laterEject["profileId"] = nullptr;
    const std::string unsupported = "Unsupported device id for volume detection: Q4800";
    struct Case {
        const char* command;
        json args;
        std::string write, verification, eject;
    };
    // Without a drive the hand-off fails at the write, so nothing is checked, and the eject reads
    // "not requested" although eject was true. The later eject reports the write as ok and repeats
    // the verification it was given, so only its own step fails.
    const Case cases[] = {
        {"hand_off_to_device", handOff, "failed", "not checked", "not requested"},
        {"eject_after_hand_off", laterEject, "ok", "passed", "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const auto answer = call(c.command, c.args);
        // A drive that cannot be found is part of the outcome, not a command error, so the call
        // itself must succeed. The assertion is fatal because the answer is dereferenced below.
        ASSERT_TRUE(answer) << answer.error().message;
        const json expected{{"write", c.write},
                            {"verification", c.verification},
                            {"eject", c.eject},
                            {"message", unsupported},
                            {"journalError", nullptr}};
        for (const auto& [key, value] : expected.items()) {
            EXPECT_EQ((*answer)[key], value) << key;
        }
        // The entry repeats the request as it was sent, together with the eject result and message
        // of the outcome around it.
        const auto& entry = (*answer)["entry"];
        EXPECT_EQ(entry["program"], "kalvorne-cli");
        EXPECT_EQ(entry["path"], "/media/q");
        EXPECT_EQ(entry["profileId"], nullptr);
        EXPECT_EQ(entry["profileName"], "Club");
        EXPECT_EQ(entry["eject"], c.eject);
        EXPECT_EQ(entry["message"], unsupported);
        // The limit is sent as a string. On the second pass the journal already holds the first
        // command's line, so a match at index 0 also shows that the newest entry comes first.
        const auto journal = call("read_journal", {{"limit", "1"}});
        ASSERT_TRUE(journal);
        EXPECT_EQ((*journal)["entries"][0], entry);
    }
    // Lookups by name, as above, notice neither the order of the members nor an extra one, so the
    // names are compared here as a list. "drive" must be among them even when no drive was found.
    std::vector<std::string> keys;
    const auto answer = call("hand_off_to_device", handOff);
    ASSERT_TRUE(answer);
    for (const auto& [key, value] : answer->items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"write", "verification", "eject", "message", "entry",
                                              "journalError", "drive"}));
}

TEST_F(BridgeTest, dispatch_unknownNameIsNotFoundAsSent) {
    // Names are matched with their case and repeated in the message unchanged; an empty name
    // therefore leaves two spaces.
    EXPECT_EQ(errorOf("Get_Host_OS", json::object()), "Command Get_Host_OS not found");
    EXPECT_EQ(errorOf("find_device_volumes", json::object()), "Command find_device_volumes not found");
    EXPECT_EQ(errorOf("", json::object()), "Command  not found");
}

TEST_F(BridgeTest, dispatch_hostCommandsAnswerFixedValues) {
    // An argument the command does not know is ignored: the answer must equal the one given
    // without it.
    const auto first = call("get_host_os", {{"ignored", 1}});
    ASSERT_TRUE(first.has_value());
    // dump() yields JSON text, so the quotes belong to the expected value.
    EXPECT_EQ(first->dump(), R"("other")");
    EXPECT_EQ(call("get_host_os", json::object()).value(), *first);

    const auto modules = call("list_device_modules", json::object());
    ASSERT_TRUE(modules.has_value());
    // Comparing the dumped text also fixes the order of the members, id before displayName.
    EXPECT_EQ(modules->dump(), R"([{"id":"q4800","displayName":"Q-4800"}])");
}

TEST_F(BridgeTest, saveProfile_absentOrNullIdCreatesNewStringIdOverwrites) {
    // The id is made from the display name and the time of saving: "My profile" at 1700000000
    // becomes config-my-profile-1700000000, which is also the file's name, and updatedAt holds the
    // same number as a string.
    const auto absent =
        call("save_profile", {{"deviceId", "q4800"}, {"displayName", "My profile"}, {"text", "A"}});
    ASSERT_TRUE(absent.has_value()) << absent.error().message;
    const std::string path =
        (folder.path() / "KalvorneConfig/profiles/q4800/config-my-profile-1700000000.txt").string();
    EXPECT_EQ(absent->dump(), R"({"id":"config-my-profile-1700000000","displayName":"My profile","path":")" +
                                  path + R"(","builtIn":false,"updatedAt":"1700000000"})");

    // A null id means the same as none: a new profile is made although the display name is already
    // taken, so the two ids must differ.
    const auto null =
        call("save_profile",
             {{"deviceId", "q4800"}, {"displayName", "My profile"}, {"text", "B"}, {"profileId", nullptr}});
    ASSERT_TRUE(null.has_value());
    EXPECT_NE((*null)["id"], (*absent)["id"]);

    // A string id writes over that profile and keeps its id, even though the display name changes.
    // Empty strings are values to store here, not missing arguments.
    const auto overwrite = call("save_profile", {{"deviceId", "q4800"},
                                                 {"displayName", ""},
                                                 {"text", ""},
                                                 {"profileId", (*absent)["id"].get<std::string>()}});
    ASSERT_TRUE(overwrite.has_value());
    EXPECT_EQ((*overwrite)["id"], (*absent)["id"]);
    EXPECT_EQ((*overwrite)["displayName"], "");

    // Reads the profile back to show that the empty text really replaced "A".
    const auto loaded = call("load_profile", {{"deviceId", "q4800"}, {"profileId", (*absent)["id"]}});
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, "");
    // Deleting an id that does not exist is no error; the command answers null.
    const auto deleted = call("delete_profile", {{"deviceId", "q4800"}, {"profileId", "nothing-here"}});
    ASSERT_TRUE(deleted.has_value());
    EXPECT_TRUE(deleted->is_null());
}

} // namespace
} // namespace kc::backend
