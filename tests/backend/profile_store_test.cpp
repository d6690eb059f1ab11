/*
 * Exercises the profile store against real files in a temporary folder: a profile is a text file
 * plus an optional metadata file that holds its display name, while clock and environment come
 * from a fake host. The fixture's helpers either place raw bytes, going past the store, or save
 * and list through it, so reading is also tested on files the store would not write itself. The
 * larger tests compare two views of one folder: the listing with lookups of single profiles, or
 * with a map of expected names built while the files were placed. Two tests of id making need no
 * folder.
 */
#include <algorithm>
#include <cstdio>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "backend/file_io.h"
#include "backend/profile_folder.h"
#include "backend/profile_store.h"
#include "model/profile_names.h"
#include "tests/backend/fake_host.h"
#include "tests/support/temp_folder.h"

namespace kc::backend {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::FakeHost;
using tests::readBytes;
using tests::TempFolder;

// Matches the time the fake clock starts at, so ids made without advancing it end in -1700000000.
constexpr std::int64_t kNow = 1700000000;

class ProfileStoreTest : public ::testing::Test {
protected:
    ProfileStoreTest() { host.environment["APPDATA"] = root.path().string(); }

    // Gives the path only and creates nothing, which lets a test check that the store makes the
    // folder on its own.
    fs::path profiles() const { return root.path() / "KalvorneConfig" / "profiles" / "q4800"; }

    // Writes past the store, and in binary so that invalid UTF-8 and line ends land unchanged. A
    // second call with the same name replaces the content.
    void place(const std::string& name, std::string_view bytes) {
        fs::create_directories(profiles());
        std::ofstream(profiles() / name, std::ios::binary) << bytes;
    }

    // A failed listing is recorded as a test failure and answered with an empty vector, so the
    // caller goes on to its own checks. The message is evaluated only on failure, when there is an
    // error to read.
    std::vector<ProfileSummary> listed() {
        auto result = list_profiles("q4800", host.services());
        EXPECT_TRUE(result.has_value()) << result.error().message;
        return result.value_or(std::vector<ProfileSummary>{});
    }

    std::vector<std::string> listedNames() {
        std::vector<std::string> names;
        for (const auto& summary : listed()) {
            names.push_back(summary.displayName);
        }
        return names;
    }

    // Without an id the store makes a new one; with an id it writes to that profile. After a
    // failure the caller gets a default summary, so a test that needs the id should assert that it
    // is not empty.
    ProfileSummary saved(const std::string& displayName, const std::string& text,
                         const std::optional<std::string>& id = std::nullopt) {
        auto result = save_profile("q4800", displayName, text, id, host.services());
        EXPECT_TRUE(result.has_value()) << result.error().message;
        return result.value_or(ProfileSummary{});
    }

    // Files that are profiles and files that look like them but are not.
    void placeOddFileNames() {
        // "..txt" and "...txt" have the stems "." and ".."; those and stems with a drive separator or a
        // backslash would name profiles that no other command accepts.
        for (const char* name : {"readme.md", "OLD.TXT", "orphan.meta.json", ".txt", "notes.txt.tmp", "a.txt",
                                 "trip.alps.txt", "default.txt", "..txt", "...txt", "c:.txt", "a\\b.txt"}) {
            // Of these only a.txt, default.txt and trip.alps.txt are profiles. The others fail by
            // the extension or its case, by having no extension (".txt" alone is a bare stem), or
            // by a stem that is no valid id.
            place(name, "A=1");
        }
    }

    // A profile for each form of metadata (the tests below say why each); answers, by id, the metadata
    // and the name it must show.
    std::map<std::string, std::pair<std::string, std::optional<std::string>>> placeEveryMetadataForm() {
        // Picked to strain the reading of names: an empty one, quotes, slashes, control
        // characters, a two-byte and a four-byte character, DEL, and a name that itself looks like
        // metadata. The position goes into the id, so names[2] becomes m2-0 to m2-5.
        const std::string names[] = {
            "Plain",
            "",
            "Trip \"Alps\"",
            "back\\slash and /",
            "tab\tnew\nline\x01",
            "caf\xC3\xA9 \xF0\x9F\x9A\xB2 \x7F",
            "{\"displayName\":\"inner\"}",
        };
        const auto quoted = [](const std::string& name, bool ascii) {
            return nlohmann::json(name).dump(-1, ' ', ascii);
        };
        // Every ASCII character escaped by hand, in upper-case hex, and "/" the short way.
        const auto escapedByHand = [](const std::string& name) {
            std::string text = "\"";
            for (const char c : name) {
                if (c == '/') {
                    text += "\\/";
                } else if (static_cast<unsigned char>(c) < 0x80) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
                    text += escape;
                } else {
                    // Bytes from 0x80 up are parts of UTF-8 sequences; escaping them one by one
                    // would name different characters, so they stay raw.
                    text += c;
                }
            }
            return text + "\"";
        };
        // The name is set where it is known beforehand and nullopt where the parser is to decide;
        // the last loop fills in the latter.
        std::map<std::string, std::pair<std::string, std::optional<std::string>>> cases; // id: meta, name
        for (std::size_t n = 0; n < std::size(names); ++n) {
            const std::string& name = names[n];
            const std::string forms[] = {
                "{\"displayName\":" + quoted(name, false) + "}", // as written
                "{ \"displayName\" :\t" + quoted(name, false) + " }\r\n",
                "{\"displayName\":" + quoted(name, true) + "}",
                "{\"displayName\":" + quoted(name, false) + ",\"x\":[1,{\"displayName\":\"no\"}]}",
                "{\"v\":2,\"displayName\":" + quoted(name, false) + "}",
                "{\"displayName\":" + escapedByHand(name) + "}",
            };
            for (std::size_t f = 0; f < std::size(forms); ++f) {
                // Seven names in six forms give 42 entries, m0-0 to m6-5.
                cases["m" + std::to_string(n) + "-" + std::to_string(f)] = {forms[f], name};
            }
        }
        // Close to the written form, but not it: whatever the parser makes of them.
        for (const std::string_view meta :
             {R"({"displayName":"a","displayName":"b"})", R"({"displayName":"a"}})",
              R"({"displayName":"a"} x)", R"({"displayName":"a\"})", R"({"displayName":"a\u00"})",
              R"({"displayName":"\ud83d"})", R"({"displayName":"a")", R"( {"displayName":"a"})",
              "{\"displayName\":\"a\tb\"}", R"({"displayName":"a"}{"displayName":"b"})",
              R"({"displayName":"\u00G1"})", R"({"displayName":"a\x"})", R"({"displayName":"\u0080\u00e9"})",
              R"({"displayName":"a\u00"})"}) {
            // The size is read before the new entry goes in, so these ids run on from o42.
            cases["o" + std::to_string(cases.size())] = {std::string(meta), std::nullopt};
        }
        for (auto& [id, c] : cases) {
            // With exceptions off, broken input gives a discarded value, which is no object; named
            // is then false and the expected name falls back to the id.
            const auto document = nlohmann::json::parse(c.first, nullptr, false);
            const bool named = document.is_object() && document.contains("displayName") &&
                               document["displayName"].is_string();
            // Where the name is known, the parser is checked against it first, so a mistake in
            // building a form shows up here and is not blamed on the store.
            if (c.second) {
                EXPECT_TRUE(named) << c.first;
                EXPECT_EQ(document["displayName"], *c.second) << c.first;
            }
            c.second = named ? document["displayName"].get<std::string>() : id;
            place(id + ".txt", "A=1");
            place(id + ".meta.json", c.first);
        }
        return cases;
    }

    TempFolder root;
    FakeHost host;
};

// With only HOME set, Linux looks elsewhere first (its own test); the roaming place stays the same.
TEST_F(ProfileStoreTest, profileFolder_takesAppDataThenHomeThenUserProfile) {
    const fs::path a = root.path() / "a";
    const fs::path h = root.path() / "h";
    const fs::path u = root.path() / "u";
    // APPDATA is taken as it stands, while USERPROFILE gets AppData/Roaming added. In the last row
    // both APPDATA and HOME are relative, so the search goes on to USERPROFILE.
    struct Case {
        std::map<std::string, std::string, std::less<>> environment;
        fs::path expected;
    } cases[] = {
        {{{"APPDATA", a.string()}, {"HOME", h.string()}, {"USERPROFILE", u.string()}}, a},
        {{{"USERPROFILE", u.string()}}, u / "AppData" / "Roaming"},
        // An empty or relative one is as good as unset.
        {{{"APPDATA", ""}, {"USERPROFILE", u.string()}}, u / "AppData" / "Roaming"},
        {{{"APPDATA", "AppData"}, {"HOME", "home"}, {"USERPROFILE", u.string()}}, u / "AppData" / "Roaming"},
    };
    for (const auto& c : cases) {
        // Replaces the whole environment, the fixture's APPDATA included, so no row inherits a
        // variable from the one before.
        host.environment = c.environment;
        const auto folder = profile_folder("q4800", host.services());
        ASSERT_TRUE(folder.has_value()) << folder.error().message;
        const fs::path expected = c.expected / "KalvorneConfig" / "profiles" / "q4800";
        EXPECT_EQ(*folder, expected);
        // Asking for the folder also creates it, parents included.
        EXPECT_TRUE(fs::is_directory(expected));
    }
    // With APPDATA absent and both others usable, HOME goes before USERPROFILE.
    host.environment = {{"HOME", h.string()}, {"USERPROFILE", u.string()}};
    EXPECT_EQ(roamingConfigFolder(host.services()).value(), h / "AppData" / "Roaming" / "KalvorneConfig");
    // None of the three is usable, so the answer is an error and not a path built on the working
    // directory.
    host.environment = {{"APPDATA", ""}, {"HOME", "."}, {"USERPROFILE", ""}};
    EXPECT_EQ(roamingConfigFolder(host.services()).error().message, "Cannot resolve APPDATA directory.");
}

TEST_F(ProfileStoreTest, everyOperation_withoutBaseFolderFailsAndCreatesNothing) {
    host.environment.clear();
    const auto services = host.services();
    const std::string expected = "Cannot resolve APPDATA directory.";
    EXPECT_EQ(list_profiles("q4800", services).error().message, expected);
    EXPECT_EQ(save_profile("q4800", "n", "t", std::nullopt, services).error().message, expected);
    // Saving under a given id needs the base folder just as saving under a new one does.
    EXPECT_EQ(save_profile("q4800", "n", "t", "x", services).error().message, expected);
    EXPECT_EQ(load_profile("q4800", "x", services).error().message, expected);
    EXPECT_EQ(delete_profile("q4800", "x", services).error().message, expected);
    EXPECT_EQ(import_profile("q4800", "n", "t", services).error().message, expected);
    EXPECT_TRUE(fs::is_empty(root.path()));
}

TEST_F(ProfileStoreTest, profileFolder_reportsSystemErrorWhenItCannotBeCreated) {
    // A plain file where a folder of the chain should be: above the missing part, or the device's
    // folder itself.
    const fs::path blockedLeaf = root.path() / "leaf";
    fs::create_directories(blockedLeaf / "KalvorneConfig" / "profiles");
    root.write("leaf/KalvorneConfig/profiles/q4800", "x");
    // In the first case APPDATA is itself a file, so making a folder under it fails with ENOTDIR.
    // In the second only the last step, q4800, is taken by a file, and creating the folder fails
    // with EEXIST.
    const std::pair<fs::path, std::string> cases[] = {
        {root.write("plain-file", "x"), "Not a directory (os error 20)"},
        {blockedLeaf, "File exists (os error 17)"},
    };
    for (const auto& [appData, expected] : cases) {
        host.environment["APPDATA"] = appData.string();
        const auto listing = list_profiles("q4800", host.services());
        ASSERT_FALSE(listing.has_value()) << appData;
        EXPECT_EQ(listing.error().message, expected);
    }
}

TEST(ProfileIds, newProfileId_slugsDisplayName) {
    // Each white space character becomes a dash of its own: in "  Trip #1 (Alps) " the two leading
    // spaces give "--", and #, ( and ) drop out, leaving "--trip-1-alps-". A slug with nothing
    // left becomes "profile". Some literals are split after a hex escape because \x takes as many
    // hex digits as follow: "\x9Cber" would swallow the b and the e.
    const std::pair<std::string, std::string> cases[] = {
        {"My profile", "my-profile"},
        {"  Trip #1 (Alps) ", "--trip-1-alps-"},
        {"\xC3\x9C"
         "ber H\xC3\xB6hen",
         "ber-hhen"},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "profile"},
        {"Weekend_GPX-2", "weekend_gpx-2"},
        {"a.b", "ab"},
        {"a\tb", "a-b"},
        {"a\xC2\xA0"
         "b\xE3\x80\x80"
         "c\xE2\x80\xA8",
         "a-b-c-"},
        {"a\xE2\x80\x8B"
         "b",
         "ab"}, // zero-width space is not white space
        // The slug's white space is not the configuration model's trimming set: next line (U+0085)
        // counts, the byte-order mark (U+FEFF) does not.
        {"a\xC2\x85"
         "b\xEF\xBB\xBF"
         "c",
         "a-bc"},
        {"", "profile"},
        {"x\xFFy", "xy"},
    };
    const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(kNow));
    for (const auto& [displayName, slug] : cases) {
        EXPECT_EQ(new_profile_id(displayName, now), "config-" + slug + "-1700000000") << displayName;
    }
}

TEST(ProfileIds, newProfileId_dropsFractionAndClampsBeforeEpoch) {
    using std::chrono::milliseconds;
    using std::chrono::system_clock;
    // Almost a full second later still gives the same number: the fraction is cut off, not
    // rounded.
    EXPECT_EQ(new_profile_id("p", system_clock::time_point(milliseconds(kNow * 1000 + 999))),
              "config-p-1700000000");
    // Five seconds before 1970 clamps to 0, which keeps a minus sign out of the id.
    EXPECT_EQ(new_profile_id("p", system_clock::time_point(milliseconds(-5000))), "config-p-0");
}

// The longest slug whose files fit today keeps the id as made from the whole name; a longer one is cut
// so that the metadata file's name stays within 255 bytes, and the display name is kept whole.
TEST_F(ProfileStoreTest, saveProfile_longNamesGetAShortenedIdAndKeepTheirWholeName) {
    // 255 = "config-" + slug + "-" + 10 digits + ".meta.json"
    constexpr std::size_t kLongestWholeSlug = 255 - 7 - 1 - 10 - 10;
    // The accented letter takes two bytes, so this adds 600 bytes to a name but nothing to its
    // slug.
    std::string accents;
    for (int i = 0; i < 300; ++i) {
        accents += "\xC3\xA9";
    }
    struct Case {
        std::string displayName;
        std::size_t slugBytes;
    };
    // The limit works out as 227. A slug of 227 bytes fits whole and one of 228 is cut to 227,
    // while 150 letters followed by accents stay at 150, since the cut goes by the slug and not by
    // the length of the name.
    const Case cases[] = {
        {std::string(kLongestWholeSlug, 'a'), kLongestWholeSlug},
        {std::string(kLongestWholeSlug + 1, 'b'), kLongestWholeSlug},
        {"Trip " + std::string(400, 'x') + " \xC3\xA9t\xC3\xA9", kLongestWholeSlug},
        {std::string(2000, 'c'), kLongestWholeSlug},
        // Letters the slug drops take no room in it.
        {std::string(150, 'e') + accents, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayName.size());
        const ProfileSummary summary = saved(c.displayName, "A=1");
        ASSERT_FALSE(summary.id.empty());
        // 7 bytes for "config-", then the slug, 1 for the dash and 10 for the digits: with a slug
        // of 227 that is 245, and ".meta.json" brings it to 255.
        EXPECT_EQ(summary.id.size(), 7 + c.slugBytes + 1 + 10);
        EXPECT_LE(summary.id.size() + std::string_view(".meta.json").size(), 255u);
        const auto found = profileWithId("q4800", summary.id, host.services());
        // Two layers: the outer value says that the lookup worked, the inner one that a profile
        // was found.
        ASSERT_TRUE(found && *found);
        EXPECT_EQ((*found)->displayName, c.displayName);
        EXPECT_EQ(load_profile("q4800", summary.id, host.services()).value_or(""), "A=1");
    }
    // Two long names alike in their first letters are two profiles.
    const ProfileSummary first = saved(std::string(300, 'z') + "1", "A=1");
    // Both names are cut to the same 227 letters and the clock has not moved, so the second save
    // meets an id already in use and has to take another.
    const ProfileSummary second = saved(std::string(300, 'z') + "2", "A=2");
    EXPECT_NE(first.id, second.id);
    // Reading the first profile again shows that the second save did not write over it.
    EXPECT_EQ(load_profile("q4800", first.id, host.services()).value_or(""), "A=1");
}

TEST_F(ProfileStoreTest, listProfiles_firstListingCreatesFolderAndIsEmpty) {
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(fs::is_directory(profiles()));
}

TEST_F(ProfileStoreTest, listProfiles_takesOnlyLowerCaseTxtFiles) {
    // "..txt" and "...txt" have the stems "." and ".."; those and stems with a drive separator or a
    // backslash would name profiles that no other command accepts.
    placeOddFileNames();
    std::vector<std::string> ids;
    for (const auto& summary : listed()) {
        ids.push_back(summary.id);
        // None of the listed files has metadata beside it, so the id stands in for the name.
        EXPECT_EQ(summary.displayName, summary.id);
        EXPECT_FALSE(summary.builtIn);
        EXPECT_EQ(summary.path, (profiles() / (summary.id + ".txt")).string());
    }
    // The order comes from the sort by name; a directory walk promises none.
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "default", "trip.alps"}));
}

TEST_F(ProfileStoreTest, listProfiles_leavesOutStemsThatAreNotTextAndShowsPathsLossily) {
    // Under a base folder whose name is not UTF-8, a profile named by its stem and one whose stem is
    // not text: no id can address the latter, and a stand-in id would let a delete remove another
    // profile's files.
    host.environment["APPDATA"] = (root.path() / "caf\xE9").string();
    // The byte E9 on its own is not UTF-8, but Linux takes file names as bytes, so such a folder
    // can exist. The path shown has U+FFFD (EF BF BD) in its place and is for display: it does not
    // lead back to the folder.
    const fs::path folder = root.path() / "caf\xE9" / "KalvorneConfig" / "profiles" / "q4800";
    fs::create_directories(folder);
    std::ofstream(folder / "caf\xE9.txt", std::ios::binary) << "A=1";
    std::ofstream(folder / "profile.txt", std::ios::binary) << "A=2";
    const auto summaries = listed();
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].id, "profile");
    EXPECT_EQ(summaries[0].path,
              root.path().string() + "/caf\xEF\xBF\xBD/KalvorneConfig/profiles/q4800/profile.txt");
}

TEST_F(ProfileStoreTest, listProfiles_fallsBackToIdForUnusableMetadata) {
    // The row number is the id, so "p3" must stand in the fourth row, and a row put in the middle
    // shifts those after it. The row with the byte-order mark matters because nlohmann's parser
    // skips such a mark by itself: refusing it is a rule of the store's own.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"displayName":"Nice","other":1})", "Nice"},
        {R"({"displayName": 5})", "p1"},
        {"not json", "p2"},
        {R"(["displayName"])", "p3"},
        {R"({"name":"x"})", "p4"},
        {"\xEF\xBB\xBF{\"displayName\":\"Bom\"}", "p5"},
        {"{\"displayName\":\"caf\xE9\"}", "p6"},
    };
    int index = 0;
    for (const auto& [meta, expected] : cases) {
        const std::string id = "p" + std::to_string(index++);
        place(id + ".txt", "A=1");
        place(id + ".meta.json", meta);
    }
    place("p7.txt", "A=1"); // no metadata at all
    std::map<std::string, std::string> names;
    for (const auto& summary : listed()) {
        names[summary.id] = summary.displayName;
    }
    index = 0;
    for (const auto& [meta, expected] : cases) {
        // For a profile that was not listed the map answers an empty string, which fails the
        // comparison and shows the metadata in question.
        EXPECT_EQ(names["p" + std::to_string(index++)], expected) << meta;
    }
    EXPECT_EQ(names["p7"], "p7");
}

// Metadata as the store writes it is read without a JSON parser; every other form goes through the
// parser. Both must give the same name for every valid form, and the id for every invalid one.
TEST_F(ProfileStoreTest, listProfiles_readsTheNameFromMetadataInEveryValidForm) {
    const auto cases = placeEveryMetadataForm();
    std::map<std::string, std::string> listedNames;
    for (const auto& summary : listed()) {
        listedNames[summary.id] = summary.displayName;
    }
    // The folder holds nothing else, so a profile lost or made up shows here before the names are
    // compared one by one.
    ASSERT_EQ(listedNames.size(), cases.size());
    for (const auto& [id, c] : cases) {
        EXPECT_EQ(listedNames[id], *c.second) << c.first;
    }
    // The third name in its plain form, checked against a literal so that the test does not rest
    // on the parser alone.
    EXPECT_EQ(listedNames["m2-0"], "Trip \"Alps\"");
}

// One profile found without the listing finds what the listing shows: by each listed id the same
// summary, by each listed name exactly the listed profiles of the same name, and nothing by what the
// listing leaves out.
TEST_F(ProfileStoreTest, oneProfile_findsWhatTheListingShows) {
    placeEveryMetadataForm();
    placeOddFileNames();
    // The first name ends in the single character U+00E9, the second in E followed by the
    // combining accent U+0301; they differ in case as well.
    place("nfc.txt", "A=1");
    place("nfc.meta.json", "{\"displayName\":\"Caf\xC3\xA9\"}");
    place("nfd.txt", "A=1");
    place("nfd.meta.json", "{\"displayName\":\"CAFE\xCC\x81\"}");
    const std::vector<ProfileSummary> all = listed();
    // The metadata forms give 56 profiles, the odd file names 3 and these two make 61. The lower
    // bound stops the loop below from passing on a nearly empty listing.
    ASSERT_GT(all.size(), 40u);
    for (const ProfileSummary& summary : all) {
        const auto byId = profileWithId("q4800", summary.id, host.services());
        ASSERT_TRUE(byId.has_value()) << summary.id << ": " << byId.error().message;
        ASSERT_TRUE(byId->has_value()) << summary.id;
        EXPECT_EQ((*byId)->displayName, summary.displayName) << summary.id;
        EXPECT_EQ((*byId)->path, summary.path) << summary.id;
        EXPECT_EQ((*byId)->updatedAt, summary.updatedAt) << summary.id;

        std::vector<std::string> expected;
        // The expected ids come from comparing the name with the whole listing by the model's own
        // rule, so the six forms of one name have to find one another.
        for (const ProfileSummary& other : all) {
            if (model::sameProfileName(other.displayName, summary.displayName)) {
                expected.push_back(other.id);
            }
        }
        const auto byName = profilesNamed("q4800", summary.displayName, host.services());
        ASSERT_TRUE(byName.has_value()) << byName.error().message;
        std::vector<std::string> found;
        for (const ProfileSummary& named : *byName) {
            found.push_back(named.id);
            EXPECT_EQ(named.displayName,
                      profileWithId("q4800", named.id, host.services())->value().displayName);
        }
        // Only which profiles are found counts here, not their order.
        std::ranges::sort(expected);
        std::ranges::sort(found);
        EXPECT_EQ(found, expected) << summary.displayName;
    }
    // Café written composed and decomposed, in either case, is one name.
    const auto cafe = profilesNamed("q4800", "caf\xC3\xA9", host.services());
    ASSERT_TRUE(cafe.has_value());
    EXPECT_EQ(cafe->size(), 2u);
    // These are valid ids without a profile, so the lookup succeeds with an empty optional:
    // "orphan" has metadata but no text, and "notes.txt" is the stem of notes.txt.tmp. The ".."
    // further down is no valid id and gives an error instead.
    for (const std::string missing : {"OLD", "orphan", "readme", "notes.txt", "nobody"}) {
        const auto byId = profileWithId("q4800", missing, host.services());
        ASSERT_TRUE(byId.has_value()) << missing;
        EXPECT_FALSE(byId->has_value()) << missing;
    }
    EXPECT_FALSE(profileWithId("q4800", "..", host.services()).has_value());
}

TEST_F(ProfileStoreTest, listProfiles_sortsByFullLowerCaseAsUtf8Bytes) {
    // The s suffix keeps a NUL and what follows it in the string; without it "AB\0c" would end
    // after AB.
    const std::string names[] = {
        "Gamma",
        "\xC3\x89"
        "clair",
        "beta",
        "Profile 9",
        "Zed",
        "Alpha",
        "Profile 10",
        // Final capital sigma lower-cases to the final small sigma (CF 82), which sorts before "a".
        "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3",
        "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82"
        "a",
        // Long names that differ only late, and names that differ only by what follows a NUL.
        "trip to the northern lakes 9",
        "Trip to the northern",
        "Trip to the northern lakes 10",
        "AB\0c"s,
        "ab\0"s,
        "ab",
    };
    for (const auto& name : names) {
        saved(name, "A=1");
    }
    // Bytes decide, not numbers or alphabets: "Profile 10" precedes "Profile 9" because '1' is
    // below '9', and the accented capital follows "Zed" because its first byte, C3, is above 'z'.
    // With the final sigma as CF 82 the Greek word is a prefix of the one ending in "a" and comes
    // first; the ordinary small sigma, CF 83, would put it last.
    EXPECT_EQ(listedNames(), (std::vector<std::string>{
                                 "ab",
                                 "ab\0"s,
                                 "AB\0c"s,
                                 "Alpha",
                                 "beta",
                                 "Gamma",
                                 "Profile 10",
                                 "Profile 9",
                                 "Trip to the northern",
                                 "Trip to the northern lakes 10",
                                 "trip to the northern lakes 9",
                                 "Zed",
                                 "\xC3\x89"
                                 "clair",
                                 "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3",
                                 "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82"
                                 "a",
                             }));
}

TEST_F(ProfileStoreTest, listProfiles_keepsListingOrderForEqualNames) {
    for (const char* id : {"one", "two", "three", "four"}) {
        saved("Same", id, std::string(id));
    }
    // "SAME" lower-cases to "same", so it ties with the other four and has no claim to a place
    // before or after them.
    saved("SAME", "five", "five"s);
    std::vector<std::string> listingOrder;
    // The folder does not change between this walk and the listing, so both should meet the files
    // in one order; a sort that is not stable could break the ties differently.
    for (const auto& entry : fs::directory_iterator(profiles())) {
        if (entry.path().extension() == ".txt") {
            listingOrder.push_back(entry.path().stem().string());
        }
    }
    std::vector<std::string> ids;
    for (const auto& summary : listed()) {
        ids.push_back(summary.id);
    }
    EXPECT_EQ(ids, listingOrder);
}

TEST_F(ProfileStoreTest, listProfiles_updatedAtIsTextFileTime) {
    using std::chrono::milliseconds;
    // The fraction is added to the seconds, so -1 with 500 ms is half a second before 1970:
    // cutting toward zero would make it "0", yet it has to give no time. In the last row
    // 10426838400 lies past 9223372036, the last full second that signed 64-bit nanoseconds can
    // count.
    struct Case {
        const char* id;
        std::int64_t seconds;
        milliseconds fraction;
        std::optional<std::string> expected;
    } cases[] = {
        {"recent", 1600000000, milliseconds(700), "1600000000"},
        {"epoch", 0, milliseconds(500), "0"},
        {"lastSecondBefore1970", -1, milliseconds(500), std::nullopt},
        {"ancient", -100, milliseconds(0), std::nullopt},
        // Past April 2262, where the system clock's nanoseconds end.
        {"farFuture", 10426838400, milliseconds(0), "10426838400"},
    };
    for (const auto& c : cases) {
        place(std::string(c.id) + ".txt", "A=1");
        // Set through the system: std::filesystem cannot express times past 2262 either.
        const timespec time{static_cast<time_t>(c.seconds),
                            static_cast<long>(std::chrono::nanoseconds(c.fraction).count())};
        const timespec times[2] = {time, time};
        const fs::path file = profiles() / (std::string(c.id) + ".txt");
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << c.id;
    }
    std::map<std::string, std::optional<std::string>> times;
    for (const auto& summary : listed()) {
        times[summary.id] = summary.updatedAt;
    }
    for (const auto& c : cases) {
        EXPECT_EQ(times[c.id], c.expected) << c.id;
    }
}

// A large folder is listed by two threads at once: whichever of them looks at a profile, each one keeps
// its own name and time, and a text file that leads nowhere is left out wherever it stands.
TEST_F(ProfileStoreTest, listProfiles_largeFoldersKeepEachProfilesNameAndTime) {
    // The sizes stand on both sides of the point where the work is shared: one profile below it,
    // exactly at it, and 44 above.
    struct Case {
        std::size_t profiles;
        std::size_t junkBytes; // the size of unusable metadata beside every third profile; 0: none
    } cases[] = {
        {kListingSharedFrom - 1, 0},
        {kListingSharedFrom, 0},
        // More metadata than the second thread keeps.
        {kListingSharedFrom + 44, kMetadataFileLimit * 3 / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profiles);
        // Files left from the round before would count as extra profiles.
        fs::remove_all(profiles());
        fs::create_directories(profiles());
        std::map<std::string, std::pair<std::string, std::optional<std::string>>> expected;
        for (std::size_t i = 0; i < c.profiles; ++i) {
            const std::string id = "p" + std::to_string(i);
            const fs::path text = profiles() / (id + ".txt");
            // The remainder of i picks the kind: 2 is a link to nothing and must be left out, 0
            // has a name of its own, and 1 has no metadata, or junk where junkBytes is set, and so
            // shows its id.
            if (i % 3 == 2) {
                fs::create_symlink(root.path() / "absent", text);
                continue;
            }
            place(id + ".txt", "A=1");
            // The times differ by profile, so one handed to the wrong profile is noticed.
            const timespec time{static_cast<time_t>(1600000000 + i), 0};
            const timespec times[2] = {time, time};
            ASSERT_EQ(::utimensat(AT_FDCWD, text.c_str(), times, 0), 0);
            std::string name = id;
            if (i % 3 == 0) {
                name = "Name " + std::to_string(i);
                place(id + ".meta.json", R"({"displayName":")" + name + R"("})");
            } else if (c.junkBytes > 0) {
                place(id + ".meta.json", std::string(c.junkBytes, 'x'));
            }
            expected[id] = {name, std::to_string(1600000000 + i)};
        }
        const auto summaries = listed();
        std::map<std::string, std::pair<std::string, std::optional<std::string>>> actual;
        for (const auto& summary : summaries) {
            actual[summary.id] = {summary.displayName, summary.updatedAt};
        }
        // The count is compared as well, because the map would fold a profile listed twice into
        // one entry.
        EXPECT_EQ(summaries.size(), expected.size());
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(ProfileStoreTest, saveProfile_writesTextAndCompactMetadataExactly) {
    // Mixed line ends and no final newline: the text has to come back byte for byte.
    const std::string text = "TimeZone=+1\r\nFormat=GPX\nSchedule=OFF";
    const std::string name = "Say \"hi\" \\ \x01\n caf\xC3\xA9";
    const auto summary = saved(name, text);
    // After "hi" come two spaces, a newline and a space, hence four dashes; the quotes, the
    // backslash, the control character and the accented letter drop out.
    EXPECT_EQ(summary.id, "config-say-hi----caf-1700000000");
    EXPECT_EQ(summary.displayName, name);
    EXPECT_EQ(summary.path, (profiles() / (summary.id + ".txt")).string());
    EXPECT_FALSE(summary.builtIn);
    EXPECT_EQ(summary.updatedAt, "1700000000");
    EXPECT_EQ(readBytes(profiles() / (summary.id + ".txt")), text);
    // The control characters are escaped, as JSON demands, while the accented letter stays as its
    // two UTF-8 bytes.
    EXPECT_EQ(readBytes(profiles() / (summary.id + ".meta.json")),
              "{\"displayName\":\"Say \\\"hi\\\" \\\\ \\u0001\\n caf\xC3\xA9\"}");
    EXPECT_EQ(load_profile("q4800", summary.id, host.services()).value(), text);
    EXPECT_EQ(listedNames(), std::vector<std::string>{name});
    // Nothing but the two profile files is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(profiles()), fs::directory_iterator()), 2);
}

TEST_F(ProfileStoreTest, saveProfile_withIdOverwritesAndKeepsId) {
    const auto first = saved("My profile", "A=1\n");
    host.now += std::chrono::seconds(30);
    const auto second = saved("Renamed", "A=2", first.id);
    EXPECT_EQ(second.id, first.id);
    // The time in the answer follows the host's clock, 30 seconds on, while the id keeps the
    // second it was made in.
    EXPECT_EQ(second.updatedAt, std::to_string(kNow + 30));
    EXPECT_EQ(load_profile("q4800", first.id, host.services()).value(), "A=2");
    EXPECT_EQ(listedNames(), std::vector<std::string>{"Renamed"});

    // An id that no profile has yet is taken as given, without the "config-" prefix or a number.
    const auto fresh = saved("Fresh", "B=1", "hand-made_id"s);
    EXPECT_EQ(fresh.id, "hand-made_id");
    EXPECT_TRUE(fs::exists(profiles() / "hand-made_id.txt"));
    EXPECT_TRUE(fs::exists(profiles() / "hand-made_id.meta.json"));
}

TEST_F(ProfileStoreTest, saveProfile_newIdNeverOverwritesExistingProfile) {
    const auto first = saved("Trip", "A=1");
    const auto second = saved("trip", "A=2");
    // Metadata without a text is not listed, yet it blocks the id: 1700000000 and 1700000001 are
    // in use and 1700000002 has this orphan, so the import ends up with 1700000003.
    place("config-trip-1700000002.meta.json", R"({"displayName":"orphan"})");
    const auto third = import_profile("q4800", "TRIP", "A=3", host.services()).value();
    EXPECT_EQ(first.id, "config-trip-1700000000");
    EXPECT_EQ(second.id, "config-trip-1700000001");
    EXPECT_EQ(third.id, "config-trip-1700000003");
    // Only the number in the id was counted up; the time is still the clock's second.
    EXPECT_EQ(third.updatedAt, "1700000000");
    EXPECT_EQ(load_profile("q4800", first.id, host.services()).value(), "A=1");
    EXPECT_EQ(load_profile("q4800", second.id, host.services()).value(), "A=2");
}

TEST_F(ProfileStoreTest, saveProfile_beforeEpochGivesEmptyUpdatedAt) {
    host.now = std::chrono::system_clock::time_point(std::chrono::seconds(-10));
    const auto summary = saved("Old", "A=1");
    EXPECT_EQ(summary.id, "config-old-0");
    // Saving answers an empty string for a time before 1970, where the listing gives no value; the
    // id clamps to 0.
    EXPECT_EQ(summary.updatedAt, "");
}

TEST_F(ProfileStoreTest, saveProfile_failedWriteLeavesProfileAsItWas) {
    // A folder in the place of either file makes its rename fail; the other file must not change
    // either, and no temporary file may stay behind.
    for (const char* blocked : {"broken.meta.json", "broken.txt"}) {
        SCOPED_TRACE(blocked);
        fs::remove_all(profiles());
        place("broken.txt", "A=old");
        place("broken.meta.json", R"({"displayName":"Old"})");
        // The file gives way to a folder with something in it, which a file cannot be renamed over
        // and which cannot be removed as an empty folder either.
        fs::remove(profiles() / blocked);
        fs::create_directories(profiles() / blocked / "inside");
        // The s suffix makes this a comparison of strings; two plain char pointers would compare
        // addresses.
        const std::string before = blocked == "broken.txt"s ? R"({"displayName":"Old"})" : "A=old";
        const fs::path untouched =
            profiles() / (blocked == "broken.txt"s ? "broken.meta.json" : "broken.txt");

        // The save has to replace both files and one replacement fails in each round, so whichever
        // is done first, the other file must end as it began.
        const auto result = save_profile("q4800", "New", "A=new", "broken"s, host.services());
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message, "Is a directory (os error 21)");
        EXPECT_EQ(readBytes(untouched), before);
        EXPECT_TRUE(fs::is_directory(profiles() / blocked));
        // The two entries are the untouched file and the folder in the way; a temporary file left
        // behind would be a third.
        EXPECT_EQ(std::distance(fs::directory_iterator(profiles()), fs::directory_iterator()), 2);
    }
}

TEST_F(ProfileStoreTest, loadProfile_reportsMissingAndInvalidText) {
    // The text is checked when it is loaded: the lone byte E9 is no UTF-8, so the profile is there
    // but gives an error.
    place("latin.txt", "TimeZone=caf\xE9");
    EXPECT_EQ(load_profile("q4800", "absent", host.services()).error().message,
              "No such file or directory (os error 2)");
    EXPECT_EQ(load_profile("q4800", "latin", host.services()).error().message,
              "stream did not contain valid UTF-8");
}

TEST_F(ProfileStoreTest, deleteProfile_removesBothFilesAndIgnoresAbsence) {
    const auto summary = saved("Gone", "A=1");
    ASSERT_TRUE(delete_profile("q4800", summary.id, host.services()).has_value());
    EXPECT_FALSE(fs::exists(profiles() / (summary.id + ".txt")));
    EXPECT_FALSE(fs::exists(profiles() / (summary.id + ".meta.json")));
    // Deleting again succeeds, since what counts is that the files are gone afterwards.
    EXPECT_TRUE(delete_profile("q4800", summary.id, host.services()).has_value());
    EXPECT_TRUE(listed().empty());
}

TEST_F(ProfileStoreTest, everyOperation_refusesIdsThatAreNotPlainFileNames) {
    const auto services = host.services();
    // Covers a way out of the folder, separators of both kinds, a drive, the dot names, the empty
    // id and an embedded NUL, which the s suffix keeps in the string.
    for (const std::string& bad : {"../escape"s, "a/b"s, "a\\b"s, "c:"s, "."s, ".."s, ""s, "a\0b"s}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(list_profiles(bad, services).error().message, "Invalid device id.");
        EXPECT_EQ(import_profile(bad, "n", "t", services).error().message, "Invalid device id.");
        EXPECT_EQ(save_profile(bad, "n", "t", std::nullopt, services).error().message, "Invalid device id.");
        EXPECT_EQ(save_profile("q4800", "n", "t", bad, services).error().message, "Invalid profile id.");
        EXPECT_EQ(load_profile("q4800", bad, services).error().message, "Invalid profile id.");
        EXPECT_EQ(delete_profile("q4800", bad, services).error().message, "Invalid profile id.");
    }
    // The ids are checked before folders are made: even the calls with the good device id q4800
    // and a bad profile id have left nothing behind.
    EXPECT_TRUE(fs::is_empty(root.path()));
}

} // namespace
} // namespace kc::backend
