#include "backend/file_io.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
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

std::expected<void, CommandError> writeAndFlush(const std::filesystem::path& path, std::string_view bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.get() < 0) {
        return lastError();
    }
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

std::expected<std::string, CommandError> readUtf8File(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        return lastError();
    }
    std::string content;
    struct stat info {};
    if (::fstat(file.get(), &info) == 0 && info.st_size > 0) {
        try {
            content.reserve(static_cast<std::size_t>(info.st_size));
        } catch (const std::bad_alloc&) {
            return std::unexpected(CommandError{std::string(kOutOfMemoryText)});
        } catch (const std::length_error&) {
            return std::unexpected(CommandError{std::string(kOutOfMemoryText)});
        }
    }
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
        content.append(buffer, static_cast<std::size_t>(count));
    }
    if (!isValidUtf8(content)) {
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

std::expected<void, CommandError> replaceFile(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    if (auto written = writeAndFlush(temporary, bytes); !written) {
        ::unlink(temporary.c_str());
        return written;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string message = lastSystemErrorText();
        ::unlink(temporary.c_str());
        return std::unexpected(CommandError{message});
    }
    return {};
}

} // namespace kc::backend
