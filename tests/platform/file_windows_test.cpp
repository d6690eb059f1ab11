// The platform's Windows file and environment services for real, run under Wine by
// tools/run-windows-tests.sh.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <windows.h>

#include "platform/environment.h"
#include "platform/file.h"
#include "tests/support/temp_folder.h"

namespace kc::platform {
namespace {

namespace fs = std::filesystem;

using tests::TempFolder;

TEST(WindowsFile, modificationSeconds_coversTimesBefore1970AndAfter2262) {
    const TempFolder folder;
    const fs::path file = folder.path() / "profile.txt";
    folder.write("profile.txt", "x");
    // 100-nanosecond steps since 1601; Unix time 0 is 11644473600 s later.
    struct Case {
        const char* name;
        long long unixTicks; // 100 ns steps since 1970
        long long seconds;
    };
    // Seconds are rounded down, not towards zero: -5,000,000 ticks is half a second before 1970
    // and gives -1, where plain integer division would give 0. The year 2300 lies beyond what
    // signed 64-bit nanoseconds since 1970 can hold.
    const Case cases[] = {
        {"epoch", 0, 0},
        {"halfSecondAfter", 5'000'000, 0},
        {"halfSecondBefore", -5'000'000, -1},
        {"year2300", 10'413'792'000LL * 10'000'000, 10'413'792'000LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves the count from 1970 to 1601, the start of FILETIME: the epoch row becomes
        // 116,444,736,000,000,000. The sum is positive for these rows, so the cast to unsigned
        // keeps its value.
        const auto ticks = static_cast<unsigned long long>(c.unixTicks + 11'644'473'600LL * 10'000'000);
        FILETIME time{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
        HANDLE handle = CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(SetFileTime(handle, nullptr, nullptr, &time));
        CloseHandle(handle);
        EXPECT_EQ(modificationSeconds(file), c.seconds);
    }
    EXPECT_FALSE(modificationSeconds(folder.path() / "missing.txt").has_value());
}

TEST(WindowsEnvironment, environmentVariable_keepsNonAsciiAndLongValuesAndTellsEmptyFromUnset) {
    struct Case {
        const char* name;
        const wchar_t* value; // nullptr: not set
        std::optional<std::string> expected;
    };
    // 305 UTF-16 units, with the accented letter last, so a value cut short or converted in part
    // would show.
    const std::wstring longValue = L"C:\\" + std::wstring(300, L'x') + L"\\\u00e9";
    const std::string longExpected = "C:\\" + std::string(300, 'x') + "\\\xC3\xA9";
    const Case cases[] = {
        {"nonAscii", L"C:\\Users\\Zo\u00eb\\AppData\\Roaming", "C:\\Users\\Zo\xC3\xAB\\AppData\\Roaming"},
        {"beyondTheBmp", L"C:\\\U0001F600", "C:\\\xF0\x9F\x98\x80"},
        {"longerThanTheFirstBuffer", longValue.c_str(), longExpected},
        {"empty", L"", std::string()},
        {"unset", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null value deletes the variable. That row comes last, so the variable is gone again
        // when the test ends.
        ASSERT_TRUE(SetEnvironmentVariableW(L"KC_TEST_VARIABLE", c.value));
        EXPECT_EQ(environmentVariable("KC_TEST_VARIABLE"), c.expected);
    }
}

} // namespace
} // namespace kc::platform
