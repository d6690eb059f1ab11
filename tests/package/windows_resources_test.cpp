// The resources of both Windows programs as Windows reads them (run under Wine): the version record
// Explorer shows, the icon, and the application manifest the loader applies.
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace kc {
namespace {

// What is expected of one executable. The window flag decides whether the manifest must have the
// DPI and common controls entries, and also gives the test its name.
struct Program {
    const wchar_t* path;
    const wchar_t* description;
    bool window;
};

const Program kPrograms[] = {
    {KC_WINDOW_EXE, L"Kalvorne Q-4800 Config Toolkit", true},
    {KC_CLI_EXE, L"Kalvorne Q-4800 Config Toolkit command line", false},
};

// Looks up one string in the record's 040904b0 table and copies it out. A name that is absent
// there, or stored under another table, gives an empty string.
std::wstring versionValue(const std::string& record, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    if (!VerQueryValueW(record.data(), key.c_str(), &value, &length) || length == 0) {
        return {};
    }
    // The length counts characters including the closing null, so a value of "1.0" is reported as
    // 4 and copied as 3. The check for zero above keeps the subtraction from wrapping around.
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

class WindowsResources : public ::testing::TestWithParam<Program> {};

TEST_P(WindowsResources, versionRecordNamesProductVersionAndCopyright) {
    const Program& program = GetParam();
    const DWORD size = GetFileVersionInfoSizeW(program.path, nullptr);
    ASSERT_NE(size, 0u) << "no version record (error " << GetLastError() << ")";
    // A plain byte buffer. The pointers VerQueryValueW hands out point into it, so it must outlive
    // them.
    std::string record(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(program.path, 0, size, record.data()));
    EXPECT_EQ(versionValue(record, L"ProductName"), L"Kalvorne Q-4800 Config Toolkit");
    EXPECT_EQ(versionValue(record, L"FileDescription"), program.description);
    EXPECT_EQ(versionValue(record, L"ProductVersion"), KC_VERSION_WIDE);
    EXPECT_EQ(versionValue(record, L"LegalCopyright"), L"Copyright \u00a9 Kalvorne. All rights reserved.");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // The high 16 bits hold the major number and the low 16 the minor one: version 1.2 would be
    // 0x00010002. The remaining parts of the version are not compared here.
    EXPECT_EQ(fixed->dwProductVersionMS, static_cast<DWORD>(KC_VERSION_MS));
}

TEST_P(WindowsResources, manifestAsksForUtf8LongPathsAndTheSupportedSystems) {
    const Program& program = GetParam();
    // Mapped as data only, so none of the program's code runs and its imports are not resolved.
    HMODULE module =
        LoadLibraryExW(program.path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr) << "error " << GetLastError();
    EXPECT_NE(FindResourceW(module, L"IDI_ICON1", MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */), nullptr)
        << "no icon";
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    ASSERT_NE(found, nullptr) << "no manifest";
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    // The resource is not null-terminated, so its length comes from SizeofResource. The copy must
    // be made before FreeLibrary, which invalidates the bytes.
    const std::string manifest(bytes, SizeofResource(module, found));
    FreeLibrary(module);
    const auto has = [&](const char* part) {
        return manifest.find(part) != std::string::npos;
    };
    EXPECT_TRUE(has(">UTF-8</activeCodePage>"));
    EXPECT_TRUE(has(">true</longPathAware>"));
    EXPECT_TRUE(has("<requestedExecutionLevel level=\"asInvoker\""));
    EXPECT_TRUE(has("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>")) << "Windows 10 and 11";
    // Compared with the flag rather than expected true: the command line program must not have
    // these two entries.
    EXPECT_EQ(has(">PerMonitorV2</dpiAwareness>"), program.window);
    EXPECT_EQ(has("Microsoft.Windows.Common-Controls"), program.window);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, WindowsResources, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return info.param.window ? "window" : "cli"; });

} // namespace
} // namespace kc
