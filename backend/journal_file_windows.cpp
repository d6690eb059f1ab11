#include "backend/journal_file.h"

#include <string>

#include <windows.h>

#include "backend/system_error_text.h"
#include "backend/utf8.h"

namespace kc::backend {

namespace {

// The whole file's range, for LockFileEx: locking past the end is allowed and covers later appends.
constexpr DWORD kWholeRange = MAXDWORD;

class LockedFile {
public:
    LockedFile() = default;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    ~LockedFile() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            if (locked_) {
                OVERLAPPED start{};
                UnlockFileEx(handle_, 0, kWholeRange, kWholeRange, &start);
            }
            CloseHandle(handle_);
        }
    }
    HANDLE handle() const { return handle_; }
    void adopt(HANDLE handle) { handle_ = handle; }
    void setLocked() { locked_ = true; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool locked_ = false;
};

std::unexpected<CommandError> lastError() {
    return std::unexpected(CommandError{lastSystemErrorText()});
}

std::expected<void, CommandError> openLocked(LockedFile& file, const std::filesystem::path& path,
                                             DWORD access, DWORD disposition, DWORD lockFlags,
                                             bool* missing = nullptr) {
    const HANDLE handle =
        CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (missing != nullptr) {
            *missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
        }
        return std::unexpected(CommandError{systemErrorText(static_cast<int>(code))});
    }
    file.adopt(handle);
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        return std::unexpected(CommandError{notRegularFileText(path)});
    }
    OVERLAPPED start{};
    if (!LockFileEx(handle, lockFlags, 0, kWholeRange, kWholeRange, &start)) {
        return lastError();
    }
    file.setLocked();
    return {};
}

} // namespace

std::string notRegularFileText(const std::filesystem::path& file) {
    return utf16Lossy(std::u16string_view(reinterpret_cast<const char16_t*>(file.native().data()),
                                          file.native().size())) +
           " is not a regular file.";
}

std::expected<void, CommandError> appendWholeLine(const std::filesystem::path& path, std::string_view line) {
    LockedFile file;
    if (auto opened = openLocked(file, path, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | GENERIC_WRITE,
                                 OPEN_ALWAYS, LOCKFILE_EXCLUSIVE_LOCK);
        !opened) {
        return opened;
    }
    LARGE_INTEGER before{};
    if (!GetFileSizeEx(file.handle(), &before)) {
        return lastError();
    }
    // Under the lock the end of the file is where this line goes.
    LARGE_INTEGER end{};
    if (!SetFilePointerEx(file.handle(), LARGE_INTEGER{}, &end, FILE_END)) {
        return lastError();
    }
    std::string_view rest = line;
    while (!rest.empty()) {
        const DWORD chunk = rest.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(rest.size());
        DWORD written = 0;
        if (!WriteFile(file.handle(), rest.data(), chunk, &written, nullptr) || written == 0) {
            const std::string message = written == 0 && GetLastError() == ERROR_SUCCESS
                                            ? std::string(kWriteZeroText)
                                            : lastSystemErrorText();
            SetFilePointerEx(file.handle(), before, nullptr, FILE_BEGIN);
            SetEndOfFile(file.handle());
            return std::unexpected(CommandError{message});
        }
        rest.remove_prefix(written);
    }
    if (!FlushFileBuffers(file.handle())) {
        return lastError();
    }
    return {};
}

std::expected<bool, CommandError> readLines(const std::filesystem::path& path, std::size_t maxLineBytes,
                                            const LineVisitor& visit) {
    LockedFile file;
    bool missing = false;
    if (auto opened = openLocked(file, path, GENERIC_READ, OPEN_EXISTING, 0, &missing); !opened) {
        if (missing) {
            return false;
        }
        return std::unexpected(opened.error());
    }
    LineSplitter lines(maxLineBytes, visit);
    char buffer[64 * 1024];
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(file.handle(), buffer, sizeof buffer, &count, nullptr)) {
            return lastError();
        }
        if (count == 0) {
            break;
        }
        lines.feed(std::string_view(buffer, count));
    }
    lines.finish();
    return true;
}

} // namespace kc::backend
