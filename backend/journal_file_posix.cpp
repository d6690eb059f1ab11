/*
 * Does the POSIX side of an append: it writes until no byte is left, then calls fsync. It does not
 * seek, so the descriptor must already write at the end of the file, and the caller must hold the
 * lock.
 */
#include "backend/journal_file.h"

#include <cerrno>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/system_error_text.h"
#include "platform/utf8.h"

namespace kc::backend {

std::string notRegularFileText(const std::filesystem::path& file) {
    return platform::utf8Lossy(file.string()) + " is not a regular file.";
}

std::expected<void, CommandError> writeAtEnd(const platform::UniqueHandle& file, std::string_view bytes,
                                             std::uint64_t size) {
    const int fd = file.fd();
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written > 0) {
            // Normally the whole line at once; the lock keeps the end of a short write in its place.
            rest.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        // A signal that came before any byte was written is no failure; the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // The text is taken before ftruncate, which may change errno.
        const std::string message =
            written == 0 ? std::string(platform::kWriteZeroText) : platform::lastSystemErrorText();
        (void)::ftruncate(fd, static_cast<off_t>(size));
        return std::unexpected(CommandError{message});
    }
    if (::fsync(fd) != 0) {
        return std::unexpected(platform::lastSystemError());
    }
    return {};
}

} // namespace kc::backend
