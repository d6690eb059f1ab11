/*
 * Does the Windows side of an append: it seeks to the end, writes in chunks and flushes the
 * buffers. The caller must hold the lock, so that the end found here stays the end.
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

std::expected<void, CommandError> writeAtEnd(const platform::UniqueHandle& file, std::string_view bytes,
                                             std::uint64_t size) {
    const HANDLE handle = platform::nativeHandle(file);
    // Under the lock the end of the file is where this line goes.
    LARGE_INTEGER end{};
    if (!SetFilePointerEx(handle, LARGE_INTEGER{}, &end, FILE_END)) {
        return std::unexpected(platform::lastSystemError());
    }
    std::string_view rest = bytes;
    while (!rest.empty()) {
        // WriteFile takes a 32-bit length, so longer input goes in chunks of at most 0x40000000
        // bytes: 0x50000000 bytes go as 0x40000000 and then 0x10000000.
        const DWORD chunk = rest.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(rest.size());
        DWORD written = 0;
        if (!WriteFile(handle, rest.data(), chunk, &written, nullptr) || written == 0) {
            // The message is made before the calls below, which may replace the last error.
            const std::string message = written == 0 && GetLastError() == ERROR_SUCCESS
                                            ? std::string(platform::kWriteZeroText)
                                            : platform::lastSystemErrorText();
            LARGE_INTEGER before{};
            before.QuadPart = static_cast<LONGLONG>(size);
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
