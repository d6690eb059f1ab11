#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file.h"
#include "platform/system_error_text.h"

namespace kc::platform {

bool UniqueHandle::closeNativeHandle(NativeHandle handle) {
    return ::close(static_cast<int>(handle)) == 0;
}

bool UniqueHandle::nullIsEmpty() {
    return false; // descriptor 0 is standard input
}

std::expected<UniqueHandle, OpenFailure> openRegularFile(const std::filesystem::path& path, FileAccess access,
                                                         FollowLinks links) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer. It is taken off again once the file
    // is known to be regular.
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    flags |= access == FileAccess::Read ? O_RDONLY : O_RDWR | O_APPEND | O_CREAT;
    if (links == FollowLinks::No) {
        flags |= O_NOFOLLOW;
    }
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const OpenProblem problem = errno == ENOENT ? OpenProblem::Missing : OpenProblem::Other;
        return std::unexpected(OpenFailure{problem, lastSystemError()});
    }
    UniqueHandle file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return std::unexpected(OpenFailure{OpenProblem::Other, lastSystemError()});
    }
    if (S_ISDIR(info.st_mode)) {
        return std::unexpected(OpenFailure{OpenProblem::Folder, CommandError{systemErrorText(EISDIR)}});
    }
    if (!S_ISREG(info.st_mode)) {
        return std::unexpected(OpenFailure{OpenProblem::NotRegular, errorOf(kNotRegularFileText)});
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        return std::unexpected(OpenFailure{OpenProblem::Other, lastSystemError()});
    }
    return file;
}

// May return fewer bytes than the buffer holds before the end is reached; callers loop until 0.
std::expected<std::size_t, CommandError> readSome(const UniqueHandle& file, std::span<char> buffer) {
    for (;;) {
        const ssize_t count = ::read(file.fd(), buffer.data(), buffer.size());
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            return std::unexpected(lastSystemError());
        }
    }
}

std::expected<std::size_t, CommandError> readAt(const UniqueHandle& file, std::uint64_t offset,
                                                std::span<char> buffer) {
    for (;;) {
        // pread leaves the file position alone, so this can be mixed with readSome() on one
        // handle.
        const ssize_t count = ::pread(file.fd(), buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            return std::unexpected(lastSystemError());
        }
    }
}

std::expected<std::uint64_t, CommandError> fileSize(const UniqueHandle& file) {
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0) {
        return std::unexpected(lastSystemError());
    }
    return static_cast<std::uint64_t>(info.st_size);
}

std::expected<void, LockFailure> lockFile(const UniqueHandle& file, LockMode mode) {
    // The lock belongs to this opening of the file, so two separate openings exclude each other
    // even within one process.
    while (::flock(file.fd(), mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) != 0) {
        if (errno != EINTR) {
            // errno is examined before the error text is built, as later calls could change it.
            const bool unsupported = errno == ENOLCK || errno == EOPNOTSUPP;
            return std::unexpected(LockFailure{lastSystemError(), unsupported});
        }
    }
    return {};
}

void unlockFile(const UniqueHandle& file) {
    (void)::flock(file.fd(), LOCK_UN);
}

std::optional<std::int64_t> modificationSeconds(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(info.st_mtime);
}

std::optional<EntryFacts> entryFacts(const std::filesystem::path& path) {
    struct stat info {};
    // lstat describes a link itself, so a link to a regular file is not reported as regular,
    // whereas modificationSeconds() follows it.
    if (::lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // Inode numbers are unique only within one device, so the identity needs both.
    return EntryFacts{S_ISREG(info.st_mode), static_cast<std::int64_t>(info.st_mtime),
                      std::pair<std::uint64_t, std::uint64_t>(info.st_dev, info.st_ino)};
}

std::optional<std::uint64_t> fileSystemOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_dev);
}

// Equal to the identity from entryFacts() while the path still names this open file; after a
// replacement the two differ.
std::optional<std::pair<std::uint64_t, std::uint64_t>> fileIdentity(const UniqueHandle& file) {
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0) {
        return std::nullopt;
    }
    return std::pair<std::uint64_t, std::uint64_t>(info.st_dev, info.st_ino);
}

} // namespace kc::platform
