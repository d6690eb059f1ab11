#include "backend/profile_folder.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "backend/file_io.h"
#include "platform/system_error_text.h"
#include "platform/unique_handle.h"

namespace kc::backend {

namespace {

struct CloseFolder {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// Opened relative to the folder: the system walks no other part of the path for it. The bytes land in
// `buffer`, which keeps its size from one file to the next, so a listing allocates about once.
std::optional<std::string_view> readMetadata(int folder, const char* name, std::string& buffer) {
    // O_NONBLOCK: a FIFO under the name would otherwise wait for a writer.
    const platform::UniqueHandle file(::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    const int fd = file.valid() ? file.fd() : -1;
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) > kMetadataFileLimit) {
        return std::nullopt;
    }
    // One byte more than the size: a short read is the end, which a file of that size takes one read for.
    std::size_t wanted = static_cast<std::size_t>(info.st_size) + 1;
    if (buffer.size() < wanted) {
        buffer.resize(wanted);
    }
    std::size_t filled = 0;
    for (;;) {
        const ssize_t count = ::read(fd, buffer.data() + filled, wanted - filled);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(count);
        if (count == 0 || filled < wanted) {
            break;
        }
        // It grew since it was looked at; the bound holds all the same.
        if (wanted > kMetadataFileLimit) {
            return std::nullopt;
        }
        wanted = std::min<std::size_t>(wanted * 2, kMetadataFileLimit + 1);
        if (buffer.size() < wanted) {
            buffer.resize(wanted);
        }
    }
    return std::string_view(buffer.data(), filled);
}

} // namespace

std::expected<void, CommandError>
listProfileFiles(const std::filesystem::path& folder,
                 const std::function<void(const ListedProfileFile&)>& take) {
    const std::unique_ptr<DIR, CloseFolder> listing(::opendir(folder.c_str()));
    if (!listing) {
        return std::unexpected(CommandError{platform::lastSystemErrorText()});
    }
    const int folderFd = ::dirfd(listing.get());
    std::string metadata;
    std::string metaName;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing.get());
        if (entry == nullptr) {
            if (errno != 0) {
                return std::unexpected(CommandError{platform::lastSystemErrorText()});
            }
            return {};
        }
        const std::string_view name(entry->d_name);
        if (name.size() <= kProfileTextExtension.size() || !name.ends_with(kProfileTextExtension)) {
            continue;
        }
        // What the listing already tells to be no file needs no look. Only files, or links to files,
        // are profiles: a folder, a pipe or a device named x.txt can neither be loaded nor deleted.
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) {
            continue;
        }
        struct stat info {};
        if (::fstatat(folderFd, entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)) {
            continue;
        }
        const std::string_view stem = name.substr(0, name.size() - kProfileTextExtension.size());
        metaName.assign(stem).append(kProfileMetaSuffix);
        take(ListedProfileFile{
            .stem = stem,
            .modifiedSeconds = static_cast<std::int64_t>(info.st_mtime),
            .metadata = readMetadata(folderFd, metaName.c_str(), metadata),
        });
    }
}

} // namespace kc::backend
