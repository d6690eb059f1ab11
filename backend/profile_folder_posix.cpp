#include "backend/profile_folder.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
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

// The text file's time, or nullopt when the name leads to no regular file after all.
std::optional<std::int64_t> textFileTime(int folder, const char* name) {
    struct stat info {};
    if (::fstatat(folder, name, &info, 0) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(info.st_mtime);
}

// The listed text files, each with the metadata file of its stem when the listing has one.
struct ListedProfiles {
    int folder;
    ListingDetail detail;
    const std::string& names;
    const std::vector<ListedName>& texts;
    const std::vector<const ListedName*>& metas;
};

// What a look at one profile finds. The metadata view lasts until the next look into the same buffer.
struct ProfileLook {
    std::optional<std::int64_t> modifiedSeconds; // nullopt: no profile after all
    std::optional<std::string_view> metadata;
};

ProfileLook lookAt(const ListedProfiles& profiles, std::size_t index, std::string& buffer) {
    const ListedName& text = profiles.texts[index];
    // Without times, a name listed as a plain file is known to be a profile; its time, 0, is not passed on.
    ProfileLook found{
        .modifiedSeconds = profiles.detail == ListingDetail::NamesOnly && text.kind == DT_REG
                               ? std::optional<std::int64_t>(0)
                               : textFileTime(profiles.folder, profiles.names.c_str() + text.offset),
        .metadata = std::nullopt,
    };
    // A profile without a metadata file in the listing needs no try to open one.
    if (const ListedName* meta = profiles.metas[index]; found.modifiedSeconds && meta != nullptr) {
        found.metadata =
            readMetadata(profiles.folder, profiles.names.c_str() + meta->offset, meta->kind, buffer);
    }
    return found;
}

// The looks at the profiles, handed out in the listing's order. The system calls of the looks are most
// of a listing's time, so in a large folder a second thread looks at the profiles from the end of the
// listing while the caller looks at them from the start; where the two meet, the caller goes on with
// what the thread found. Each profile is looked at once, by whichever side takes it first. The thread
// keeps what it reads up to a bound and leaves the rest to the caller, as it does when it gets no
// processor of its own: the caller then takes further profiles itself rather than wait.
class SharedLooks {
public:
    explicit SharedLooks(const ListedProfiles& profiles) : profiles_(profiles) {
        const std::size_t count = profiles.texts.size();
        if (count < kListingSharedFrom || count > std::numeric_limits<std::uint32_t>::max()) {
            return;
        }
        kept_.resize(count);
        states_ = std::vector<std::atomic<std::uint32_t>>(count);
        bounds_.store(bounds(0, static_cast<std::uint32_t>(count)), std::memory_order_relaxed);
        try {
            worker_ = std::jthread([this](const std::stop_token& stop) { lookFromTheEnd(stop); });
        } catch (const std::system_error&) {
            // No thread to be had: the caller looks at all of them.
        }
    }
    SharedLooks(const SharedLooks&) = delete;
    SharedLooks& operator=(const SharedLooks&) = delete;

    // Asked for with the indices in order, from 0 on; the metadata view lasts until the next call.
    ProfileLook at(std::size_t index) {
        if (!worker_.joinable() || takeFront(static_cast<std::uint32_t>(index))) {
            return lookAt(profiles_, index, buffer_);
        }
        // Taken by the thread, which has looked at it or is looking at it now.
        states_[index].wait(kPending, std::memory_order_acquire);
        if (states_[index].load(std::memory_order_acquire) == kLeft) {
            return lookAt(profiles_, index, buffer_);
        }
        const Kept& kept = kept_[index];
        return {.modifiedSeconds = kept.modifiedSeconds,
                .metadata = kept.metadata ? std::optional<std::string_view>(*kept.metadata) : std::nullopt};
    }

private:
    struct Kept {
        std::optional<std::int64_t> modifiedSeconds;
        std::optional<std::string> metadata;
    };
    static constexpr std::uint32_t kPending = 0;
    static constexpr std::uint32_t kKept = 1;
    static constexpr std::uint32_t kLeft = 2; // taken by the thread but left to the caller
    // The metadata of some ten thousand ordinary profiles; large metadata files beyond it are left to
    // the caller, whose one buffer holds one file at a time.
    static constexpr std::size_t kKeptBytesLimit = 1024 * 1024;

    // The first index not taken from the start, and the last taken from the end, in one word so that
    // each side takes an index with one exchange.
    static std::uint64_t bounds(std::uint32_t front, std::uint32_t back) {
        return (std::uint64_t{back} << 32) | front;
    }
    static std::uint32_t frontOf(std::uint64_t bounds) { return static_cast<std::uint32_t>(bounds); }
    static std::uint32_t backOf(std::uint64_t bounds) { return static_cast<std::uint32_t>(bounds >> 32); }

    bool takeFront(std::uint32_t index) {
        std::uint64_t current = bounds_.load(std::memory_order_relaxed);
        do {
            if (backOf(current) <= index) {
                return false;
            }
        } while (!bounds_.compare_exchange_weak(current, bounds(index + 1, backOf(current)),
                                                std::memory_order_relaxed));
        return true;
    }

    std::optional<std::uint32_t> takeBack() {
        std::uint64_t current = bounds_.load(std::memory_order_relaxed);
        do {
            if (backOf(current) <= frontOf(current)) {
                return std::nullopt;
            }
        } while (!bounds_.compare_exchange_weak(current, bounds(frontOf(current), backOf(current) - 1),
                                                std::memory_order_relaxed));
        return backOf(current) - 1;
    }

    void lookFromTheEnd(const std::stop_token& stop) {
        std::string buffer;
        std::size_t keptBytes = 0;
        while (!stop.stop_requested() && keptBytes <= kKeptBytesLimit) {
            const std::optional<std::uint32_t> index = takeBack();
            if (!index) {
                return;
            }
            std::uint32_t state = kKept;
            try {
                const ProfileLook found = lookAt(profiles_, *index, buffer);
                kept_[*index].modifiedSeconds = found.modifiedSeconds;
                if (found.metadata) {
                    kept_[*index].metadata.emplace(*found.metadata);
                    keptBytes += found.metadata->size();
                }
            } catch (const std::bad_alloc&) {
                state = kLeft;
                keptBytes = kKeptBytesLimit + 1;
            }
            states_[*index].store(state, std::memory_order_release);
            // Costs no system call unless the caller waits.
            states_[*index].notify_one();
        }
    }

    const ListedProfiles& profiles_;
    std::string buffer_;
    std::vector<Kept> kept_;
    std::vector<std::atomic<std::uint32_t>> states_;
    std::atomic<std::uint64_t> bounds_{0};
    // Last: started once all the rest is in place, and stopped and joined before any of it goes, also
    // when the caller leaves early.
    std::jthread worker_;
};

} // namespace

std::expected<void, CommandError> listProfileFiles(const std::filesystem::path& folder,
                                                   const std::function<void(const ListedProfileFile&)>& take,
                                                   ListingDetail detail) {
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
    std::vector<const ListedName*> metaOfText(texts.size(), nullptr);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (const std::uint32_t meta = slots[slotOf(stemOf(texts[i]))]; meta != kFree) {
            metaOfText[i] = &metas[meta];
        }
    }
    const ListedProfiles profiles{
        .folder = folderFd, .detail = detail, .names = names, .texts = texts, .metas = metaOfText};
    SharedLooks looks(profiles);
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const ProfileLook found = looks.at(index);
        if (found.modifiedSeconds) {
            take(ListedProfileFile{
                .stem = stemOf(texts[index]),
                .modifiedSeconds = detail == ListingDetail::NamesOnly ? std::nullopt : found.modifiedSeconds,
                .metadata = found.metadata,
            });
        }
    }
    return {};
}

} // namespace kc::backend
