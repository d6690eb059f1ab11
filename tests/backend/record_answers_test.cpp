// The records the backend answers with, as the window and kalvorne-cli decode them: what toAnswer
// writes is read back as it was, and a value of any other shape is refused rather than half read.
#include <gtest/gtest.h>

#include "backend/command_answer.h"
#include "backend/logger_list.h"
#include "backend/profile_store.h"

namespace kc::backend {
namespace {

using Json = nlohmann::ordered_json;

TEST(RecordAnswers, decodersReadBackWhatToAnswerWrites) {
    const std::vector<ProfileSummary> profiles{
        {},
        {"config-club-1700000000", "Club \u00e9 \"B\"", "/p/config-club-1700000000.txt", false, "1700000000"},
        {"default", "Default", "", true, std::nullopt}};
    for (const ProfileSummary& profile : profiles) {
        EXPECT_EQ(profileSummaryFromAnswer(toAnswer(profile)), profile) << profile.id;
    }
    EXPECT_EQ(profileListFromAnswer(toAnswer(profiles)), profiles);
    EXPECT_EQ(profileListFromAnswer(Json::array()), std::vector<ProfileSummary>{});
    for (const LoggerIdentity& identity : {LoggerIdentity{"/media/q", "1A2B-3C4D", "Station 3"},
                                           LoggerIdentity{"E:\\", std::nullopt, std::nullopt}}) {
        EXPECT_EQ(loggerIdentityFromAnswer(toAnswer(identity)), identity) << identity.path;
    }
    // Members that may be null may also be absent.
    EXPECT_EQ(
        profileSummaryFromAnswer(Json::parse(R"({"id":"a","displayName":"A","path":"/a","builtIn":false})")),
        (ProfileSummary{"a", "A", "/a", false, std::nullopt}));
    EXPECT_EQ(loggerIdentityFromAnswer(Json::parse(R"({"path":"E:\\"})")), (LoggerIdentity{"E:\\", {}, {}}));
}

TEST(RecordAnswers, wrongShapesAreRefused) {
    for (const char* wrong :
         {R"(null)", R"([])", R"({"id":"a","displayName":"A","path":"/a"})",
          R"({"id":1,"displayName":"A","path":"/a","builtIn":false})",
          R"({"id":"a","displayName":"A","path":"/a","builtIn":"no"})",
          R"({"id":"a","displayName":"A","path":"/a","builtIn":false,"updatedAt":1700000000})"}) {
        EXPECT_FALSE(profileSummaryFromAnswer(Json::parse(wrong))) << wrong;
    }
    for (const char* wrong : {R"({})", R"([{"id":"a","displayName":"A","path":"/a","builtIn":false},1])"}) {
        EXPECT_FALSE(profileListFromAnswer(Json::parse(wrong))) << wrong;
    }
    for (const char* wrong : {R"([])", R"({"volumeId":"1A2B-3C4D"})", R"({"path":null})",
                              R"({"path":"E:\\","volumeId":5})", R"({"path":"E:\\","name":["x"]})"}) {
        EXPECT_FALSE(loggerIdentityFromAnswer(Json::parse(wrong))) << wrong;
    }
}

} // namespace
} // namespace kc::backend
