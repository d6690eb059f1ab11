/*
 * Checks how loggers get names by volume identity, how the name file copes with bad content, and
 * how names show up in the journal and the logger listing. Commands go by name and JSON arguments
 * through dispatchWith, against a fake host whose APPDATA points into a temporary folder, so a
 * test starts with neither a name file nor a journal. Results are then read back in three ways:
 * from the command's answer, through readLoggerNames, and as raw bytes on disk.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "backend/command_table.h"
#include "backend/logger_list.h"
#include "backend/logger_names.h"
#include "tests/backend/fake_host.h"
#include "tests/support/temp_folder.h"

namespace kc::backend {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;
using tests::readBytes;
using tests::TempFolder;

class LoggerNamesTest : public ::testing::Test {
protected:
    LoggerNamesTest() { host.environment["APPDATA"] = root.path().string(); }

    fs::path file() const { return root.path() / "KalvorneConfig" / "loggers.json"; }
    void writeFile(std::string_view bytes) const {
        fs::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << bytes;
    }

    CommandResult call(std::string_view name, const nlohmann::json& args) {
        return dispatchWith(name, args, host.services());
    }

    // An empty volumeId goes out as JSON null, the form for a drive without an identity. The
    // verification follows from write: "ok" gives "passed", other values give "not checked".
    CommandResult append(std::string_view volumeId, std::string_view profile, std::string_view write = "ok") {
        return call("append_journal_entry",
                    {{"deviceId", "q4800"},
                     {"program", "kalvorne-cli"},
                     {"path", "/media/q"},
                     {"profileId", nullptr},
                     {"profileName", profile},
                     {"text", "abc"},
                     {"write", write},
                     {"verification", write == "ok" ? "passed" : "not checked"},
                     {"eject", "not requested"},
                     {"volumeId", volumeId.empty() ? json(nullptr) : json(volumeId)}});
    }

    using json = nlohmann::json;
    TempFolder root;
    FakeHost host;
};

TEST_F(LoggerNamesTest, namesAreSetReplacedAndClearedPerIdentity) {
    EXPECT_TRUE(readLoggerNames(host.services()).empty());
    ASSERT_TRUE(call("set_logger_name", {{"volumeId", "1A2B-3C4D"}, {"name", "  Station 3 "}}));
    ASSERT_TRUE(call("set_logger_name", {{"volumeId", "5E6F-7081"}, {"name", "Ufer"}}));
    ASSERT_TRUE(call("set_logger_name", {{"volumeId", "5E6F-7081"}, {"name", "Ufer Nord"}}));
    // The white space the window's name field trims, beyond ASCII.
    ASSERT_TRUE(call("set_logger_name", {{"volumeId", "9ABC-DEF0"}, {"name", "\u00A0Hafen\u3000"}}));
    // Outer white space is trimmed and inner kept, so "  Station 3 " is stored as "Station 3". The
    // second call for 5E6F-7081 replaces "Ufer" instead of adding an entry.
    EXPECT_EQ(readLoggerNames(host.services()),
              (LoggerNames{{"1A2B-3C4D", "Station 3"}, {"5E6F-7081", "Ufer Nord"}, {"9ABC-DEF0", "Hafen"}}));
    // Null and a name that trims to nothing both clear the entry. The third name mixes a line
    // separator, a space and an ideographic space, so trimming ASCII alone would leave a name
    // behind.
    ASSERT_TRUE(call("set_logger_name", {{"volumeId", "1A2B-3C4D"}, {"name", nullptr}}));
    ASSERT_TRUE(call("set_logger_name", {{"volumeId", "5E6F-7081"}, {"name", "   "}}));
    ASSERT_TRUE(call("set_logger_name", {{"volumeId", "9ABC-DEF0"}, {"name", "\u2028 \u3000"}}));
    EXPECT_TRUE(readLoggerNames(host.services()).empty());
    // Clearing the last name leaves the file in place with an empty object.
    EXPECT_EQ(readBytes(file()), "{\n  \"names\": {}\n}\n");
    // Nothing is left beside it by the replacement.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file().parent_path())) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(LoggerNamesTest, refusedNamesAndIdentitiesSayWhy) {
    struct Case {
        std::string volumeId;
        std::string name;
        std::string_view why;
    };
    // The byte FF is no valid UTF-8 and is refused in the same words as a control character; 201
    // bytes is one past the limit of 200.
    const Case cases[] = {
        {"", "Station 3", "cannot be named"},
        {"1A2B-3C4D", "Station\n3", "control characters"},
        {"1A2B-3C4D", "Station \x1B[31m", "control characters"},
        {"1A2B-3C4D", "\xFF", "control characters"},
        {"1A2B-3C4D", std::string(201, 'a'), "200 bytes"},
    };
    for (const Case& c : cases) {
        const auto refused = call("set_logger_name", {{"volumeId", c.volumeId}, {"name", c.name}});
        ASSERT_FALSE(refused) << c.name;
        EXPECT_NE(refused.error().message.find(c.why), std::string::npos) << refused.error().message;
    }
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(LoggerNamesTest, aBadOrForeignFileHoldsNoNamesAndIsKeptAsideWhenNamingAgain) {
    // Empty, cut short, an array, names of the wrong type, and bytes that are no UTF-8: each reads
    // as no names rather than as an error, and a journal append still succeeds.
    const std::string_view bad[] = {"", "{", "[1,2]", R"({"names": []})", "\xFF\xFE{}"};
    for (const std::string_view text : bad) {
        writeFile(text);
        EXPECT_TRUE(readLoggerNames(host.services()).empty()) << text;
        EXPECT_EQ(loggerName("1A2B-3C4D", host.services()), std::nullopt);
        EXPECT_TRUE(append("1A2B-3C4D", "Club")) << text;
    }
    // Members that are no names are passed over; the others count.
    writeFile(R"({"names": {"1A2B-3C4D": "Station 3", "X": 4, "": "none", "Y": " "}, "other": 1})");
    EXPECT_EQ(readLoggerNames(host.services()), (LoggerNames{{"1A2B-3C4D", "Station 3"}}));

    writeFile("not json");
    ASSERT_TRUE(call("set_logger_name", {{"volumeId", "1A2B-3C4D"}, {"name", "Station 3"}}));
    // The suffix goes onto the whole file name, giving loggers.json.unreadable, so the old bytes
    // outlive the new file.
    EXPECT_EQ(readBytes(fs::path(file()) += ".unreadable"), "not json");
    EXPECT_EQ(readLoggerNames(host.services()), (LoggerNames{{"1A2B-3C4D", "Station 3"}}));
}

TEST_F(LoggerNamesTest, theJournalRecordsTheNameOfEachWriteAndTheListingGathersEachLogger) {
    ASSERT_TRUE(append("1A2B-3C4D", "Club"));
    ASSERT_TRUE(call("set_logger_name", {{"volumeId", "1A2B-3C4D"}, {"name", "Station 3"}}));
    // The fake clock starts at 22:13:20, so the named write falls on 22:14:20 and the failed one
    // on 22:15:20, which lets the listing's times be told apart.
    host.now += std::chrono::minutes(1);
    const auto named = append("1A2B-3C4D", "Ufer");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->at("loggerName"), "Station 3");
    host.now += std::chrono::minutes(1);
    ASSERT_TRUE(append("5E6F-7081", "Club", "failed"));
    ASSERT_TRUE(append("", "Club")); // a drive that told no identity is no logger of the listing
    std::ofstream(root.path() / "KalvorneConfig" / "journal.jsonl", std::ios::app) << "torn line\n";

    const auto listed = call("list_loggers", json::object());
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->at("unreadableLines"), 1);
    const auto& loggers = listed->at("loggers");
    ASSERT_EQ(loggers.size(), 2u);
    // The logger written last comes first. Comparing the dumped text fixes the order of the
    // members as well as their values.
    EXPECT_EQ(loggers[0].dump(),
              R"({"volumeId":"5E6F-7081","name":null,"lastWrite":"2023-11-14T22:15:20Z","profileId":null,)"
              R"("profileName":"Club","writes":1,"write":"failed","verification":"not checked",)"
              R"("eject":"not requested","message":null,"program":"kalvorne-cli","path":"/media/q"})");
    EXPECT_EQ(loggers[1].at("volumeId"), "1A2B-3C4D");
    EXPECT_EQ(loggers[1].at("name"), "Station 3");
    // Both writes count, the one before the naming too; profile and time come from the later one.
    EXPECT_EQ(loggers[1].at("writes"), 2);
    EXPECT_EQ(loggers[1].at("profileName"), "Ufer");
    EXPECT_EQ(loggers[1].at("lastWrite"), "2023-11-14T22:14:20Z");

    // The name now counts, not the one of the last write.
    ASSERT_TRUE(call("set_logger_name", {{"volumeId", "1A2B-3C4D"}, {"name", nullptr}}));
    EXPECT_EQ(list_loggers(host.services())->loggers[1].name, std::nullopt);
}

} // namespace
} // namespace kc::backend
