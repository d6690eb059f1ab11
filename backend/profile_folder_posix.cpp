#include "backend/profile_folder.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Opened relative to the folder: the system walks no other part of the path for it. `kind` is what the
// listing said the name is. A plain file is opened without following a link, so that what is read is
// a plain file (or, should a FIFO take its place meanwhile, an empty one) without a look at the open
// file; a link, or a name of unknown kind, is looked at once opened. Every look costs a system call,
// and in a large folder those calls are most of the listing's time. The bytes land in `buffer`, which
// holds one byte more than the bound, so one read tells both content and size.
std::optional<std::string_view> readMetadata(int folder, const char* name, unsigned char kind,
                                             std::string& buffer) {
    if (kind != DT_REG && kind != DT_LNK && kind != DT_UNKNOWN) {
        return std::nullopt;
    }
    const bool listedAsFile = kind == DT_REG;
    // O_NONBLOCK: a FIFO under the name would otherwise wait for a writer.
    const platform::UniqueHandle file(::openat(
        folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (listedAsFile ? O_NOFOLLOW : 0)));
    const int fd = file.valid() ? file.fd() : -1;
    if (fd < 0) {
        return std::nullopt;
    }
    if (!listedAsFile) {
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
            static_cast<std::uint64_t>(info.st_size) > kMetadataFileLimit) {
            return std::nullopt;
        }
    }
    buffer.resize(kMetadataFileLimit + 1);
    std::size_t filled = 0;
    for (;;) {
        const ssize_t count = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(count);
        // A short read is the end of a file.
        if (count == 0 || filled < buffer.size()) {
            return std::string_view(buffer.data(), filled);
        }
        return std::nullopt; // more than the bound
    }
}

// A name of the listing, kept in one buffer shared by all.
struct ListedName {
    std::size_t offset;
    std::size_t stemLength;
    unsigned char kind;
};

} // namespace

std::expected<void, CommandError>
listProfileFiles(const std::filesystem::path& folder,
                 const std::function<void(const ListedProfileFile&)>& take) {
    const std::unique_ptr<DIR, CloseFolder> listing(::opendir(folder.c_str()));
    if (!listing) {
        return std::unexpected(CommandError{platform::lastSystemErrorText()});
    }
    const int folderFd = ::dirfd(listing.get());
    // The whole listing first, so that the kind of each metadata file is known before it is opened.
    std::string names;
    std::vector<ListedName> texts;
    std::vector<ListedName> metas;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing.get());
        if (entry == nullptr) {
            if (errno != 0) {
                return std::unexpected(CommandError{platform::lastSystemErrorText()});
            }
            break;
        }
        const std::string_view name(entry->d_name);
        std::vector<ListedName>* kept = nullptr;
        std::size_t suffix = 0;
        if (name.size() > kProfileTextExtension.size() && name.ends_with(kProfileTextExtension)) {
            // What the listing already tells to be no file needs no look. Only files, or links to
            // files, are profiles: a folder, a pipe or a device named x.txt can neither be loaded nor
            // deleted.
            if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) {
                continue;
            }
            kept = &texts;
            suffix = kProfileTextExtension.size();
        } else if (name.size() > kProfileMetaSuffix.size() && name.ends_with(kProfileMetaSuffix)) {
            kept = &metas;
            suffix = kProfileMetaSuffix.size();
        } else {
            continue;
        }
        kept->push_back({names.size(), name.size() - suffix, entry->d_type});
        names.append(name).push_back('\0');
    }
    const auto stemOf = [&names](const ListedName& listed) {
        return std::string_view(names).substr(listed.offset, listed.stemLength);
    };
    // The metadata files by stem, in a table of their indices with open addressing: a node per file
    // would cost more than the lookups.
    constexpr std::uint32_t kFree = ~std::uint32_t{0};
    std::vector<std::uint32_t> slots(std::bit_ceil(2 * metas.size() + 1), kFree);
    const std::size_t mask = slots.size() - 1;
    const auto slotOf = [&](std::string_view stem) {
        const std::size_t hash = std::hash<std::string_view>{}(stem);
        std::size_t slot = hash & mask;
        while (slots[slot] != kFree && stemOf(metas[slots[slot]]) != stem) {
            slot = (slot + 1) & mask;
        }
        return slot;
    };
    for (std::uint32_t i = 0; i < metas.size(); ++i) {
        slots[slotOf(stemOf(metas[i]))] = i;
    }
    std::string metadata;
    for (const ListedName& text : texts) {
        struct stat info {};
        if (::fstatat(folderFd, names.c_str() + text.offset, &info, 0) != 0 || !S_ISREG(info.st_mode)) {
            continue;
        }
        const std::string_view stem = stemOf(text);
        // A profile without a metadata file in the listing needs no try to open one.
        const std::uint32_t meta = slots[slotOf(stem)];
        take(ListedProfileFile{
            .stem = stem,
            .modifiedSeconds = static_cast<std::int64_t>(info.st_mtime),
            .metadata = meta == kFree ? std::nullopt
                                      : readMetadata(folderFd, names.c_str() + metas[meta].offset,
                                                     metas[meta].kind, metadata),
        });
    }
    return {};
}

} // namespace kc::backend
