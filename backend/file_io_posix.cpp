#include "backend/file_io.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "backend/system_error_text.h"
#include "backend/utf8.h"

namespace kc::backend {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::unexpected<CommandError> lastError() {
    return std::unexpected(CommandError{lastSystemErrorText()});
}

std::expected<void, CommandError> writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        if (written == 0) {
            return std::unexpected(CommandError{std::string(kWriteZeroText)});
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Writes and flushes into an open file, then closes it; the descriptor is closed in every case.
std::expected<void, CommandError> writeFlushClose(FileDescriptor& file, std::string_view bytes) {
    if (auto written = writeAll(file.get(), bytes); !written) {
        return written;
    }
    if (::fsync(file.get()) != 0) {
        return lastError();
    }
    if (::close(file.release()) != 0) {
        return lastError();
    }
    return {};
}

} // namespace

std::expected<std::string, CommandError> readRegularFile(const std::filesystem::path& path,
                                                         std::uint64_t limit) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer. It changes nothing for regular files.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        return lastError();
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return lastError();
    }
    if (S_ISDIR(info.st_mode)) {
        return std::unexpected(CommandError{systemErrorText(EISDIR)});
    }
    if (!S_ISREG(info.st_mode)) {
        return std::unexpected(CommandError{std::string(kNotRegularFileText)});
    }
    if (static_cast<std::uint64_t>(info.st_size) > limit) {
        return std::unexpected(CommandError{fileTooLargeText(limit)});
    }
    std::string content;
    try {
        content.reserve(static_cast<std::size_t>(info.st_size));
    } catch (const std::bad_alloc&) {
        return std::unexpected(CommandError{std::string(kOutOfMemoryText)});
    } catch (const std::length_error&) {
        return std::unexpected(CommandError{std::string(kOutOfMemoryText)});
    }
    // The file may grow while it is read; the bound holds all the same.
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        if (count == 0) {
            break;
        }
        if (content.size() + static_cast<std::size_t>(count) > limit) {
            return std::unexpected(CommandError{fileTooLargeText(limit)});
        }
        content.append(buffer, static_cast<std::size_t>(count));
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
    if (::mkdir(path.c_str(), 0777) != 0) {
        const int code = errno;
        return FolderFailure{code, code == ENOENT};
    }
    return std::nullopt;
}

std::optional<std::int64_t> modificationSeconds(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(info.st_mtime);
}

std::expected<std::filesystem::path, CommandError> writeTemporaryFile(const std::filesystem::path& folder,
                                                                      std::string_view bytes) {
    // A name already taken (by chance, or planted) is passed over; O_EXCL | O_NOFOLLOW make sure the
    // file is new and that no link is followed.
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path temporary = folder / temporaryFileName();
        FileDescriptor file(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.get() < 0) {
            if (errno == EEXIST && attempt < 16) {
                continue;
            }
            return lastError();
        }
        if (auto written = writeFlushClose(file, bytes); !written) {
            ::unlink(temporary.c_str());
            return std::unexpected(written.error());
        }
        return temporary;
    }
}

std::expected<void, CommandError> renameOver(const std::filesystem::path& from,
                                             const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return lastError();
    }
    return {};
}

void removeQuietly(const std::filesystem::path& path) {
    ::unlink(path.c_str());
}

std::expected<void, CommandError> replaceFile(const std::filesystem::path& target, std::string_view bytes) {
    auto temporary = writeTemporaryFile(target.parent_path().empty() ? "." : target.parent_path(), bytes);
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
        handle_ = std::exchange(other.handle_, kNone);
    }
    return *this;
}

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    if (handle_ != kNone) {
        ::close(static_cast<int>(handle_)); // closing the descriptor drops the lock
        handle_ = kNone;
    }
}

std::expected<FolderLock, CommandError> FolderLock::acquire(const std::filesystem::path& folder,
                                                            bool exclusive) {
    // The folder itself carries the lock, so no lock file can be planted or left behind.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        return lastError();
    }
    while (::flock(dir.get(), exclusive ? LOCK_EX : LOCK_SH) != 0) {
        // A file system without locks (some network shares) still serves one running copy well.
        if (errno == ENOLCK || errno == EOPNOTSUPP) {
            return FolderLock();
        }
        if (errno != EINTR) {
            return lastError();
        }
    }
    return FolderLock(dir.release());
}

} // namespace kc::backend
