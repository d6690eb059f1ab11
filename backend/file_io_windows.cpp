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

std::expected<void, CommandError> writeAndFlush(const std::filesystem::path& path, std::string_view bytes) {
    FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return lastError();
    }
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

std::expected<std::string, CommandError> readUtf8File(const std::filesystem::path& path) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return lastError();
    }
    std::string content;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0) {
        try {
            content.reserve(static_cast<std::size_t>(size.QuadPart));
        } catch (const std::bad_alloc&) {
            return std::unexpected(CommandError{std::string(kOutOfMemoryText)});
        } catch (const std::length_error&) {
            return std::unexpected(CommandError{std::string(kOutOfMemoryText)});
        }
    }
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
        content.append(buffer, count);
    }
    if (!isValidUtf8(content)) {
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

std::expected<void, CommandError> replaceFile(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path temporary = target;
    temporary += L".tmp";
    if (auto written = writeAndFlush(temporary, bytes); !written) {
        DeleteFileW(temporary.c_str());
        return written;
    }
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const std::string message = lastSystemErrorText();
        DeleteFileW(temporary.c_str());
        return std::unexpected(CommandError{message});
    }
    return {};
}

} // namespace kc::backend
