#include <thread>

#include <gtest/gtest.h>

#include "backend/journal_file.h"
#include "tests/support/temp_folder.h"

namespace kc::backend {
namespace {

namespace fs = std::filesystem;
using tests::readBytes;
using tests::TempFolder;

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
    LineSplitter lines(4, visit);
    for (std::string_view chunk : {"ab", "c\nabcdef", "gh\nx", "", "y\n\nlast"}) {
        lines.feed(chunk);
    }
    lines.finish();
    EXPECT_EQ(seen, (std::vector<std::string>{"abc", "<too long>", "xy", "", "last"}));
}

TEST(JournalFile, appendsCreateTheFileAndReadBackLineByLine) {
    TempFolder folder;
    const fs::path file = folder.path() / "journal.jsonl";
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
    const auto lines = readAllLines(file, 1 << 20);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kWriters * kEach));
    for (const std::string& line : lines) {
        ASSERT_EQ(line.size(), 20000u);
        EXPECT_EQ(line.find_first_not_of(line.front()), std::string::npos) << "two appends mixed in one line";
    }
}

} // namespace
} // namespace kc::backend
