// The Windows mount watcher for real, under Wine: a drive letter added and removed through Wine's mount
// manager (as Wine does for a USB stick) must each be noticed through WM_DEVICECHANGE. A letter made by a
// bare link in the prefix's dosdevices folder is not a drive to Wine's programs until the Wine server
// restarts, so nothing could notice it. Windows itself offers no way to add a drive without a device and
// administrator rights: skipped there.
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include <windows.h>

#include <winioctl.h>

#include "ui/device/mount_watcher.h"

namespace {

// Wine's own request to its mount manager (Wine 8's layout): define (with a Unix folder) or remove (without)
// a drive letter.
struct WineUnixDrive {
    ULONG size;
    UINT type;
    DWORD fsType;
    DWORD serial;
    ULONGLONG unixDevice;
    WCHAR letter;
    USHORT mountPointOffset;
    USHORT deviceOffset;
    USHORT labelOffset;
};
constexpr DWORD kDefineUnixDrive = CTL_CODE(0x6d, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

bool underWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// The Unix path of a Windows path, through Wine's own export.
std::string unixPathOf(const QString& path) {
    using ToUnix = char*(CDECL*)(LPCWSTR);
    const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return {};
    char* unix = toUnix(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()));
    if (!unix)
        return {};
    std::string result(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// An empty unixFolder removes the letter.
bool defineWineDrive(wchar_t letter, const std::string& unixFolder) {
    std::vector<char> request(sizeof(WineUnixDrive) + unixFolder.size() + 1, '\0');
    auto* drive = reinterpret_cast<WineUnixDrive*>(request.data());
    drive->size = static_cast<ULONG>(unixFolder.empty() ? sizeof(WineUnixDrive) : request.size());
    drive->type = DRIVE_REMOVABLE;
    drive->letter = letter;
    if (!unixFolder.empty()) {
        drive->mountPointOffset = sizeof(WineUnixDrive);
        unixFolder.copy(request.data() + sizeof(WineUnixDrive), unixFolder.size());
    }
    const HANDLE manager =
        CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (manager == INVALID_HANDLE_VALUE)
        return false;
    DWORD returned = 0;
    const BOOL done = DeviceIoControl(manager, kDefineUnixDrive, request.data(), drive->size, nullptr, 0,
                                      &returned, nullptr);
    CloseHandle(manager);
    return done != FALSE;
}

wchar_t freeLetter() {
    const DWORD used = GetLogicalDrives();
    for (wchar_t letter = L'r'; letter <= L'y'; ++letter) {
        if (!(used & (1u << (letter - L'a'))))
            return letter;
    }
    return 0;
}

} // namespace

class MountWatcherWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void systemWatcher_signalsDriveArrivalAndRemoval();
};

void MountWatcherWindowsTest::systemWatcher_signalsDriveArrivalAndRemoval() {
    if (!underWine())
        QSKIP("adding a drive letter needs Wine's mount manager");
    // WM_DEVICECHANGE goes to top-level windows, as the program's main window is.
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto watcher = kc::ui::makeMountWatcher();
    QSignalSpy changed(watcher.get(), &kc::ui::MountWatcher::mountsChanged);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string unixPath = unixPathOf(folder.path());
    QVERIFY(!unixPath.empty());
    const wchar_t letter = freeLetter();
    QVERIFY(letter != 0);
    if (!defineWineDrive(letter, unixPath))
        QSKIP("Wine's mount manager refused the drive (another Wine version?)");
    const bool arrived = changed.wait(5000);
    defineWineDrive(letter, {});
    QVERIFY2(arrived, "no notice of the new drive letter");
    changed.clear();
    QVERIFY2(changed.wait(5000), "no notice of the removed drive letter");
}

QTEST_MAIN(MountWatcherWindowsTest)
#include "mount_watcher_windows_test.moc"
