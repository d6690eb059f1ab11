/*
 * Feeds roster texts to the parser and compares the rows, or the worded errors, with what is
 * expected. Two parameterized suites hold the accepted and the refused texts, so a new case is one
 * more table entry. Two plain tests go on from parsed rows: one looks a logger up by its identity,
 * the other resolves profile names against profiles stored through the save_profile command. That
 * last test keeps its state in a temporary folder reached through the fake host's APPDATA, and the
 * profiles must be saved before the roster is checked.
 */
#include <gtest/gtest.h>

#include "backend/command_table.h"
#include "backend/roster.h"
#include "backend/roster_check.h"
#include "tests/backend/fake_host.h"
#include "tests/support/temp_folder.h"

namespace kc::backend {
namespace {

struct RosterCase {
    const char* name;
    std::string text;
    std::vector<RosterRow> rows;
};

class RosterReads : public ::testing::TestWithParam<RosterCase> {};

TEST_P(RosterReads, rowsAsWritten) {
    const auto parsed = parseRoster(GetParam().text);
    // The message is evaluated only when parsing failed, which is when an error list exists to
    // take the first error from.
    ASSERT_TRUE(parsed) << rosterErrorText(parsed.error().front());
    EXPECT_EQ(*parsed, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Roster, RosterReads,
    ::testing::Values(
        RosterCase{"plain",
                   "name,volumeId,profile\nStation 3,1A2B-3C4D,Club\n",
                   {{2, "Station 3", "1A2B-3C4D", "Club"}}},
        RosterCase{
            "bomAndCrLf",
            "\xEF\xBB\xBFname,volumeId,profile\r\nStation 3,1A2B-3C4D,Club\r\n\r\nUfer,5E6F-7081,Shore\r\n",
            {{2, "Station 3", "1A2B-3C4D", "Club"}, {4, "Ufer", "5E6F-7081", "Shore"}}},
        RosterCase{
            "quotedFields",
            "name,volumeId,profile\n\"Station, \"\"3\"\"\", \"1A2B-3C4D\" ,\"Club\nnight\"\n,5E6F-7081,Club",
            {{2, "Station, \"3\"", "1A2B-3C4D", "Club\nnight"}, {4, "", "5E6F-7081", "Club"}}},
        RosterCase{"columnsInAnyOrderOthersPassedOver",
                   "Profile, note ,VOLUMEID,Name\nClub,x,1A2B-3C4D,  Station 3  \n",
                   {{2, "Station 3", "1A2B-3C4D", "Club"}}},
        RosterCase{"headerOnly", "name,volumeId,profile\n", {}},
        RosterCase{"unicodeNames",
                   "name,volumeId,profile\nMühle Ost,11111111-2222-4333-8444-555555555501,Café\n",
                   {{2, "Mühle Ost", "11111111-2222-4333-8444-555555555501", "Café"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The errors are compared as a whole list, so their order and number count as well as their
// wording.
struct RefusedCase {
    const char* name;
    std::string text;
    std::vector<std::string> errors;
};

class RosterRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RosterRefuses, everyProblemWithItsLine) {
    const auto parsed = parseRoster(GetParam().text);
    ASSERT_FALSE(parsed);
    std::vector<std::string> errors;
    for (const RosterError& error : parsed.error()) {
        errors.push_back(rosterErrorText(error));
    }
    EXPECT_EQ(errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    Roster, RosterRefuses,
    ::testing::Values(
        RefusedCase{
            "empty", "\xEF\xBB\xBF\r\n", {"Roster line 1: the header name,volumeId,profile is missing."}},
        RefusedCase{"missingColumns",
                    "name,serial\nStation 3,1A2B-3C4D\n",
                    {"Roster line 1: the header has no column volumeId.",
                     "Roster line 1: the header has no column profile."}},
        RefusedCase{"wrongFieldCounts",
                    "name,volumeId,profile\nStation 3,1A2B-3C4D\nUfer,5E6F-7081,Shore,extra\n",
                    {"Roster line 2: 2 field(s) where the header has 3.",
                     "Roster line 3: 4 field(s) where the header has 3."}},
        RefusedCase{"duplicatesWhateverTheirCase",
                    "name,volumeId,profile\na,1A2B-3C4D,Club\nb,5E6F-7081,Club\nc,1a2b-3c4d,Shore\n",
                    {"Roster line 4: the logger 1a2b-3c4d is in the roster already, on line 2."}},
        RefusedCase{"emptyIdentityAndProfile",
                    "name,volumeId,profile\na,,Club\nb,5E6F-7081,\n",
                    {"Roster line 2: no volumeId.", "Roster line 3: no profile."}},
        RefusedCase{"unclosedQuote",
                    "name,volumeId,profile\na,\"1A2B-3C4D,Club\n\n",
                    {"Roster line 2: a quoted field is never closed."}},
        RefusedCase{"textAfterQuote",
                    "name,volumeId,profile\n\"a\"b,1A2B-3C4D,Club\n",
                    {"Roster line 2: text follows a quoted field."}},
        RefusedCase{"notUtf8",
                    "name,volumeId,profile\na,1A2B-3C4D,Club\nb\xFF,5E6F-7081,Club\n",
                    {"Roster line 3: the file is not UTF-8 text."}},
        RefusedCase{"controlInName",
                    "name,volumeId,profile\n\"a\x1B[31m\",1A2B-3C4D,Club\n",
                    {"Roster line 2: the name holds a control character or is longer than 200 bytes."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Roster, rowsAreFoundByIdentityWhateverTheCase) {
    const auto rows = parseRoster("name,volumeId,profile\na,1A2B-3C4D,Club\nb,abcd-ef01,Shore\n");
    ASSERT_TRUE(rows);
    // The result points to a row, with a null pointer for an identity that is not in the roster.
    // Case is ignored both ways: a lower-case search finds an upper-case row, and the reverse
    // below.
    ASSERT_NE(rosterRowFor(*rows, "1a2b-3c4d"), nullptr);
    EXPECT_EQ(rosterRowFor(*rows, "ABCD-EF01")->profile, "Shore");
    EXPECT_EQ(rosterRowFor(*rows, "9999-0000"), nullptr);
}

// A row names its profile as write --profile does: the same name after NFC and case folding, and a name
// that several profiles share so is refused.
TEST(Roster, rowsFindTheirProfileByTheNameAsWriteProfileDoes) {
    tests::TempFolder root;
    testing::FakeHost host;
    host.environment["APPDATA"] = root.path().string();
    // ASSERT_TRUE needs a function that returns void, which this lambda is. A failed save
    // therefore leaves the lambda, not the test.
    const auto save = [&host](const std::string& name, const std::string& text) {
        ASSERT_TRUE(dispatchWith(
            "save_profile", {{"deviceId", "q4800"}, {"displayName", name}, {"text", text}}, host.services()));
    };
    // Stored with the one-character é, while the roster below writes a capital E followed by a
    // combining accent. NFC joins those two into É and case folding makes it é, so the names meet.
    save("Caf\u00E9", "[RECORD]\nFormat=CSV\n");
    save("Shore", "[RECORD]\nFormat=GPX\n");
    save("SHORE", "[RECORD]\nFormat=KML\n");
    const auto checked = check_roster("q4800",
                                      "name,volumeId,profile\na,1A2B-3C4D,CAFE\u0301\nb,5E6F-7081,shore\n"
                                      "c,9999-0000,default\n",
                                      host.services());
    ASSERT_TRUE(checked) << checked.error().message;
    ASSERT_EQ(checked->loggers.size(), 2u);
    // The name comes back as the profile was saved, not as the roster spells it.
    EXPECT_EQ(checked->loggers[0].profileName, "Caf\u00E9");
    EXPECT_EQ(checked->loggers[1].profileId, "default");
    // An ambiguous name costs its own row alone: the check as a whole succeeds, and the rows
    // before and after it are still resolved.
    ASSERT_EQ(checked->problems.size(), 1u);
    EXPECT_EQ(checked->problems[0].problem, RosterProblem::AmbiguousProfile);
    EXPECT_EQ(checked->problems[0].line, 3u);
}

} // namespace
} // namespace kc::backend
