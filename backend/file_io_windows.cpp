#include "backend/file_io.h"

#include <windows.h>

#include "platform/system_error_text.h"
#include "platform/unique_handle_windows.h"

namespace kc::backend {

namespace {

// Writes and flushes into an open file, then closes it; the handle is closed in every case.
std::expected<void, CommandError> writeFlushClose(platform::UniqueHandle& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(platform::nativeHandle(file), bytes.data(), chunk, &written, nullptr)) {
            return std::unexpected(platform::lastSystemError());
        }
        if (written == 0) {
            return std::unexpected(errorOf(platform::kWriteZeroText));
        }
        bytes.remove_prefix(written);
    }
    if (!FlushFileBuffers(platform::nativeHandle(file))) {
        return std::unexpected(platform::lastSystemError());
    }
    if (!file.close()) {
        return std::unexpected(platform::lastSystemError());
    }
    return {};
}

} // namespace

std::optional<FolderFailure> makeFolder(const std::filesystem::path& path) {
    if (!CreateDirectoryW(path.c_str(), nullptr)) {
        const DWORD code = GetLastError();
        return FolderFailure{static_cast<int>(code), code == ERROR_PATH_NOT_FOUND};
    }
    return std::nullopt;
}

std::expected<std::filesystem::path, CommandError> writeTemporaryFile(const std::filesystem::path& folder,
                                                                      std::string_view bytes) {
    // A name already taken (by chance, or planted) is passed over; CREATE_NEW with
    // FILE_FLAG_OPEN_REPARSE_POINT makes sure the file is new and that no link is followed.
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path temporary = folder / temporaryFileName();
        platform::UniqueHandle file =
            platform::adoptHandle(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!file.valid()) {
            const DWORD code = GetLastError();
            if ((code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) && attempt < 16) {
                continue;
            }
            return std::unexpected(CommandError{platform::systemErrorText(static_cast<int>(code))});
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
        return std::unexpected(platform::lastSystemError());
    }
    return {};
}

void removeQuietly(const std::filesystem::path& path) {
    DeleteFileW(path.c_str());
}

std::expected<FolderLock, CommandError> FolderLock::acquire(const std::filesystem::path& folder,
                                                            bool exclusive) {
    // Windows locks byte ranges of files, not folders: a lock file in the folder carries it. Its name
    // does not end in .txt, so it is never taken for a profile.
    const std::filesystem::path lockPath = folder / L".kc-folder.lock";
    platform::UniqueHandle lock = platform::adoptHandle(
        CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!lock.valid()) {
        return std::unexpected(platform::lastSystemError());
    }
    if (auto locked =
            platform::lockFile(lock, exclusive ? platform::LockMode::Exclusive : platform::LockMode::Shared);
        !locked) {
        return std::unexpected(locked.error().error);
    }
    return FolderLock(std::move(lock));
}

} // namespace kc::backend
