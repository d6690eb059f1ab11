#include "backend/journal_file.h"

#include <cerrno>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "backend/system_error_text.h"
#include "backend/utf8.h"

namespace kc::backend {

namespace {

class LockedFile {
public:
    LockedFile() = default;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    ~LockedFile() {
        if (fd_ >= 0) {
            ::close(fd_); // also lets go of the lock
        }
    }
    int fd() const { return fd_; }
    void adopt(int fd) { fd_ = fd; }

private:
    int fd_ = -1;
};

std::unexpected<CommandError> lastError() {
    return std::unexpected(CommandError{lastSystemErrorText()});
}

// Opens without blocking (a pipe in the journal's place must not hang the program), checks that it is a
// regular file, and takes the lock.
std::expected<void, CommandError> openLocked(LockedFile& file, const std::filesystem::path& path, int flags,
                                             int lockKind, bool* missing = nullptr) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (missing != nullptr) {
            *missing = errno == ENOENT;
        }
        return lastError();
    }
    file.adopt(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return lastError();
    }
    if (!S_ISREG(info.st_mode)) {
        return std::unexpected(CommandError{notRegularFileText(path)});
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        return lastError();
    }
    while (::flock(fd, lockKind) != 0) {
        if (errno != EINTR) {
            return lastError();
        }
    }
    return {};
}

} // namespace

std::string notRegularFileText(const std::filesystem::path& file) {
    return utf8Lossy(file.string()) + " is not a regular file.";
}

std::expected<void, CommandError> appendWholeLine(const std::filesystem::path& path, std::string_view line) {
    LockedFile file;
    if (auto opened = openLocked(file, path, O_WRONLY | O_APPEND | O_CREAT, LOCK_EX); !opened) {
        return opened;
    }
    struct stat before {};
    if (::fstat(file.fd(), &before) != 0) {
        return lastError();
    }
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t written = ::write(file.fd(), rest.data(), rest.size());
        if (written > 0) {
            // Normally the whole line at once; the lock keeps the end of a short write in its place.
            rest.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        const std::string message = written == 0 ? std::string(kWriteZeroText) : lastSystemErrorText();
        (void)::ftruncate(file.fd(), before.st_size);
        return std::unexpected(CommandError{message});
    }
    if (::fsync(file.fd()) != 0) {
        return lastError();
    }
    return {};
}

std::expected<bool, CommandError> readLines(const std::filesystem::path& path, std::size_t maxLineBytes,
                                            const LineVisitor& visit) {
    LockedFile file;
    bool missing = false;
    if (auto opened = openLocked(file, path, O_RDONLY, LOCK_SH, &missing); !opened) {
        if (missing) {
            return false;
        }
        return std::unexpected(opened.error());
    }
    LineSplitter lines(maxLineBytes, visit);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(file.fd(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        if (count == 0) {
            break;
        }
        lines.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
    }
    lines.finish();
    return true;
}

} // namespace kc::backend
