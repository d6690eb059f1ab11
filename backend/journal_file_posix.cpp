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

std::expected<void, CommandError> appendWholeLine(const std::filesystem::path& path, std::string_view line) {
    LockedFile file;
    if (auto opened = file.open(path, platform::FileAccess::AppendOrCreate, platform::LockMode::Exclusive);
        !opened) {
        return opened;
    }
    const int fd = file.handle().fd();
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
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
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written > 0) {
            // Normally the whole line at once; the lock keeps the end of a short write in its place.
            rest.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        const std::string message =
            written == 0 ? std::string(platform::kWriteZeroText) : platform::lastSystemErrorText();
        (void)::ftruncate(fd, before.st_size);
        return std::unexpected(CommandError{message});
    }
    if (::fsync(fd) != 0) {
        return std::unexpected(platform::lastSystemError());
    }
    return {};
}

} // namespace kc::backend
