// The profile store's Windows file services for real, run under Wine by tools/run-windows-tests.sh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <windows.h>

#include "backend/file_io.h"
#include "tests/support/temp_folder.h"

namespace kc::backend {
namespace {

namespace fs = std::filesystem;

using tests::readBytes;
using tests::TempFolder;

// Binary mode keeps "\n" from being written as "\r\n", so the files hold exactly the bytes given.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// "<system text> (os error N)" with the given code; Wine's wording differs from Windows', the form not.
void expectSystemText(const std::string& text, int code) {
    // The whole text must match, so a line break before the code fails the test. For code 2, "Not
    // found. (os error 2)" matches.
    const std::regex form("[^\\r\\n]+ \\(os error " + std::to_string(code) + "\\)");
    EXPECT_TRUE(std::regex_match(text, form)) << text;
}

TEST(WindowsFileIo, readUtf8File_readsWholeFilesAndRefusesWhatIsNotText) {
    const TempFolder folder;
    const fs::path accents = folder.path() / L"Zo\u00eb.txt";
    writeBytes(accents, "\xEF\xBB\xBFTimeZone=+01:00\r\nA=\xC3\xA9\n");
    const fs::path latin1 = folder.path() / "latin1.txt";
    // In UTF-8 the byte E9 opens a three-byte sequence, but a line feed follows it, so the file is
    // not valid text.
    writeBytes(latin1, "A=\xE9\n");

    const auto text = readUtf8File(accents);
    ASSERT_TRUE(text.has_value()) << text.error().message;
    // The byte order mark and the CRLF come back as they were written; the read strips and
    // converts nothing.
    EXPECT_EQ(*text, "\xEF\xBB\xBFTimeZone=+01:00\r\nA=\xC3\xA9\n");

    const auto notText = readUtf8File(latin1);
    ASSERT_FALSE(notText.has_value());
    EXPECT_EQ(notText.error().message, "stream did not contain valid UTF-8");

    const auto missing = readUtf8File(folder.path() / "missing.txt");
    ASSERT_FALSE(missing.has_value());
    expectSystemText(missing.error().message, ERROR_FILE_NOT_FOUND);
}

TEST(WindowsFileIo, makeFolder_reportsTheSystemsOwnCodes) {
    const TempFolder folder;
    const fs::path made = folder.path() / L"profils-\u00e9t\u00e9";
    // An empty result means the folder was made; a value describes the failure.
    EXPECT_FALSE(makeFolder(made).has_value());
    EXPECT_TRUE(fs::is_directory(made));

    const auto again = makeFolder(made);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->code, ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(again->parentMissing);

    const auto orphan = makeFolder(folder.path() / "no-parent" / "child");
    ASSERT_TRUE(orphan.has_value());
    EXPECT_EQ(orphan->code, ERROR_PATH_NOT_FOUND);
    // The flag tells a missing parent from other failures: it is false above, where the folder
    // already exists.
    EXPECT_TRUE(orphan->parentMissing);
}

TEST(WindowsFileIo, replaceFile_replacesAsAWholeAndLeavesNoTemporaryFile) {
    const TempFolder folder;
    const fs::path target = folder.path() / L"r\u00e9glages.txt";
    // The old content is 4096 bytes and the new one 16, so writing over it in place without
    // cutting it would leave a tail of the old bytes.
    writeBytes(target, std::string(4096, 'o'));
    const auto replaced = replaceFile(target, "TimeZone=+01:00\n");
    ASSERT_TRUE(replaced.has_value()) << replaced.error().message;
    EXPECT_EQ(readBytes(target), "TimeZone=+01:00\n");
    // The operator += appends to the name itself, giving a sibling ending in ".txt.tmp", where /=
    // would name a child of the target.
    EXPECT_FALSE(fs::exists(fs::path(target) += L".tmp"));

    // A folder in the way of the target: the rename fails with the system's text, nothing is left over.
    const fs::path blocked = folder.path() / "blocked.txt";
    fs::create_directory(blocked);
    const auto refused = replaceFile(blocked, "x");
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(std::regex_search(refused.error().message, std::regex(" \\(os error [0-9]+\\)$")))
        << refused.error().message;
    EXPECT_FALSE(fs::exists(fs::path(blocked) += L".tmp"));
    EXPECT_TRUE(fs::is_directory(blocked));
    // Nothing but the target and the folder in the way is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST(WindowsFileIo, readRegularFile_refusesWhatIsNoFileAndWhatIsTooLarge) {
    const TempFolder folder;
    // Devices and pipes answer at once; a pipe with no writer must not leave the read waiting.
    const std::wstring pipeName = L"\\\\.\\pipe\\kc-fileio-" + std::to_wstring(GetCurrentProcessId());
    // The server end never sends a byte, so a client that opened the pipe and read from it would
    // wait.
    const HANDLE server =
        CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    for (const fs::path& path : {fs::path(L"NUL"), fs::path(pipeName)}) {
        SCOPED_TRACE(path.string());
        const auto result = readRegularFile(path, kTextFileLimit);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message, "the file is not a regular file");
    }
    CloseHandle(server);

    struct Case {
        std::uint64_t size;
        bool read;
    };
    // The sizes are the limit, one byte more, and 4294967296. The last has 32 zero low bits, so a
    // size cut to 32 bits would pass for an empty file.
    for (const Case c :
         {Case{kTextFileLimit, true}, Case{kTextFileLimit + 1, false}, Case{1ull << 32, false}}) {
        SCOPED_TRACE(c.size);
        const fs::path file = folder.path() / "big.txt";
        writeBytes(file, "");
        // The file grows by zero bytes, which are valid UTF-8, so the size alone decides the
        // result.
        fs::resize_file(file, c.size);
        const auto result = readUtf8File(file);
        if (c.read) {
            ASSERT_TRUE(result.has_value()) << result.error().message;
            EXPECT_EQ(result->size(), c.size);
        } else {
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error().message, "file is larger than the limit of 1 MiB");
        }
        fs::remove(file);
    }
}

TEST(WindowsFileIo, writeTemporaryFile_makesNewFilesOfUniqueNames) {
    const TempFolder folder;
    const auto first = writeTemporaryFile(folder.path(), "one");
    const auto second = writeTemporaryFile(folder.path(), "two");
    ASSERT_TRUE(first.has_value()) << first.error().message;
    ASSERT_TRUE(second.has_value()) << second.error().message;
    EXPECT_NE(*first, *second);
    // The name is ".kc-", sixteen lowercase hexadecimal digits and ".tmp", so it can't be taken
    // for a ".txt" file.
    const std::regex name(R"(\.kc-[0-9a-f]{16}\.tmp)");
    EXPECT_TRUE(std::regex_match(first->filename().string(), name)) << first->filename().string();
    EXPECT_EQ(first->parent_path(), folder.path());
    EXPECT_EQ(readBytes(*first), "one");
    EXPECT_EQ(readBytes(*second), "two");

    const auto renamed = renameOver(*first, folder.path() / "profile.txt");
    ASSERT_TRUE(renamed.has_value()) << renamed.error().message;
    EXPECT_EQ(readBytes(folder.path() / "profile.txt"), "one");
    removeQuietly(*second);
    // The rename consumed the first temporary file and the second was removed, so profile.txt is
    // the one entry left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(WindowsFileIo, folderLock_sharesReadersAndIsNoProfile) {
    const TempFolder folder;
    {
        // Both shared locks live until the block ends, so the second must be granted while the
        // first is held. Both are gone before the exclusive one is asked for.
        auto reader = FolderLock::acquire(folder.path(), false);
        auto other = FolderLock::acquire(folder.path(), false);
        ASSERT_TRUE(reader.has_value()) << reader.error().message;
        ASSERT_TRUE(other.has_value()) << other.error().message;
    }
    auto writer = FolderLock::acquire(folder.path(), true);
    ASSERT_TRUE(writer.has_value()) << writer.error().message;
    // The exclusive lock is still held during this scan. Whatever it keeps in the folder must not
    // end in ".txt", the ending of a profile's text.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        EXPECT_NE(entry.path().extension(), ".txt") << entry.path().string();
    }
    // The folder is not created for the lock; its absence is reported as a system error.
    const auto missing = FolderLock::acquire(folder.path() / "missing", true);
    ASSERT_FALSE(missing.has_value());
    expectSystemText(missing.error().message, ERROR_PATH_NOT_FOUND);
}

} // namespace
} // namespace kc::backend
