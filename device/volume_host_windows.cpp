#include "device/device_texts.h"
#include "device/device_volume.h"
#include "device/volume_host.h"
#include "platform/system_error_text.h"
#include "platform/unique_handle_windows.h"
#include "platform/wide_text_windows.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include <windows.h>

namespace kc::device {

namespace {

using platform::adoptHandle;
using platform::lastSystemError;
using platform::nativeHandle;
using platform::systemErrorText;
using platform::UniqueHandle;
using platform::utf8FromWide;
using platform::wideFromUtf8;

// Undoes the cast made in openFile. Ownership does not move: the handle stays open until
// closeFile.
HANDLE handleOf(FileHandle file) {
    return reinterpret_cast<HANDLE>(file.value);
}

// FILE_FLAG_OPEN_REPARSE_POINT: a symbolic link or junction is opened (or, with CREATE_NEW, counts as
// taken) itself, never followed.
std::expected<FileHandle, CommandError> openFile(const std::string& path, DWORD disposition) {
    const HANDLE file = CreateFileW(
        wideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::unexpected(lastSystemError());
    }
    return FileHandle{reinterpret_cast<std::uintptr_t>(file)};
}

// Quotes one argument so that the child's CommandLineToArgvW / C runtime reads it back unchanged.
void appendQuoted(std::wstring& line, const std::wstring& arg) {
    // Backslashes alone need no quoting, since they are literal unless a quote follows. An empty
    // argument does need the quotes, or it would vanish from the line.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only in front of a quote, so they are counted until the next
        // character is known. Before a quote, n of them become 2n+1: one backslash and a quote are
        // written as three backslashes and the quote. Before another character they stay n.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

// False for a folder as well as for a path that does not exist or cannot be queried.
bool isFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring folderOfModule() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    // A result equal to the buffer size means the path was cut off, so the buffer is doubled (260,
    // 520 and so on) until the result is smaller.
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    path.resize(length);
    // Keeps the trailing slash. Without any slash, npos + 1 wraps to 0 and the result is empty;
    // findProgram skips empty folders.
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::wstring systemFolder(UINT (*query)(LPWSTR, UINT)) {
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = query(path.data(), static_cast<UINT>(path.size()));
    // On success the length excludes the terminator and is below the buffer size. If the buffer is
    // too small, the needed size comes back instead, and on failure 0; both give an empty path.
    path.resize(length < path.size() ? length : 0);
    return path;
}

// The usual program search of Windows (the program's own folder, the system folders, then PATH),
// leaving out the current folder, from which a planted powershell.exe must not be picked up.
std::optional<std::wstring> findProgram(const std::wstring& program) {
    std::wstring name = program;
    const std::size_t slash = name.find_last_of(L"\\/");
    // The dot is looked for only after the last slash, so one in a folder name does not count:
    // C:\v1.2\tool still becomes C:\v1.2\tool.exe.
    if (name.find(L'.', slash == std::wstring::npos ? 0 : slash) == std::wstring::npos) {
        name += L".exe";
    }
    // A name that contains a slash is taken as a path: it is checked as it stands, and no folder
    // is searched.
    if (slash != std::wstring::npos) {
        return isFile(name) ? std::optional(name) : std::nullopt;
    }
    // The order is the precedence: the first folder that holds the program wins, so the system
    // folders come before whatever PATH adds.
    std::vector<std::wstring> folders{folderOfModule(), systemFolder(GetSystemDirectoryW),
                                      systemFolder(GetWindowsDirectoryW)};
    // This size includes the terminator, while the second call returns the length without it, so
    // the resize cuts the terminator off. An unset PATH gives 0 and an empty string.
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring path(size, L'\0');
    path.resize(GetEnvironmentVariableW(L"PATH", path.data(), size));
    // The last entry sets start to size + 1, which ends the loop: for "a;b" (size 3) start takes
    // the values 0, 2 and 4.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find(L';', start);
        if (end == std::wstring::npos) {
            end = path.size();
        }
        std::wstring folder = path.substr(start, end - start);
        // An entry may be written in quotes, which are not part of the folder's name.
        std::erase(folder, L'"');
        if (!folder.empty()) {
            folders.push_back(std::move(folder));
        }
        start = end + 1;
    }
    for (std::wstring folder : folders) {
        if (folder.empty()) {
            continue;
        }
        if (folder.back() != L'\\' && folder.back() != L'/') {
            folder += L'\\';
        }
        if (isFile(folder + name)) {
            return folder + name;
        }
    }
    return std::nullopt;
}

void readToEnd(HANDLE pipe, std::string& sink) {
    char buffer[4096];
    DWORD read = 0;
    // Once the write ends are closed and the pipe is drained, ReadFile fails with a broken pipe;
    // that is the normal way out. Whatever arrived before a failure stays in the sink.
    while (ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        sink.append(buffer, read);
    }
}

} // namespace

std::optional<std::vector<MountedVolume>> SystemVolumeHost::listVolumes() {
    const DWORD needed = GetLogicalDriveStringsW(0, nullptr);
    if (needed == 0) {
        return std::nullopt;
    }
    std::vector<wchar_t> buffer(needed, L'\0');
    const DWORD filled = GetLogicalDriveStringsW(needed, buffer.data());
    if (filled == 0) {
        return std::nullopt;
    }
    std::vector<MountedVolume> volumes;
    std::size_t pos = 0;
    while (pos < buffer.size() && buffer[pos] != L'\0') {
        std::size_t end = pos;
        while (end < buffer.size() && buffer[end] != L'\0') {
            ++end;
        }
        const std::wstring root(buffer.data() + pos, end - pos);
        pos = end + 1;
        // The logger is a USB drive, which Windows lists as removable (or as fixed, for some bridges).
        // Network and disc drives are passed over before the label is asked for: a network drive that
        // lost its server can keep that question waiting, and a disc drive may spin up to answer it.
        const UINT type = GetDriveTypeW(root.c_str());
        if (type != DRIVE_REMOVABLE && type != DRIVE_FIXED) {
            continue;
        }

        wchar_t label[261] = {};
        if (!GetVolumeInformationW(root.c_str(), label, 261, nullptr, nullptr, nullptr, nullptr, 0)) {
            continue; // no medium, not ready: not a candidate
        }
        std::size_t length = 0;
        while (length < 261 && label[length] != L'\0') {
            ++length;
        }
        volumes.push_back(MountedVolume{utf8FromWide(root), utf8FromWide({label, length})});
    }
    return volumes;
}

std::optional<ProgramCall> SystemVolumeHost::volumeListingCall() {
    return powershellCall(std::string(kVolumeListingScript));
}

std::expected<ProgramOutput, CommandError> SystemVolumeHost::runProgram(const ProgramCall& call,
                                                                        ChildStreams streams) {
    const std::wstring program = wideFromUtf8(call.program);
    const std::optional<std::wstring> executable = findProgram(program);
    if (!executable) {
        return std::unexpected(CommandError{systemErrorText(ERROR_FILE_NOT_FOUND)});
    }
    std::wstring line;
    appendQuoted(line, program);
    for (const std::string& arg : call.args) {
        line += L' ';
        appendQuoted(line, wideFromUtf8(arg));
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    UniqueHandle input;
    UniqueHandle outRead;
    UniqueHandle outWrite;
    UniqueHandle errRead;
    UniqueHandle errWrite;
    // CreatePipe hands out both ends at once; each is owned as soon as it exists.
    const auto makePipe = [&](UniqueHandle& readEnd, UniqueHandle& writeEnd) {
        HANDLE ends[2] = {nullptr, nullptr};
        const bool made = CreatePipe(&ends[0], &ends[1], &inheritable, 0);
        readEnd = adoptHandle(ends[0]);
        writeEnd = adoptHandle(ends[1]);
        return made && SetHandleInformation(ends[0], HANDLE_FLAG_INHERIT, 0);
    };
    const bool captured = streams == ChildStreams::Captured;
    if (captured) {
        input = adoptHandle(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        &inheritable, OPEN_EXISTING, 0, nullptr));
        if (!input.valid() || !makePipe(outRead, outWrite) || !makePipe(errRead, errWrite)) {
            return std::unexpected(lastSystemError());
        }
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nativeHandle(input);
        startup.hStdOutput = nativeHandle(outWrite);
        startup.hStdError = nativeHandle(errWrite);
    }
    // A process group of its own keeps the console's Ctrl+C from the helper, so that this program
    // alone decides when to stop (after the drive under way). A helper whose streams are all captured
    // also gets a console of its own, hidden, which Ctrl+Break and closing the window do not reach.
    const DWORD creation = CREATE_NEW_PROCESS_GROUP | (captured ? CREATE_NO_WINDOW : 0);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(executable->c_str(), line.data(), nullptr, nullptr, captured ? TRUE : FALSE, creation,
                        nullptr, nullptr, &startup, &process)) {
        return std::unexpected(lastSystemError());
    }
    const UniqueHandle processHandle = adoptHandle(process.hProcess);
    const UniqueHandle threadHandle = adoptHandle(process.hThread);
    ProgramOutput output;
    if (captured) {
        // The parent's copies of the write ends must go, or the reads below never see the end.
        outWrite.reset();
        errWrite.reset();
        input.reset();
        std::thread errReader([&] { readToEnd(nativeHandle(errRead), output.err); });
        readToEnd(nativeHandle(outRead), output.out);
        errReader.join();
    }
    WaitForSingleObject(nativeHandle(processHandle), INFINITE);
    DWORD code = 0;
    if (!GetExitCodeProcess(nativeHandle(processHandle), &code)) {
        return std::unexpected(lastSystemError());
    }
    output.exitCode = static_cast<int>(code);
    return output;
}

std::expected<std::vector<ProgramCall>, CommandError> SystemVolumeHost::ejectCalls(const std::string& root,
                                                                                   std::string_view) {
    return powershellEjectCalls(root);
}

std::vector<ProgramCall> SystemVolumeHost::revealCalls(const std::string& path) {
    return {explorerRevealCall(path)};
}

void SystemVolumeHost::sleepFor(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

std::expected<FileHandle, CommandError> SystemVolumeHost::createFile(const std::string& path) {
    // A drive is foreign ground: an entry of this name may be a link that leads outside it. It is
    // removed (DeleteFileW removes a link itself), and the file is made anew with CREATE_NEW, so that
    // nothing slipped in meanwhile is followed either.
    const std::wstring wide = wideFromUtf8(path);
    if (!DeleteFileW(wide.c_str())) {
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
            return std::unexpected(CommandError{systemErrorText(static_cast<int>(code))});
        }
    }
    return openFile(path, CREATE_NEW);
}

// Fails if the file is missing. The old content is not cut off: writing starts at the first byte,
// and anything beyond what is written stays.
std::expected<FileHandle, CommandError> SystemVolumeHost::openExisting(const std::string& path) {
    return openFile(path, OPEN_EXISTING);
}

std::expected<std::size_t, WriteFailure> SystemVolumeHost::writeSome(FileHandle file,
                                                                     std::string_view bytes) {
    // WriteFile counts in 32 bits, so one call takes at most 0x40000000 bytes. The caller must go
    // on with the rest, using the returned count: three times that size needs at least three
    // calls.
    const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(handleOf(file), bytes.data(), chunk, &written, nullptr)) {
        return std::unexpected(WriteFailure{lastSystemError(), false});
    }
    return written;
}

// Needs a handle with write access, which openFile requests, and must come before closeFile.
std::expected<void, CommandError> SystemVolumeHost::flushToDevice(FileHandle file) {
    if (!FlushFileBuffers(handleOf(file))) {
        return std::unexpected(lastSystemError());
    }
    return {};
}

std::expected<void, CommandError> SystemVolumeHost::closeFile(FileHandle file) {
    if (!CloseHandle(handleOf(file))) {
        return std::unexpected(lastSystemError());
    }
    return {};
}

std::expected<void, CommandError> SystemVolumeHost::replaceFile(const std::string& from,
                                                                const std::string& to) {
    // Write-through: the call returns only once the rename is on the drive, not just in the cache.
    if (!MoveFileExW(wideFromUtf8(from).c_str(), wideFromUtf8(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return std::unexpected(lastSystemError());
    }
    return {};
}

std::expected<void, CommandError> SystemVolumeHost::removeFile(const std::string& path) {
    if (!DeleteFileW(wideFromUtf8(path).c_str())) {
        return std::unexpected(lastSystemError());
    }
    return {};
}

std::expected<std::string, CommandError> SystemVolumeHost::readBackFromDevice(const std::string& path,
                                                                              std::size_t limit) {
    // Unbuffered: every read goes to the drive. Such reads need a buffer and a length that are
    // whole sectors; a 64 KiB block from VirtualAlloc is both for any usual sector size.
    const UniqueHandle file = adoptHandle(CreateFileW(
        wideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_NO_BUFFERING, nullptr));
    if (!file.valid()) {
        return std::unexpected(lastSystemError());
    }
    constexpr DWORD kBlock = 64 * 1024;
    void* block = VirtualAlloc(nullptr, kBlock, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (block == nullptr) {
        return std::unexpected(lastSystemError());
    }
    std::string content;
    std::expected<std::string, CommandError> result;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(nativeHandle(file), block, kBlock, &read, nullptr)) {
            result = std::unexpected(lastSystemError());
            break;
        }
        content.append(static_cast<const char*>(block), std::min<std::size_t>(read, limit - content.size()));
        if (read < kBlock || content.size() >= limit) {
            result = std::move(content);
            break;
        }
    }
    VirtualFree(block, 0, MEM_RELEASE);
    return result;
}

namespace {

std::optional<DWORD> volumeSerial(const std::string& root) {
    DWORD serial = 0;
    if (!GetVolumeInformationW(wideFromUtf8(root).c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr,
                               0)) {
        return std::nullopt;
    }
    return serial;
}

class FileDriveLock final : public DriveLock {
public:
    explicit FileDriveLock(UniqueHandle file) : file_(std::move(file)) {}

private:
    UniqueHandle file_; // closing it lets go of the lock, and removes the file
};

// The drive held by a handle of its root folder, and known by its volume serial number: a step goes
// ahead only while the drive letter still leads to that volume, and is checked again after it.
class WindowsPinnedDrive final : public PinnedDrive {
public:
    WindowsPinnedDrive(VolumeHost& host, std::string root, UniqueHandle folder, DWORD serial)
        : host_(host), root_(std::move(root)), folder_(std::move(folder)),
          serial_(serial), identity_{.path = root_, .volumeId = serialText(serial), .device = std::nullopt} {}

    const std::string& root() const override { return root_; }
    const model::DriveIdentity& identity() const override { return identity_; }

    std::expected<FileHandle, CommandError> createFile(std::string_view name) override {
        return checked([&] { return host_.createFile(joinRoot(root_, name)); });
    }
    std::expected<FileHandle, CommandError> openExisting(std::string_view name) override {
        return checked([&] { return host_.openExisting(joinRoot(root_, name)); });
    }
    std::expected<void, RenameFailure> replaceFile(std::string_view from, std::string_view to) override {
        if (!mounted()) {
            return std::unexpected(RenameFailure{goneError(), false});
        }
        if (!MoveFileExW(wideFromUtf8(joinRoot(root_, from)).c_str(),
                         wideFromUtf8(joinRoot(root_, to)).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const DWORD code = GetLastError();
            const bool unsupported = code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION;
            return std::unexpected(RenameFailure{CommandError{systemErrorText(static_cast<int>(code))},
                                                 unsupported && mounted()});
        }
        if (!mounted()) {
            return std::unexpected(RenameFailure{goneError(), false});
        }
        return {};
    }
    std::expected<void, CommandError> removeFile(std::string_view name) override {
        return checked([&] { return host_.removeFile(joinRoot(root_, name)); });
    }
    std::expected<std::string, CommandError> readBackFromDevice(std::string_view name,
                                                                std::size_t limit) override {
        return checked([&] { return host_.readBackFromDevice(joinRoot(root_, name), limit); });
    }
    std::optional<SmallFile> readSmallFile(std::string_view name, std::size_t limit) override {
        if (!mounted()) {
            return std::nullopt;
        }
        auto file = host_.readSmallFile(joinRoot(root_, name), limit);
        return mounted() ? file : std::nullopt;
    }

    bool mounted() override { return volumeSerial(root_) == serial_; }
    std::expected<std::vector<ProgramCall>, CommandError> ejectCalls(std::string_view label) override {
        return host_.ejectCalls(root_, label);
    }
    void release() override { folder_.reset(); }
    // A file at the drive's root that no other program may open while this one has it, and that goes
    // when it is closed: the drive itself is the lock, for every user and session alike.
    std::expected<std::unique_ptr<DriveLock>, CommandError>
    lockForWriting(const CommandError& busy) override {
        if (!mounted()) {
            return std::unexpected(goneError());
        }
        UniqueHandle file = adoptHandle(
            CreateFileW(wideFromUtf8(joinRoot(root_, kLockFileName)).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (!file.valid()) {
            if (GetLastError() == ERROR_SHARING_VIOLATION) {
                return std::unexpected(busy);
            }
            return std::unexpected(lastSystemError());
        }
        return std::make_unique<FileDriveLock>(std::move(file));
    }

private:
    static constexpr std::string_view kLockFileName = "CONFIG.TXT.lock";

    static std::string serialText(DWORD serial) {
        // As Windows shows it ("vol"), which for FAT is also the volume's UUID elsewhere.
        char text[16] = {};
        std::snprintf(text, sizeof text, "%04X-%04X", static_cast<unsigned>(serial >> 16),
                      static_cast<unsigned>(serial & 0xFFFF));
        return text;
    }
    CommandError goneError() const { return errorOf(text::kNoLongerTheDrive, {root_}); }
    template <typename Step> auto checked(Step step) -> decltype(step()) {
        if (!mounted()) {
            return std::unexpected(goneError());
        }
        auto result = step();
        if (result && !mounted()) {
            return std::unexpected(goneError());
        }
        return result;
    }

    VolumeHost& host_;
    std::string root_;
    UniqueHandle folder_;
    DWORD serial_;
    model::DriveIdentity identity_;
};

} // namespace

std::expected<std::unique_ptr<PinnedDrive>, CommandError>
SystemVolumeHost::pinDrive(const std::string& root) {
    UniqueHandle folder =
        adoptHandle(CreateFileW(wideFromUtf8(root).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!folder.valid()) {
        return std::unexpected(lastSystemError());
    }
    // The drive is held once its handle and its drive letter name the same volume. They may differ for a
    // moment after the drive arrives: under Wine a drive over a folder is known by the Unix device it
    // lies on, which the root drive Z: shares, and for 10 to 300 ms after the drive's letter appears a
    // handle of it answers with Z:'s serial number. A letter that moved to another drive between the
    // look and the hold is no more taken than before.
    constexpr std::chrono::milliseconds kSettleStep{20};
    constexpr std::chrono::milliseconds kSettleLimit{1000};
    DWORD serial = 0;
    for (std::chrono::milliseconds waited{0};; waited += kSettleStep) {
        if (!GetVolumeInformationByHandleW(nativeHandle(folder), nullptr, 0, &serial, nullptr, nullptr,
                                           nullptr, 0)) {
            return std::unexpected(lastSystemError());
        }
        if (volumeSerial(root) == serial) {
            break;
        }
        if (waited >= kSettleLimit) {
            return std::unexpected(errorOf(text::kNoLongerTheDrive, {root}));
        }
        sleepFor(kSettleStep);
    }
    return std::make_unique<WindowsPinnedDrive>(*this, root, std::move(folder), serial);
}

// Built on the first call and kept until the program ends, which suits pinned drives that refer
// back to it.
VolumeHost& systemVolumeHost() {
    static SystemVolumeHost host;
    return host;
}

} // namespace kc::device
