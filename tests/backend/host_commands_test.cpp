/*
 * Checks reading a text file by its path, and the list of device modules. The files are written
 * byte by byte into a temporary folder; valid UTF-8 must come back unchanged, and anything else
 * must give an error with an exact text. The system error texts and numbers are those of Linux.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include "backend/host_commands.h"
#include "tests/support/temp_folder.h"

namespace kc::backend {
namespace {

using namespace std::string_literals;
using tests::TempFolder;

TEST(ReadTextFile, readTextFile_returnsBytesUnchanged) {
    TempFolder folder;
    // The s suffix keeps the zero byte and the "tail" after it; a plain literal would end at the
    // zero.
    const std::string cases[] = {
        "",
        "\xEF\xBB\xBFTimeZone=+1\r\nFormat=GPX",
        "A=1\rB=2\n\n  C = 3  \n",
        "Zeit=\xC3\xBC\xE2\x82\xAC\0tail"s,
    };
    for (const auto& bytes : cases) {
        const auto result = read_text_file(folder.write("config.txt", bytes).string());
        ASSERT_TRUE(result.has_value()) << result.error().message;
        EXPECT_EQ(*result, bytes);
    }
}

TEST(ReadTextFile, readTextFile_rejectsBytesThatAreNotUtf8) {
    TempFolder folder;
    // The first two start with the byte order marks of UTF-16, the third ends in a lone Latin-1
    // byte, and the last breaks off after two of the euro sign's three bytes.
    const std::string cases[] = {
        "\xFF\xFEZ\0o\0n\0e\0"s,
        "\xFE\xFF\0Z\0o"s,
        "TimeZone=caf\xE9",
        "TimeZone=+1\xE2\x82",
    };
    for (const auto& bytes : cases) {
        const auto result = read_text_file(folder.write("config.txt", bytes).string());
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message, "stream did not contain valid UTF-8");
    }
}

TEST(ReadTextFile, readTextFile_reportsSystemErrors) {
    TempFolder folder;
    const auto missing = read_text_file((folder.path() / "absent.txt").string());
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().message, "No such file or directory (os error 2)");

    const auto directory = read_text_file(folder.path().string());
    ASSERT_FALSE(directory.has_value());
    EXPECT_EQ(directory.error().message, "Is a directory (os error 21)");

    folder.write("cut", "A=1");
    // A system call would stop at the zero byte and open "cut", which exists, so the name has to
    // be refused before it gets there.
    const auto withNul = read_text_file((folder.path() / "cut").string() + "\0ignored"s);
    ASSERT_FALSE(withNul.has_value());
    EXPECT_EQ(withNul.error().message, "file name contained an unexpected NUL byte");

    // Root may read a file whatever its permissions, so the refusal can only be checked for other
    // users.
    if (::geteuid() != 0) {
        const auto locked = folder.write("locked.txt", "A=1");
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        const auto denied = read_text_file(locked.string());
        ASSERT_FALSE(denied.has_value());
        EXPECT_EQ(denied.error().message, "Permission denied (os error 13)");
    }
}

TEST(HostCommands, listDeviceModules_namesTheOneModule) {
    const auto modules = list_device_modules();
    ASSERT_EQ(modules.size(), 1u);
    EXPECT_EQ(modules[0].id, "q4800");
    EXPECT_EQ(modules[0].displayName, "Q-4800");
}

} // namespace
} // namespace kc::backend
