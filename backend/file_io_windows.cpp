#include "backend/file_io.h"

#include <new>

#include <windows.h>

#include "backend/system_error_text.h"
#include "backend/utf8.h"

namespace kc::backend {

namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (valid()) {
            CloseHandle(handle_);
        }
    }

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    bool close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

std::unexpected<CommandError> lastError() {
    return std::unexpected(CommandError{lastSystemErrorText()});
}

// Writes and flushes into an open file, then closes it; the handle is closed in every case.
std::expected<void, CommandError> writeFlushClose(FileHandle& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data(), chunk, &written, nullptr)) {
            return lastError();
        }
        if (written == 0) {
            return std::unexpected(CommandError{std::string(kWriteZeroText)});
        }
        bytes.remove_prefix(written);
    }
    if (!FlushFileBuffers(file.get())) {
        return lastError();
    }
    if (!file.close()) {
        return lastError();
    }
    return {};
}

} // namespace

std::expected<std::string, CommandError> readRegularFile(const std::filesystem::path& path,
                                                         std::uint64_t limit) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return lastError();
    }
    // Pipes, consoles and devices (CON, NUL, COM1) are no files to import.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        return std::unexpected(CommandError{std::string(kNotRegularFileText)});
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        return lastError();
    }
    if (size.QuadPart < 0 || static_cast<std::uint64_t>(size.QuadPart) > limit) {
        return std::unexpected(CommandError{fileTooLargeText(limit)});
    }
    std::string content;
    try {
        content.reserve(static_cast<std::size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return std::unexpected(CommandError{std::string(kOutOfMemoryText)});
    } catch (const std::length_error&) {
        return std::unexpected(CommandError{std::string(kOutOfMemoryText)});
    }
    // The file may grow while it is read; the bound holds all the same.
    char buffer[64 * 1024];
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr)) {
            if (GetLastError() == ERROR_BROKEN_PIPE) {
                break;
            }
            return lastError();
        }
        if (count == 0) {
            break;
        }
        if (content.size() + count > limit) {
            return std::unexpected(CommandError{fileTooLargeText(limit)});
        }
        content.append(buffer, count);
    }
    return content;
}

std::expected<std::string, CommandError> readUtf8File(const std::filesystem::path& path,
                                                      std::uint64_t limit) {
    auto content = readRegularFile(path, limit);
    if (content && !isValidUtf8(*content)) {
        return std::unexpected(CommandError{std::string(kInvalidUtf8Text)});
    }
    return content;
}

std::optional<FolderFailure> makeFolder(const std::filesystem::path& path) {
    if (!CreateDirectoryW(path.c_str(), nullptr)) {
        const DWORD code = GetLastError();
        return FolderFailure{static_cast<int>(code), code == ERROR_PATH_NOT_FOUND};
    }
    return std::nullopt;
}

std::optional<std::int64_t> modificationSeconds(const std::filesystem::path& path) {
    // Opened like this, a symbolic link is followed and a folder can be asked too.
    FileHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        return std::nullopt;
    }
    FILETIME written{};
    if (!GetFileTime(file.get(), nullptr, nullptr, &written)) {
        return std::nullopt;
    }
    // 100-nanosecond steps since 1601-01-01; 1970 is 11644473600 seconds later.
    const auto ticks = static_cast<std::int64_t>((static_cast<std::uint64_t>(written.dwHighDateTime) << 32) |
                                                 written.dwLowDateTime);
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    return ticks / kTicksPerSecond - 11'644'473'600;
}

std::expected<std::filesystem::path, CommandError> writeTemporaryFile(const std::filesystem::path& folder,
                                                                      std::string_view bytes) {
    // A name already taken (by chance, or planted) is passed over; CREATE_NEW with
    // FILE_FLAG_OPEN_REPARSE_POINT makes sure the file is new and that no link is followed.
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path temporary = folder / temporaryFileName();
        FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!file.valid()) {
            const DWORD code = GetLastError();
            if ((code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) && attempt < 16) {
                continue;
            }
            return std::unexpected(CommandError{systemErrorText(static_cast<int>(code))});
        }
        if (auto written = writeFlushClose(file, bytes); !written) {
            if (file.valid()) {
                file.close();
            }
            DeleteFileW(temporary.c_str());
            return std::unexpected(written.error());
        }
        return temporary;
    }
}

std::expected<void, CommandError> renameOver(const std::filesystem::path& from,
                                             const std::filesystem::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return lastError();
    }
    return {};
}

void removeQuietly(const std::filesystem::path& path) {
    DeleteFileW(path.c_str());
}

std::expected<void, CommandError> replaceFile(const std::filesystem::path& target, std::string_view bytes) {
    auto temporary = writeTemporaryFile(target.parent_path().empty() ? L"." : target.parent_path(), bytes);
    if (!temporary) {
        return std::unexpected(temporary.error());
    }
    if (auto renamed = renameOver(*temporary, target); !renamed) {
        removeQuietly(*temporary);
        return renamed;
    }
    return {};
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        handle_ = other.handle_;
        other.handle_ = kNone;
    }
    return *this;
}

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    if (handle_ != kNone) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_)); // closing the handle drops the lock
        handle_ = kNone;
    }
}

std::expected<FolderLock, CommandError> FolderLock::acquire(const std::filesystem::path& folder,
                                                            bool exclusive) {
    // Windows locks byte ranges of files, not folders: a lock file in the folder carries it. Its name
    // does not end in .txt, so it is never taken for a profile.
    const std::filesystem::path lockPath = folder / L".kc-folder.lock";
    const HANDLE handle =
        CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return lastError();
    }
    OVERLAPPED whole{};
    if (!LockFileEx(handle, exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0, 0, MAXDWORD, MAXDWORD, &whole)) {
        const std::string message = lastSystemErrorText();
        CloseHandle(handle);
        return std::unexpected(CommandError{message});
    }
    return FolderLock(reinterpret_cast<std::intptr_t>(handle));
}

} // namespace kc::backend
