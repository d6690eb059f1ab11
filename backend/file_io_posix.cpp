#include "backend/file_io.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system_error_text.h"

namespace kc::backend {

namespace {

std::expected<void, CommandError> writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(platform::lastSystemError());
        }
        if (written == 0) {
            return std::unexpected(errorOf(platform::kWriteZeroText));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Writes and flushes into an open file, then closes it; the descriptor is closed in every case.
std::expected<void, CommandError> writeFlushClose(platform::UniqueHandle& file, std::string_view bytes) {
    if (auto written = writeAll(file.fd(), bytes); !written) {
        return written;
    }
    if (::fsync(file.fd()) != 0) {
        return std::unexpected(platform::lastSystemError());
    }
    if (!file.close()) {
        return std::unexpected(platform::lastSystemError());
    }
    return {};
}

} // namespace

std::optional<FolderFailure> makeFolder(const std::filesystem::path& path) {
    if (::mkdir(path.c_str(), 0777) != 0) {
        const int code = errno;
        return FolderFailure{code, code == ENOENT};
    }
    return std::nullopt;
}

std::expected<std::filesystem::path, CommandError> writeTemporaryFile(const std::filesystem::path& folder,
                                                                      std::string_view bytes) {
    // A name already taken (by chance, or planted) is passed over; O_EXCL | O_NOFOLLOW make sure the
    // file is new and that no link is followed.
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path temporary = folder / temporaryFileName();
        platform::UniqueHandle file(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file.valid()) {
            if (errno == EEXIST && attempt < 16) {
                continue;
            }
            return std::unexpected(platform::lastSystemError());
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
        return std::unexpected(platform::lastSystemError());
    }
    return {};
}

void removeQuietly(const std::filesystem::path& path) {
    ::unlink(path.c_str());
}

std::expected<FolderLock, CommandError> FolderLock::acquire(const std::filesystem::path& folder,
                                                            bool exclusive) {
    // The folder itself carries the lock, so no lock file can be planted or left behind.
    platform::UniqueHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        return std::unexpected(platform::lastSystemError());
    }
    if (auto locked =
            platform::lockFile(dir, exclusive ? platform::LockMode::Exclusive : platform::LockMode::Shared);
        !locked) {
        // A file system without locks (some network shares) still serves one running copy well.
        if (locked.error().unsupported) {
            return FolderLock();
        }
        return std::unexpected(locked.error().error);
    }
    return FolderLock(std::move(dir));
}

} // namespace kc::backend
