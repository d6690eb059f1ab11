#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/unique_handle_windows.h"

namespace kc::platform {

namespace {

// Windows locks keep other handles from reading and writing the bytes they cover. The lock is therefore
// taken on one byte far past any file's end, which no read or write ever touches: cooperating programs
// still exclude each other, and a reader that let go of its lock is never refused bytes an append holds.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;
constexpr DWORD kLockOffsetLow = 0xFFFFFFFE;

// 100-nanosecond steps since 1601-01-01 as seconds since 1970, which is 11644473600 seconds later.
std::int64_t unixSeconds(const FILETIME& time) {
    const auto ticks = static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                                 time.dwLowDateTime);
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    return ticks / kTicksPerSecond - 11'644'473'600;
}

} // namespace

bool UniqueHandle::closeNativeHandle(NativeHandle handle) {
    return CloseHandle(reinterpret_cast<HANDLE>(handle)) != 0;
}

bool UniqueHandle::nullIsEmpty() {
    return true; // some calls answer null for no handle, others INVALID_HANDLE_VALUE
}

std::expected<UniqueHandle, OpenFailure> openRegularFile(const std::filesystem::path& path, FileAccess access,
                                                         FollowLinks links) {
    const bool reading = access == FileAccess::Read;
    DWORD flags = FILE_ATTRIBUTE_NORMAL;
    // FILE_FLAG_OPEN_REPARSE_POINT: a symbolic link or junction is opened itself, never followed.
    if (links == FollowLinks::No) {
        flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    }
    UniqueHandle file = adoptHandle(CreateFileW(
        path.c_str(),
        reading ? GENERIC_READ : FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        reading ? OPEN_EXISTING : OPEN_ALWAYS, flags, nullptr));
    if (!file.valid()) {
        const DWORD code = GetLastError();
        const bool missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
        return std::unexpected(OpenFailure{missing ? OpenProblem::Missing : OpenProblem::Other,
                                           CommandError{systemErrorText(static_cast<int>(code))}});
    }
    const OpenFailure notRegular{OpenProblem::NotRegular, errorOf(kNotRegularFileText)};
    if (links == FollowLinks::No) {
        BY_HANDLE_FILE_INFORMATION opened{};
        if (!GetFileInformationByHandle(nativeHandle(file), &opened) ||
            (opened.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
            return std::unexpected(notRegular);
        }
    }
    // Pipes, consoles and devices (CON, NUL, COM1) are no regular files.
    if (GetFileType(nativeHandle(file)) != FILE_TYPE_DISK) {
        return std::unexpected(notRegular);
    }
    return file;
}

std::expected<std::size_t, CommandError> readSome(const UniqueHandle& file, std::span<char> buffer) {
    const DWORD chunk = buffer.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(buffer.size());
    DWORD count = 0;
    if (!ReadFile(nativeHandle(file), buffer.data(), chunk, &count, nullptr)) {
        if (GetLastError() == ERROR_BROKEN_PIPE) {
            return 0;
        }
        return std::unexpected(lastSystemError());
    }
    return count;
}

std::expected<std::size_t, CommandError> readAt(const UniqueHandle& file, std::uint64_t offset,
                                                std::span<char> buffer) {
    const DWORD chunk = buffer.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(buffer.size());
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD count = 0;
    if (!ReadFile(nativeHandle(file), buffer.data(), chunk, &count, &at)) {
        if (GetLastError() == ERROR_HANDLE_EOF) {
            return 0;
        }
        return std::unexpected(lastSystemError());
    }
    return count;
}

std::expected<std::uint64_t, CommandError> fileSize(const UniqueHandle& file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(nativeHandle(file), &size)) {
        return std::unexpected(lastSystemError());
    }
    return size.QuadPart < 0 ? UINT64_MAX : static_cast<std::uint64_t>(size.QuadPart);
}

std::expected<void, LockFailure> lockFile(const UniqueHandle& file, LockMode mode) {
    OVERLAPPED start{};
    start.Offset = kLockOffsetLow;
    start.OffsetHigh = kLockOffsetHigh;
    if (!LockFileEx(nativeHandle(file), mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0, 0, 1, 0,
                    &start)) {
        return std::unexpected(LockFailure{lastSystemError(), false});
    }
    return {};
}

void unlockFile(const UniqueHandle& file) {
    OVERLAPPED start{};
    start.Offset = kLockOffsetLow;
    start.OffsetHigh = kLockOffsetHigh;
    UnlockFileEx(nativeHandle(file), 0, 1, 0, &start);
}

std::optional<std::int64_t> modificationSeconds(const std::filesystem::path& path) {
    // Opened like this, a symbolic link is followed and a folder can be asked too.
    UniqueHandle file = adoptHandle(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        return std::nullopt;
    }
    FILETIME written{};
    if (!GetFileTime(nativeHandle(file), nullptr, nullptr, &written)) {
        return std::nullopt;
    }
    return unixSeconds(written);
}

std::optional<EntryFacts> entryFacts(const std::filesystem::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA facts{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &facts)) {
        return std::nullopt;
    }
    const bool regular = (facts.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                                                    FILE_ATTRIBUTE_DEVICE)) == 0;
    // The attributes carry no file index; the open file's own attributes are checked instead.
    return EntryFacts{regular, unixSeconds(facts.ftLastWriteTime), std::nullopt};
}

std::optional<std::uint64_t> fileSystemOf(const std::filesystem::path& path) {
    // No access asked: the attributes of a folder or file that others hold open can be read all the same.
    const UniqueHandle file =
        adoptHandle(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    DWORD serial = 0;
    if (!file.valid() || !GetVolumeInformationByHandleW(nativeHandle(file), nullptr, 0, &serial, nullptr,
                                                        nullptr, nullptr, 0)) {
        return std::nullopt;
    }
    return serial;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> fileIdentity(const UniqueHandle&) {
    return std::nullopt;
}

} // namespace kc::platform
