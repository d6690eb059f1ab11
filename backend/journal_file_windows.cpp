/*
 * Appends one line to a file under an exclusive lock. The size before the write is kept, the line
 * goes to the end in one or more chunks, and a flush follows before success is reported. When a
 * write fails, the file is cut back to the kept size. No line feed is added after the line, so the
 * caller's text must carry its own.
 */
#include "backend/journal_file.h"

#include <string>

#include <windows.h>

#include "platform/system_error_text.h"
#include "platform/unique_handle_windows.h"
#include "platform/utf8.h"

namespace kc::backend {

std::string notRegularFileText(const std::filesystem::path& file) {
    return platform::utf16Lossy(std::u16string_view(reinterpret_cast<const char16_t*>(file.native().data()),
                                                    file.native().size())) +
           " is not a regular file.";
}

std::expected<void, CommandError> appendWholeLine(const std::filesystem::path& path, std::string_view line) {
    LockedFile file;
    if (auto opened = file.open(path, platform::FileAccess::AppendOrCreate, platform::LockMode::Exclusive);
        !opened) {
        return opened;
    }
    const HANDLE handle = platform::nativeHandle(file.handle());
    LARGE_INTEGER before{};
    if (!GetFileSizeEx(handle, &before)) {
        return std::unexpected(platform::lastSystemError());
    }
    // Under the lock the end of the file is where this line goes.
    LARGE_INTEGER end{};
    if (!SetFilePointerEx(handle, LARGE_INTEGER{}, &end, FILE_END)) {
        return std::unexpected(platform::lastSystemError());
    }
    const auto whole = endsWithLineFeed(file.handle());
    if (!whole) {
        return std::unexpected(whole.error());
    }
    // A torn last line gets its line feed in the same write, so that nothing can come between the two.
    const std::string bytes = *whole ? std::string(line) : "\n" + std::string(line);
    std::string_view rest = bytes;
    while (!rest.empty()) {
        // WriteFile counts in a DWORD, so a longer line goes out in pieces of at most 1 GiB: 2.5
        // GiB takes writes of 1, 1 and 0.5 GiB.
        const DWORD chunk = rest.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(rest.size());
        DWORD written = 0;
        // A write of zero bytes counts as a failure, or the loop would never end.
        if (!WriteFile(handle, rest.data(), chunk, &written, nullptr) || written == 0) {
            // Taken before the rollback, whose own calls can replace the last error.
            const std::string message = written == 0 && GetLastError() == ERROR_SUCCESS
                                            ? std::string(platform::kWriteZeroText)
                                            : platform::lastSystemErrorText();
            // SetEndOfFile cuts at the current position, so the pointer must first go back to the
            // old size.
            SetFilePointerEx(handle, before, nullptr, FILE_BEGIN);
            SetEndOfFile(handle);
            return std::unexpected(CommandError{message});
        }
        rest.remove_prefix(written);
    }
    if (!FlushFileBuffers(handle)) {
        return std::unexpected(platform::lastSystemError());
    }
    return {};
}

} // namespace kc::backend
