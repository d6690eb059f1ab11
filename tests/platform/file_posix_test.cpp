/*
 * Tests the POSIX file services against real descriptors, links, a FIFO and file times. A test
 * that needs files builds them in its own TempFolder, whose destructor removes them, so the tests
 * share no state and can run in any order. Files are opened with openRegularFile, and the handle
 * it yields goes on to readBounded, readUpTo or fileIdentity. Expected failures are compared by
 * their exact text, and a refused open by its OpenProblem as well.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file.h"
#include "platform/system_error_text.h"
#include "tests/support/temp_folder.h"

namespace kc::platform {
namespace {

namespace fs = std::filesystem;

using tests::TempFolder;

// F_GETFD just reads the descriptor's flags, so the probe changes nothing, and it fails once the
// number is closed. The number may be reused by the next open, so the probe has to follow the
// close directly.
bool isOpen(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

TEST(UniqueHandle, ownershipMovesAndTheDescriptorIsClosedOnce) {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        UniqueHandle first(fd);
        UniqueHandle second(std::move(first));
        EXPECT_FALSE(first.valid());
        UniqueHandle third;
        third = std::move(second);
        EXPECT_FALSE(second.valid());
        EXPECT_EQ(third.fd(), fd);
        EXPECT_TRUE(isOpen(fd));
    }
    // At the brace third is the one handle still holding the number, and its destructor closes it;
    // first and second were emptied by the moves.
    EXPECT_FALSE(isOpen(fd));

    UniqueHandle closed(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    // close() empties the handle, so the number is kept aside to be probed afterwards.
    const int number = closed.fd();
    EXPECT_TRUE(closed.close());
    EXPECT_FALSE(closed.valid());
    EXPECT_FALSE(isOpen(number));
    EXPECT_FALSE(closed.close()); // nothing left to close
}

TEST(OpenRegularFile, refusesWhatIsNoRegularFileWithoutWaiting) {
    const TempFolder folder;
    const fs::path file = folder.write("config.txt", "A=1\n");
    fs::create_symlink(file, folder.path() / "link.txt");
    // Opening a FIFO for reading normally blocks until a writer comes. There is none here, so an
    // open that waited would hang the test.
    ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        fs::path path;
        FollowLinks links;
        std::optional<OpenProblem> problem; // nullopt: opens
        std::string message;
    };
    // link.txt appears twice with different FollowLinks values, so that argument alone decides
    // between opening it and ELOOP.
    const Case cases[] = {
        {"file", file, FollowLinks::No, std::nullopt, ""},
        {"linkFollowed", folder.path() / "link.txt", FollowLinks::Yes, std::nullopt, ""},
        {"linkRefused", folder.path() / "link.txt", FollowLinks::No, OpenProblem::Other,
         systemErrorText(ELOOP)},
        {"folder", folder.path(), FollowLinks::Yes, OpenProblem::Folder, systemErrorText(EISDIR)},
        {"fifo", folder.path() / "fifo", FollowLinks::Yes, OpenProblem::NotRegular,
         std::string(kNotRegularFileText)},
        {"missing", folder.path() / "missing.txt", FollowLinks::Yes, OpenProblem::Missing,
         systemErrorText(ENOENT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto opened = openRegularFile(c.path, FileAccess::Read, c.links);
        if (!c.problem) {
            ASSERT_TRUE(opened.has_value()) << opened.error().error.message;
            // value_or turns a failed read into a plain mismatch with "?" instead of an access to
            // a value that is not there.
            EXPECT_EQ(readBounded(*opened, 64).value_or("?"), "A=1\n");
            continue;
        }
        ASSERT_FALSE(opened.has_value());
        EXPECT_EQ(opened.error().problem, *c.problem);
        EXPECT_EQ(opened.error().error.message, c.message);
    }
}

TEST(ReadBounded, holdsTheLimitAndReadUpToStopsThere) {
    const TempFolder folder;
    const fs::path file = folder.write("ten.txt", "0123456789");
    struct Case {
        std::uint64_t limit;
        std::optional<std::string> bytes; // nullopt: too large
    };
    // The file holds 10 bytes, so 10 is the smallest limit that passes and 9 the first that fails:
    // the limit is inclusive.
    for (const Case& c : {Case{10, "0123456789"}, Case{9, std::nullopt}, Case{1024, "0123456789"}}) {
        SCOPED_TRACE(c.limit);
        auto opened = openRegularFile(file, FileAccess::Read, FollowLinks::Yes);
        ASSERT_TRUE(opened.has_value());
        const auto content = readBounded(*opened, c.limit);
        if (c.bytes) {
            EXPECT_EQ(content.value_or("?"), *c.bytes);
        } else {
            ASSERT_FALSE(content.has_value());
            EXPECT_EQ(content.error().message, fileTooLargeText(c.limit));
        }
    }
    auto opened = openRegularFile(file, FileAccess::Read, FollowLinks::Yes);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(readUpTo(*opened, 4).value_or("?"), "0123");
    // Goes on at offset 4, where the first call stopped. Six bytes are left, and asking for 100
    // yields those six rather than an error.
    EXPECT_EQ(readUpTo(*opened, 100).value_or("?"), "456789");
}

TEST(FileTimes, modificationSecondsFollowsLinksAndEntryFactsDoesNot) {
    const TempFolder folder;
    const fs::path file = folder.write("config.txt", "x");
    const fs::path link = folder.path() / "link.txt";
    fs::create_symlink(file, link);
    // The first entry is the access time, left as it is by UTIME_OMIT; the second is the
    // modification time, one day before 1970, so a negative number has to come through.
    const timespec times[2] = {{0, UTIME_OMIT}, {-86'400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

    EXPECT_EQ(modificationSeconds(link), -86'400);
    EXPECT_FALSE(modificationSeconds(folder.path() / "missing").has_value());
    const auto linkEntry = entryFacts(link);
    ASSERT_TRUE(linkEntry.has_value());
    EXPECT_FALSE(linkEntry->regularFile);
    const auto fileEntry = entryFacts(file);
    ASSERT_TRUE(fileEntry.has_value());
    EXPECT_TRUE(fileEntry->regularFile);
    EXPECT_EQ(fileEntry->modifiedSeconds, -86'400);
    auto opened = openRegularFile(file, FileAccess::Read, FollowLinks::No);
    ASSERT_TRUE(opened.has_value());
    // The identity taken from the open handle equals the one taken from the path, so the two can
    // be compared to tell whether they mean the same file.
    EXPECT_EQ(fileIdentity(*opened), fileEntry->identity);
}

} // namespace
} // namespace kc::platform
