/*
 * Checks the journal's append and its forward and backward readers on real files in temporary
 * folders, and the line splitter on chunks held in memory. Readers hand each line to a visitor as
 * an optional view, which is empty when the line is over the limit; the tests turn that into a
 * marker, so whole results compare as plain vectors. Two tests use threads: one for writers that
 * compete, one for a reader held still while an append runs.
 */
#include <algorithm>
#include <chrono>
#include <future>
#include <ranges>
#include <thread>

#include <gtest/gtest.h>

#include "backend/journal_file.h"
#include "tests/support/temp_folder.h"

namespace kc::backend {
namespace {

namespace fs = std::filesystem;
using tests::readBytes;
using tests::TempFolder;

// Gathers what readLines visits, with a marker for each line over the limit. A read error is
// reported without ending the test: found then becomes false, as for a missing file, and the lines
// seen so far are returned.
std::vector<std::string> readAllLines(const fs::path& file, std::size_t maxLineBytes, bool* found = nullptr) {
    std::vector<std::string> seen;
    const auto read = readLines(file, maxLineBytes, [&seen](std::optional<std::string_view> line) {
        seen.push_back(line ? std::string(*line) : std::string("<too long>"));
    });
    EXPECT_TRUE(read) << read.error().message;
    if (found != nullptr) {
        *found = read.value_or(false);
    }
    return seen;
}

TEST(LineSplitter, linesAcrossChunksAndOverLongOnes) {
    std::vector<std::string> seen;
    const LineVisitor visit = [&seen](std::optional<std::string_view> line) {
        seen.push_back(line ? std::string(*line) : std::string("<too long>"));
    };
    // With a limit of 4, "ab" and "c" join to "abc", and "abcdef" plus "gh" gives one marker for
    // the whole line, not one per chunk. "x", the empty chunk and "y" give "xy". "last" has
    // exactly 4 bytes, so the limit itself is still allowed.
    LineSplitter lines(4, visit);
    for (std::string_view chunk : {"ab", "c\nabcdef", "gh\nx", "", "y\n\nlast"}) {
        lines.feed(chunk);
    }
    // "last" has no line feed, so only this call can hand it over.
    lines.finish();
    EXPECT_EQ(seen, (std::vector<std::string>{"abc", "<too long>", "xy", "", "last"}));
}

TEST(JournalFile, appendsCreateTheFileAndReadBackLineByLine) {
    TempFolder folder;
    const fs::path file = folder.path() / "journal.jsonl";
    // Starts as true so that the check for false below shows that the read really set it.
    bool found = true;
    EXPECT_TRUE(readAllLines(file, 100, &found).empty());
    EXPECT_FALSE(found) << "a journal that does not exist yet is no error";

    ASSERT_TRUE(appendWholeLine(file, "{\"a\":1}\n"));
    ASSERT_TRUE(appendWholeLine(file, "{\"b\":\"\xC3\xA9\"}\n"));
    EXPECT_EQ(readBytes(file), "{\"a\":1}\n{\"b\":\"\xC3\xA9\"}\n");
    EXPECT_EQ(readAllLines(file, 100, &found),
              (std::vector<std::string>{"{\"a\":1}", "{\"b\":\"\xC3\xA9\"}"}));
    EXPECT_TRUE(found);

    fs::create_directory(folder.path() / "folder.jsonl");
    // The visitor fails the test if called: the error must come before any line is handed out.
    const auto refused = readLines(folder.path() / "folder.jsonl", 100, [](auto) { FAIL(); });
    ASSERT_FALSE(refused);
    // POSIX opens the folder and finds it is no file; Windows refuses to open it. Either way, a message.
    EXPECT_FALSE(refused.error().message.empty());
    EXPECT_FALSE(appendWholeLine(folder.path() / "folder.jsonl", "x\n"));
}

TEST(JournalFile, concurrentAppendsNeverInterleave) {
    TempFolder folder;
    const fs::path file = folder.path() / "journal.jsonl";
    constexpr int kWriters = 4;
    constexpr int kEach = 50;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&file, w] {
            // Lines long enough that an unlocked append could be split by the system.
            const std::string line = std::string(20000, static_cast<char>('a' + w)) + "\n";
            for (int i = 0; i < kEach; ++i) {
                EXPECT_TRUE(appendWholeLine(file, line));
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    // The limit of 1048576 bytes is far above 20000, so lines run together by a lost line feed
    // would show up with their wrong length.
    const auto lines = readAllLines(file, 1 << 20);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kWriters * kEach));
    for (const std::string& line : lines) {
        // Must end the test on a mismatch, because front() below needs a line that is not empty.
        ASSERT_EQ(line.size(), 20000u);
        EXPECT_EQ(line.find_first_not_of(line.front()), std::string::npos) << "two appends mixed in one line";
    }
}

TEST(JournalFile, aTornLastLineNeverSwallowsTheNextAppend) {
    // before is the file's content ahead of two appends, lines what must be read afterwards. The
    // torn piece has to stay a line of its own, while a whole or empty file must not gain an empty
    // line.
    struct Case {
        std::string_view name;
        std::string_view before;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"torn", "{\"a\":1}\n{\"time\":\"2024", {"{\"a\":1}", "{\"time\":\"2024", "one", "two"}},
        {"whole", "{\"a\":1}\n", {"{\"a\":1}", "one", "two"}},
        {"empty", "", {"one", "two"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const fs::path file = folder.write("journal.jsonl", c.before);
        ASSERT_TRUE(appendWholeLine(file, "one\n")) << c.name;
        ASSERT_TRUE(appendWholeLine(file, "two\n")) << c.name;
        EXPECT_EQ(readAllLines(file, 100), c.lines) << c.name;
    }
}

// The lines read from the end are those read from the start, newest first, whatever falls on the
// boundaries of the blocks read.
TEST(JournalFile, readingBackwardSeesTheLinesReadingForwardSees) {
    constexpr std::size_t kBlock = 64 * 1024;
    const std::string longLine(kBlock + 100, 'L');
    // Sizes are chosen around 65536: in the sixth text the line feeds sit at offsets 65535 and
    // 131072. Lines of 65636 and 196608 bytes exceed the limit passed below, so both directions
    // must also agree on the markers.
    const std::string cases[] = {
        "",
        "a",
        "a\n",
        "\n\na\n\nb",
        "first\n" + std::string(kBlock - 6, 'x') + "\nlast\n", // a line feed as a block's first byte
        std::string(kBlock - 1, 'y') + "\n" + std::string(kBlock, 'z') + "\nshort",
        longLine + "\nafter\n" + longLine + "\n" + std::string(3 * kBlock, 'm') + "\nend",
    };
    for (const std::string& content : cases) {
        TempFolder folder;
        const fs::path file = folder.write("journal.jsonl", content);
        auto forward = readAllLines(file, kBlock);
        std::vector<std::string> backward;
        const auto read = readLinesBackward(file, kBlock, [&backward](std::optional<std::string_view> line) {
            backward.push_back(line ? std::string(*line) : std::string("<too long>"));
            return true;
        });
        ASSERT_TRUE(read) << read.error().message;
        // Forward, a leading empty line is seen; backward it ends the file's start and is not.
        std::erase(forward, std::string());
        std::erase(backward, std::string());
        std::ranges::reverse(backward);
        EXPECT_EQ(backward, forward) << content.size() << " bytes";
    }

    TempFolder folder;
    const fs::path file = folder.write("journal.jsonl", "1\n2\n3\n4\n");
    std::vector<std::string> seen;
    ASSERT_TRUE(readLinesBackward(file, 10, [&seen](std::optional<std::string_view> line) {
        seen.emplace_back(*line);
        // After "4" one line is seen and reading goes on; after "3" there are two, and false ends
        // it.
        return seen.size() < 2;
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "3"})) << "the reader stops when told";
}

TEST(JournalFile, anAppendNeverWaitsForAReaderToFinish) {
    TempFolder folder;
    const fs::path file = folder.write("journal.jsonl", "1\n2\n");
    std::promise<void> readerPaused;
    std::promise<void> resumeReader;
    std::vector<std::string> seen;
    std::thread reader([&] {
        bool first = true;
        const auto read = readLines(file, 100, [&](std::optional<std::string_view> line) {
            seen.emplace_back(*line);
            // True for the first line only; setting the promise a second time would throw.
            if (std::exchange(first, false)) {
                readerPaused.set_value();
                resumeReader.get_future().wait();
            }
        });
        EXPECT_TRUE(read);
    });
    readerPaused.get_future().wait();
    // The reader is in the middle of the file; the append must go through all the same.
    auto appended =
        std::async(std::launch::async, [&file] { return appendWholeLine(file, "3\n").has_value(); });
    // The wait is bounded, so an append that blocks becomes a failed check instead of a test that
    // hangs.
    const bool finished = appended.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    // Has to come before the join, since the reader sits in its visitor until this is set.
    resumeReader.set_value();
    reader.join();
    EXPECT_TRUE(finished) << "the append waited for the reader";
    EXPECT_TRUE(appended.get());
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2"})) << "the reader reads up to the size it found";
    EXPECT_EQ(readAllLines(file, 100), (std::vector<std::string>{"1", "2", "3"}));
}

} // namespace
} // namespace kc::backend
