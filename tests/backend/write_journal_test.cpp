/*
 * Exercises the write journal, a file with one JSON entry per line, by appending to it, completing
 * entries and reading it back, whole or from its end. Calls go either through the command
 * dispatcher, as named commands with JSON arguments, or straight to the typed functions. Each test
 * gets a fresh temporary folder as the fake host's APPDATA, and many write raw lines into the
 * journal themselves to imitate old, edited or damaged content. The digests stored in entries rest
 * on the SHA-256 function, which is checked first against known values.
 */
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "backend/command_table.h"
#include "backend/sha256.h"
#include "backend/write_journal.h"
#include "tests/backend/fake_host.h"
#include "tests/support/temp_folder.h"

namespace kc::backend {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;
using tests::readBytes;
using tests::TempFolder;

// Padding adds at least nine bytes, one marker and an eight-byte length, and fills up to a
// multiple of 64. So 55 bytes make exactly one block and 119 exactly two, while 56 and 120 spill
// into one more. An input of 64 fills its block and leaves the padding a block of its own; 1000
// runs through fifteen full blocks and a rest of 40 bytes.
TEST(Sha256, knownDigestsAcrossThePaddingBoundaries) {
    struct Case {
        std::string input;
        std::string_view digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // 55 bytes still fit the length into the last block; 56 and 63 need a further block.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sha256Hex(c.input), c.digest) << c.input.size() << " bytes";
    }
}

// Googletest builds a new fixture for every test, so no journal content and no clock change
// carries over from one test to the next.
class WriteJournalTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the folder exists by the time its path
    // is handed to the host. Without APPDATA the commands cannot find the journal.
    WriteJournalTest() { host.environment["APPDATA"] = root.path().string(); }

    fs::path journal() const { return root.path() / "KalvorneConfig" / "journal.jsonl"; }

    // The entry that a journal of this one line reads as, and whether the reader passes the line on as it
    // is (it is exactly the entry's JSON as written); no entry when the line holds none.
    std::pair<std::optional<JournalEntry>, bool> readBack(std::string_view line) {
        // The folder may not exist yet, and an output stream does not create it. Truncating then
        // replaces whatever journal the test had, so take what is still needed from it before
        // calling readBack.
        fs::create_directories(journal().parent_path());
        std::ofstream(journal(), std::ios::binary | std::ios::trunc) << line << "\n";
        std::pair<std::optional<JournalEntry>, bool> read{std::nullopt, false};
        EXPECT_TRUE(visitJournalLines(
            std::nullopt,
            [&](const JournalEntry& entry, std::string_view written) {
                // The comparison is made inside the callback, so nothing refers to the written
                // text after the visit. The callback does not run for an unreadable line, which
                // leaves the initial pair of no entry and false.
                read = {entry, written == line};
            },
            host.services()));
        return read;
    }

    CommandResult call(std::string_view name, const nlohmann::json& args) {
        return dispatchWith(name, args, host.services());
    }

    // A complete set of arguments that the append accepts, for tests to change one member at a
    // time. The text abc has a published SHA-256 digest, the one in the table above, which lets
    // expected lines be written out literally.
    static nlohmann::json appendArgs(std::string path) {
        return {{"deviceId", "q4800"},
                {"program", "kalvorne-cli"},
                {"path", std::move(path)},
                {"profileId", nullptr},
                {"text", "abc"},
                {"write", "ok"},
                {"verification", "passed"},
                {"eject", "not requested"}};
    }

    // Gives the raw lines without their line feeds, whether or not they hold an entry. A journal
    // that does not exist gives an empty list.
    std::vector<std::string> lines() const {
        std::vector<std::string> all;
        std::ifstream in(journal(), std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            all.push_back(line);
        }
        return all;
    }

    TempFolder root;
    FakeHost host;
};

TEST_F(WriteJournalTest, appendWritesOneCompleteLineBesideTheProfilesAndAnswersIt) {
    auto args = appendArgs("/media/u/Q-4800");
    args["profileId"] = "config-club-1700000000";
    // The line feed and the quotes must be escaped in the file, or this one entry would break into
    // two lines.
    args["profileName"] = "Club\nline two \"quoted\"";
    const auto answer = call("append_journal_entry", args);
    ASSERT_TRUE(answer) << answer.error().message;
    // In a raw string the backslashes stand for themselves, so this is the escaped form as stored.
    // Members without a value are written as null rather than left out, and their order is part of
    // what is compared.
    const std::string expected =
        R"({"time":"2023-11-14T22:13:20Z","program":"kalvorne-cli","deviceId":"q4800","path":"/media/u/Q-4800",)"
        R"("volumeId":null,"loggerName":null,"profileId":"config-club-1700000000","profileName":"Club\nline two \"quoted\"",)"
        R"("sha256":"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad","write":"ok",)"
        R"("verification":"passed","eject":"not requested","message":null})";
    EXPECT_EQ(answer->dump(), expected);
    // The command's answer and the stored line are the same bytes; the file adds just the line
    // feed.
    EXPECT_EQ(readBytes(journal()), expected + "\n");

    // The entry takes its time from the host's clock: 22:13:20 plus 61 seconds is the 22:14:21
    // expected below.
    host.now += std::chrono::seconds(61);
    auto failed = appendArgs("/media/u/Q-4800");
    failed["write"] = "failed";
    failed["verification"] = "not checked";
    failed["message"] = "No space left on device (os error 28)";
    ASSERT_TRUE(call("append_journal_entry", failed));
    const auto all = lines();
    ASSERT_EQ(all.size(), 2u);
    // The second append leaves the first line as it was.
    EXPECT_EQ(all[0], expected);
    // Reading back overwrites the journal with this single line, which is why the lines were
    // copied out first.
    const auto second = readBack(all[1]).first;
    ASSERT_TRUE(second);
    EXPECT_EQ(second->time, "2023-11-14T22:14:21Z");
    EXPECT_EQ(second->message, "No space left on device (os error 28)");
    EXPECT_EQ(second->profileId, std::nullopt);
}

TEST_F(WriteJournalTest, appendRefusesUnknownResultsAndWritesNothing) {
    // Result words are matched exactly: OK is refused although ok is accepted. One bad word is
    // enough, since the other arguments stay valid.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"write", "OK"}, {"verification", ""}, {"eject", "yes"}}) {
        auto args = appendArgs("/media/x");
        args[key] = value;
        const auto answer = call("append_journal_entry", args);
        ASSERT_FALSE(answer) << key;
        // Searching for an empty text would succeed in any message, so the empty word is checked
        // by the part of the message that comes before it.
        EXPECT_NE(answer.error().message.find(value.empty() ? "journal: " : value), std::string::npos)
            << answer.error().message;
    }
    // Arguments are judged before the file is touched, so three refusals leave not even an empty
    // journal behind.
    EXPECT_FALSE(fs::exists(journal()));
}

TEST_F(WriteJournalTest, readAnswersTheLastEntriesOldestFirstAndCountsUnreadableLines) {
    // A journal that was never written reads as an empty one, not as a failure.
    const auto empty = call("read_journal", nlohmann::json::object());
    ASSERT_TRUE(empty) << empty.error().message;
    EXPECT_EQ(empty->dump(), R"({"entries":[],"unreadableLines":0})");

    for (const char* path : {"/a", "/b", "/c"}) {
        ASSERT_TRUE(call("append_journal_entry", appendArgs(path)));
    }
    // A line edited by hand, one far too long, an empty one, and a torn last line without its line feed.
    std::ofstream(journal(), std::ios::app | std::ios::binary) << "not json\n"
                                                               << std::string(100 * 1024, 'x') << "\n\n"
                                                               << R"({"time":"2024)";
    // The file now ends in the middle of a line, so the append has to end that line first.
    // Otherwise /d would be glued to the torn text and both would be lost.
    ASSERT_TRUE(call("append_journal_entry", appendArgs("/d")));

    const auto all = read_journal(std::nullopt, host.services());
    ASSERT_TRUE(all) << all.error().message;
    std::vector<std::string> paths;
    for (const JournalEntry& entry : all->entries) {
        paths.push_back(entry.path);
    }
    // The torn line stays on its own: the append after it is whole.
    EXPECT_EQ(paths, (std::vector<std::string>{"/a", "/b", "/c", "/d"}));
    // The hand-edited, the overlong and the torn line make three; the empty line is not counted.
    EXPECT_EQ(all->unreadableLines, 3u);

    // The limit reaches the command as text, so the command itself has to parse it.
    const auto lastTwo = call("read_journal", {{"limit", "2"}});
    ASSERT_TRUE(lastTwo);
    ASSERT_EQ((*lastTwo)["entries"].size(), 2u);
    EXPECT_EQ((*lastTwo)["entries"][0]["path"], "/c");
    EXPECT_EQ((*lastTwo)["entries"][1]["path"], "/d");
    // The damaged lines stand after /c and before /d, within the stretch that the last two entries
    // span, so all three count here too.
    EXPECT_EQ((*lastTwo)["unreadableLines"], 3u) << "the lines between the entries read";

    // Nothing at all, a sign, trailing characters and a number too large to hold: each is refused
    // instead of being cut to a usable value, and the message repeats the text as given.
    for (const char* bad : {"", "-1", "2x", "99999999999999999999999"}) {
        const auto refused = call("read_journal", {{"limit", bad}});
        ASSERT_FALSE(refused) << bad;
        EXPECT_EQ(refused.error().message, std::string("Invalid number of journal entries: ") + bad);
    }
}

TEST_F(WriteJournalTest, failuresComeBackAsMessages) {
    // This host is given no APPDATA, unlike the fixture's, so there is no place to look for a
    // journal.
    FakeHost homeless;
    const auto noBase = dispatchWith("read_journal", nlohmann::json::object(), homeless.services());
    ASSERT_FALSE(noBase);
    EXPECT_EQ(noBase.error().message, "Cannot resolve APPDATA directory.");

    // This makes a directory at the journal's own path, not merely its parent, so something exists
    // there that is no file.
    fs::create_directories(journal());
    EXPECT_FALSE(call("append_journal_entry", appendArgs("/x")));
    const auto reading = call("read_journal", nlohmann::json::object());
    ASSERT_FALSE(reading);
    EXPECT_EQ(reading.error().message, journal().string() + " is not a regular file.");
    // The empty directory has to go before a pipe can be made under the same name.
    fs::remove(journal());

    // A pipe in the journal's place must not hang the program.
    ASSERT_EQ(::mkfifo(journal().c_str(), 0600), 0);
    // Opening a pipe normally waits until its other end is opened, which nobody does here. Both
    // calls must return with a failure instead, and a regression would show as a test that never
    // ends.
    EXPECT_FALSE(call("append_journal_entry", appendArgs("/x")));
    EXPECT_FALSE(call("read_journal", nlohmann::json::object()));
}

TEST_F(WriteJournalTest, aLinkInTheJournalsPlaceIsNeitherFollowedNorChanged) {
    fs::create_directories(journal().parent_path());
    const fs::path outside = root.path() / "outside.txt";
    struct Case {
        std::string_view name;
        bool targetExists;
    };
    // The dangling case has to come first: it needs the target missing, while the second case
    // creates it and leaves it there.
    for (const Case c : {Case{"dangling", false}, Case{"toAFile", true}}) {
        if (c.targetExists) {
            std::ofstream(outside, std::ios::binary) << "keep\n";
        }
        // The first argument is the target and the second the link, so the journal's name now
        // leads outside its folder. Opening a dangling link in order to create a file would make
        // that target, which the check on outside below would notice.
        fs::create_symlink(outside, journal());
        const auto appended = call("append_journal_entry", appendArgs("/x"));
        ASSERT_FALSE(appended) << c.name;
        EXPECT_EQ(appended.error().message, journal().string() + " is not a regular file.") << c.name;
        const auto read = call("read_journal", nlohmann::json::object());
        ASSERT_FALSE(read) << c.name;
        EXPECT_EQ(read.error().message, journal().string() + " is not a regular file.") << c.name;
        EXPECT_EQ(fs::exists(outside), c.targetExists) << c.name << ": nothing made outside";
        if (c.targetExists) {
            EXPECT_EQ(readBytes(outside), "keep\n") << c.name;
        }
        // Removing a link takes away the link and not its target, and it frees the name for the
        // next round.
        fs::remove(journal());
    }
}

// An entry the journal accepts can always be read back: long free text is shortened to fit the line the
// reader takes, escapes counted, and the digest stays whole.
TEST_F(WriteJournalTest, overLongFieldsAreShortenedSoThatEveryEntryAcceptedIsReadable) {
    // Each value is too long for one journal line in a different way. The control characters are
    // just 30 KiB as text but 180 KiB once escaped, so a limit on the raw size would let them
    // through. The path is 80 KiB of two-byte characters, where a cut at an arbitrary byte could
    // leave half a character and make the line invalid UTF-8.
    const std::pair<std::string_view, std::string> cases[] = {
        {"profileName", std::string(100 * 1024, 'n')},
        {"profileName", std::string(30 * 1024, '\x01')}, // six bytes each once escaped
        {"message", std::string(70 * 1024, 'm') + "\xC3\xA9"},
        {"path", "/media/" +
                     [] {
                         std::string name;
                         for (int i = 0; i < 40 * 1024; ++i) {
                             name += "\xC3\xA9"; // cut between characters, never inside one
                         }
                         return name;
                     }()},
    };
    for (const auto& [key, value] : cases) {
        // Starts each case with an empty journal, so that exactly one entry is expected below.
        // Removing a file that is not there is no error, which the first round relies on.
        fs::remove(journal());
        auto args = appendArgs("/media/q");
        args[std::string(key)] = value;
        // The message is the long value when that is the field under test, and otherwise a short
        // one.
        args["message"] = key == "message" ? nlohmann::json(value) : nlohmann::json("short");
        const auto answer = call("append_journal_entry", args);
        ASSERT_TRUE(answer) << key << ": " << answer.error().message;
        const auto page = read_journal(std::nullopt, host.services());
        ASSERT_TRUE(page);
        ASSERT_EQ(page->entries.size(), 1u) << key << ": accepted but not readable";
        EXPECT_EQ(page->unreadableLines, 0u);
        const JournalEntry& entry = page->entries[0];
        EXPECT_EQ(toAnswer(entry).dump(), answer->dump()) << key << ": the answer is what was written";
        // The digest is of the text written to the logger and has nothing to do with the field
        // that was shortened.
        EXPECT_EQ(entry.sha256, sha256Hex("abc"));
        const std::string shortened = (*answer)[std::string(key)];
        // These three bytes are the ellipsis character in UTF-8, the mark that text was cut off.
        EXPECT_TRUE(shortened.ends_with("\xE2\x80\xA6")) << key;
        // A lower bound against cutting too much. For the control characters it means over 24 KiB
        // of the line, at six bytes each.
        EXPECT_GT(shortened.size(), 4u * 1024) << key << ": shortened no more than needed";
        // The limit is for the line alone; the one more byte is its line feed.
        EXPECT_LE(readBytes(journal()).size(), kMaxJournalLineBytes + 1) << key;
    }
}

// The last entries come from the end of the file: the same entries, and the unreadable lines among them,
// as reading the whole journal and keeping its end.
TEST_F(WriteJournalTest, theLastEntriesOfALargeJournalAreThoseOfTheWholeJournal) {
    fs::create_directories(journal().parent_path());
    std::string content;
    for (int i = 0; i < 3000; ++i) {
        JournalEntry entry;
        entry.time = "2024-01-01T00:00:00Z";
        entry.program = "kalvorne-cli";
        entry.deviceId = "q4800";
        entry.path = "/media/" + std::to_string(i);
        entry.sha256 = "ab";
        entry.write = model::WriteResult::Ok;
        entry.verification = model::Verification::Passed;
        entry.eject = model::EjectResult::Ejected;
        // Every second entry has a volume identity, so lines with null and lines with text are
        // both met on the way back from the end.
        entry.volumeId = i % 2 == 0 ? std::optional<std::string>("V" + std::to_string(i)) : std::nullopt;
        content += toAnswer(entry).dump() + "\n";
        // A bad line follows entries 0, 700, 1400, 2100 and 2800, five in all: overlong after 0,
        // 1400 and 2800, and no JSON after the other two. The overlong ones make a reader working
        // from the end cross 100 KiB without finding an entry.
        if (i % 700 == 0) {
            content += i % 1400 == 0 ? std::string(100 * 1024, 'x') + "\n" : "not json\n";
        }
    }
    std::ofstream(journal(), std::ios::binary) << content;
    const auto all = read_journal(std::nullopt, host.services());
    ASSERT_TRUE(all);
    ASSERT_EQ(all->entries.size(), 3000u);
    EXPECT_EQ(all->unreadableLines, 5u);
    // Limits of 2299 and 2301 fall on either side of a bad line: the oldest entry kept is number
    // 701 in one case and 699 in the other, so the line after entry 700 is left out first and then
    // counted, giving 3 and 4. Zero, the exact number of entries and more than there are cover the
    // ends.
    for (const std::size_t limit : {0u, 1u, 299u, 301u, 2299u, 2301u, 3000u, 5000u}) {
        const auto tail = read_journal(limit, host.services());
        ASSERT_TRUE(tail) << limit;
        const std::size_t kept = std::min<std::size_t>(limit, all->entries.size());
        // This form of std::equal takes both ends of both ranges, so a tail of the wrong length is
        // unequal too.
        EXPECT_TRUE(std::equal(tail->entries.begin(), tail->entries.end(), all->entries.end() - kept,
                               all->entries.end()))
            << limit;
        EXPECT_EQ(tail->entries.size(), kept) << limit;
        // Unreadable lines after entries 700, 1400, 2100 and 2800 (and 0): those newer than the oldest kept.
        const std::size_t oldest = 3000 - kept;
        std::size_t between = 0;
        for (const std::size_t after : {0u, 700u, 1400u, 2100u, 2800u}) {
            between += kept > 0 && after >= oldest ? 1 : 0;
        }
        EXPECT_EQ(tail->unreadableLines, limit >= 3000 ? 5u : between) << limit;
    }
}

// More last entries than are ever held: found by counting from the end, then read from the start.
TEST_F(WriteJournalTest, manyLastEntriesAreThoseOfTheWholeJournalWithoutHoldingThem) {
    fs::create_directories(journal().parent_path());
    // Defined from the constant, so the journal stays larger than the held number if that is
    // changed.
    const std::size_t count = kHeldJournalEntries + 600;
    std::string content;
    for (std::size_t i = 0; i < count; ++i) {
        JournalEntry entry;
        entry.time = "2024-01-01T00:00:00Z";
        entry.path = "/media/" + std::to_string(i);
        entry.write = model::WriteResult::Ok;
        content += toAnswer(entry).dump() + "\n";
        // An empty line follows entries 0, 1000, 2000 and so on, and a torn one follows 500, 1500
        // and so on.
        if (i % 500 == 0) {
            content += i % 1000 == 0 ? "\n" : "{torn\n";
        }
    }
    std::ofstream(journal(), std::ios::binary) << content;
    const auto all = read_journal(std::nullopt, host.services());
    ASSERT_TRUE(all);
    ASSERT_EQ(all->entries.size(), count);
    // The smallest limit lies one above the held number, so it drops the first 599 entries; the
    // others drop one entry or none.
    for (const std::size_t limit : {kHeldJournalEntries + 1, count - 1, count, count + 5}) {
        const auto tail = read_journal(limit, host.services());
        ASSERT_TRUE(tail) << limit;
        const std::size_t kept = std::min(limit, count);
        ASSERT_EQ(tail->entries.size(), kept) << limit;
        EXPECT_TRUE(std::equal(tail->entries.begin(), tail->entries.end(), all->entries.end() - kept,
                               all->entries.end()))
            << limit;
        // The torn lines after every 1000th entry but the 0th, among those read.
        std::size_t torn = 0;
        // Empty lines are not counted, so the sum runs over the torn ones alone. With the smallest
        // limit the oldest entry kept is number 599, which leaves out the torn line after 500;
        // with count - 1 it is number 1 and that line is included.
        for (std::size_t after = 500; after < count; after += 1000) {
            torn += after >= count - kept ? 1 : 0;
        }
        EXPECT_EQ(tail->unreadableLines, torn) << limit;
    }
}

// A line as this program writes it is read without a JSON parser and stands for the entry's JSON as it
// is; every other form of the same entry goes through the parser and reads the same.
TEST_F(WriteJournalTest, linesAsWrittenAreTheEntrysOwnJsonAndOtherFormsReadTheSame) {
    JournalEntry entry;
    entry.time = "2026-05-17T09:30:00Z";
    entry.program = "kalvorne-cli";
    entry.deviceId = "q4800";
    entry.sha256 = std::string(64, 'a');
    entry.write = model::WriteResult::Ok;
    entry.verification = model::Verification::Passed;
    entry.eject = model::EjectResult::Ejected;
    // Each text needs a different treatment in JSON: none, escaped quotes and backslashes with a
    // plain slash, short escapes, numeric escapes for other control characters, and UTF-8 of two
    // and four bytes. The byte 7F is left as it is in the written form but escaped in the ASCII
    // one.
    const std::string texts[] = {"",
                                 "plain",
                                 "quote \" back\\slash /",
                                 "tab\tnl\nbell\x07 esc\x1b del\x7f",
                                 "caf\xC3\xA9 \xF0\x9F\x9A\xB2",
                                 "\b\f\r"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        for (const bool withOptionals : {false, true}) {
            entry.path = text;
            entry.volumeId = withOptionals ? std::optional(text) : std::nullopt;
            entry.loggerName = withOptionals ? std::optional("L " + text) : std::nullopt;
            entry.profileId = withOptionals ? std::optional<std::string>("p") : std::nullopt;
            entry.profileName = withOptionals ? std::optional(text) : std::nullopt;
            entry.message = withOptionals ? std::optional(text + "!") : std::nullopt;
            const nlohmann::ordered_json json = toAnswer(entry);
            const std::string written =
                json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            EXPECT_EQ(readBack(written), std::pair(std::optional(entry), true)) << written;
            // The same entry in other forms: spaced, escaped otherwise, reordered, with more members.
            // Spaced over one line: the line feeds between members become spaces.
            std::string spaced = json.dump(1);
            // A line feed inside a value is escaped by now, so the replacement changes nothing but
            // the layout.
            std::ranges::replace(spaced, '\n', ' ');
            const std::string asAscii = json.dump(-1, ' ', true);
            // Unlike ordered_json, nlohmann::json sorts its members by key, so this line begins
            // with deviceId rather than time, whatever the order of insertion.
            nlohmann::json reordered = nlohmann::json::object();
            for (auto member = json.rbegin(); member != json.rend(); ++member) {
                reordered[member.key()] = member.value();
            }
            nlohmann::ordered_json more = json;
            more["extra"] = 1;
            for (const std::string& other : {spaced, asAscii, reordered.dump(), more.dump()}) {
                // For plain texts the ASCII form comes out identical to the written one, so the
                // flag is expected to follow the comparison and is not fixed at false.
                EXPECT_EQ(readBack(other), std::pair(std::optional(entry), other == written)) << other;
            }
        }
    }
    // Near the written form but not it.
    const std::string written = toAnswer(entry).dump();
    for (const std::string& other :
         {written.substr(0, written.size() - 1), written + " ", written.substr(1), std::string("{}"),
          written.substr(0, written.size() - 1) + ",\"x\":null}",
          std::string(R"({"time":"a\u000A","program":"")") + written.substr(written.find(",\"deviceId\""))}) {
        EXPECT_FALSE(readBack(other).second) << other;
    }
    // A byte that is no UTF-8 makes the line no entry at all, as the parser has it.
    std::string broken = written;
    // The byte FF occurs nowhere in valid UTF-8. It replaces the first letter of the program name,
    // so the line stays well formed in every other respect.
    broken.replace(broken.find("kalvorne-cli"), 1, "\xFF");
    EXPECT_EQ(readBack(broken), std::pair(std::optional<JournalEntry>(), false));
}

// A completion line merges into the entry it names, also with other writes between them, in the whole
// journal and in its last entries; lines of older journals, and a completion naming nothing there, read
// as before.
TEST_F(WriteJournalTest, aCompletionMergesIntoTheEntryItNames) {
    fs::create_directories(journal().parent_path());
    // A line without volumeId, loggerName, profileId and profileName, to show that absent members
    // do not stop it from being read.
    const std::string older =
        R"({"time":"2023-01-01T00:00:00Z","program":"kalvorne-config","deviceId":"q4800",)"
        R"("path":"/media/q","sha256":"aa","write":"ok","verification":"passed",)"
        R"("eject":"not requested","message":null})";
    // The temporary stream is closed at the end of this statement, so the line is in the file
    // before the append opens it.
    std::ofstream(journal(), std::ios::binary) << older << "\n";
    const auto first = append_journal_entry(JournalRecord{"kalvorne-config", "q4800", "/media/q", "1A2B-3C4D",
                                                          std::nullopt, std::nullopt, "abc",
                                                          model::WriteResult::Ok, model::Verification::Passed,
                                                          model::EjectResult::NotRequested, std::nullopt},
                                            host.services());
    ASSERT_TRUE(first);
    const auto between = append_journal_entry(
        JournalRecord{"kalvorne-cli", "q4800", "/media/r", "5E6F-7081", std::nullopt, std::nullopt, "abc",
                      model::WriteResult::Ok, model::Verification::Passed, model::EjectResult::Ejected,
                      std::nullopt},
        host.services());
    ASSERT_TRUE(between);
    // Moves the clock so that a completion stamped with its own time would show: the completed
    // entry must keep the time of the write.
    host.now += std::chrono::seconds(30);
    const auto completed =
        completeJournalEntry(*first, model::EjectResult::Failed, std::string("busy"), host.services());
    ASSERT_TRUE(completed);
    EXPECT_EQ(completed->time, first->time);
    EXPECT_EQ(completed->eject, model::EjectResult::Failed);
    // A completion of a write that is not there changes nothing.
    JournalEntry absent = *first;
    // With another digest the completion matches no entry. It is still accepted, and the pages
    // read below must show no trace of it.
    absent.sha256 = "ff";
    ASSERT_TRUE(completeJournalEntry(absent, model::EjectResult::Ejected, std::nullopt, host.services()));
    // Refused is not taken as a completion, unlike the Failed and Ejected used above.
    EXPECT_FALSE(completeJournalEntry(*first, model::EjectResult::Refused, std::nullopt, host.services()));

    // Completion lines count neither as entries nor as unreadable lines. So the whole journal has
    // three entries, and a limit of two still reaches back to the completed write although
    // completion lines follow it in the file.
    for (const std::optional<std::size_t> limit :
         {std::optional<std::size_t>(), std::optional<std::size_t>(2)}) {
        SCOPED_TRACE(limit ? "the last two" : "all");
        const auto page = read_journal(limit, host.services());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->unreadableLines, 0u);
        ASSERT_EQ(page->entries.size(), limit ? 2u : 3u);
        // The completed write is second to last in both pages, at index 1 of three and index 0 of
        // two. It keeps its place in the order of writing and does not move to where its
        // completion stands.
        const JournalEntry& merged = page->entries[page->entries.size() - 2];
        EXPECT_EQ(merged, *completed);
        EXPECT_EQ(page->entries.back(), *between);
        if (!limit) {
            EXPECT_EQ(page->entries.front().sha256, "aa");
            EXPECT_EQ(model::wordOf(page->entries.front().eject), "not requested");
        }
    }
    // The line of the write no longer says all of it: a program passing lines on as they are re-encodes it.
    std::vector<std::pair<std::string, bool>> passed;
    ASSERT_TRUE(visitJournalLines(
        std::nullopt,
        [&](const JournalEntry& entry, std::string_view written) {
            // An empty text tells the visitor that no stored line can stand for this entry. That
            // holds for the older line, which lacks members, and for the merged one; the write
            // between them is passed on as stored.
            passed.emplace_back(model::wordOf(entry.eject), !written.empty());
        },
        host.services()));
    EXPECT_EQ(passed, (std::vector<std::pair<std::string, bool>>{
                          {"not requested", false}, {"failed", false}, {"ejected", true}}));
}

// A line whose results are missing or name none (edited by hand, or by a later version) is still an
// entry, read as the window has always shown such a line; the line itself stays as it is.
TEST_F(WriteJournalTest, aResultThatNamesNoneReadsAsNotWrittenAndKeepsTheEntry) {
    fs::create_directories(journal().parent_path());
    // Three ways of naming no result: an unknown word for write, a number for verification and no
    // eject member at all.
    const std::string edited =
        R"({"time":"2023-01-01T00:00:00Z","program":"kalvorne-cli","deviceId":"q4800","path":"/e",)"
        R"("volumeId":null,"loggerName":null,"profileId":null,"profileName":null,"sha256":"ab",)"
        R"("write":"maybe","verification":7,"message":null})";
    std::ofstream(journal(), std::ios::binary) << edited << "\n";
    const auto page = read_journal(std::nullopt, host.services());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->unreadableLines, 0u);
    ASSERT_EQ(page->entries.size(), 1u);
    EXPECT_EQ(page->entries[0].path, "/e");
    // Each unusable result falls back to the value that claims least, so damaged text never reads
    // as a successful or verified write.
    EXPECT_EQ(page->entries[0].write, model::WriteResult::Failed);
    EXPECT_EQ(page->entries[0].verification, model::Verification::NotChecked);
    EXPECT_EQ(page->entries[0].eject, model::EjectResult::NotRequested);
    // Reading does not repair the file. This has to be checked before readBack, which writes the
    // journal anew.
    EXPECT_EQ(lines(), std::vector<std::string>{edited});
    EXPECT_FALSE(readBack(edited).second) << "read as another entry than the line says";
}

TEST_F(WriteJournalTest, theVolumeIdentityFollowsThePathAndOlderLinesReadAsUnknown) {
    auto args = appendArgs("/media/q");
    args["volumeId"] = "1A2B-3C4D";
    const auto answer = call("append_journal_entry", args);
    ASSERT_TRUE(answer);
    // Searching for the members side by side pins their order as well as their values.
    EXPECT_NE(
        answer->dump().find(R"("path":"/media/q","volumeId":"1A2B-3C4D","loggerName":null,"profileId")"),
        std::string::npos)
        << answer->dump();
    // This entry has an earlier time than the one above but stands after it in the file. The page
    // keeps the order of the file, so it is expected second.
    std::ofstream(journal(), std::ios::app | std::ios::binary)
        << R"({"time":"2023-01-01T00:00:00Z","program":"kalvorne-cli","deviceId":"q4800","path":"/old",)"
        << R"("profileId":null,"profileName":null,"sha256":"ab","write":"ok","verification":"passed",)"
        << R"("eject":"ejected","message":null})"
        << "\n";
    const auto page = read_journal(std::nullopt, host.services());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->entries.size(), 2u);
    EXPECT_EQ(page->entries[0].volumeId, "1A2B-3C4D");
    EXPECT_EQ(page->entries[1].volumeId, std::nullopt);
    // An absent identity is given out as null, so a reader of the answer finds the member in
    // entries of any age.
    EXPECT_TRUE(toAnswer(page->entries[1])["volumeId"].is_null());
}

} // namespace
} // namespace kc::backend
