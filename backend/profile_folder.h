#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "backend/command_error.h"

namespace kc::backend {

inline constexpr std::string_view kProfileTextExtension = ".txt";
inline constexpr std::string_view kProfileMetaSuffix = ".meta.json";
// From this many text files on, a listing shares the looks at the profiles between two threads where
// the system allows it; below it, starting a thread costs more than it saves.
inline constexpr std::size_t kListingSharedFrom = 256;

// A file of the profile folder named <stem>.txt that is a regular file or a link to one, with what a
// listing shows of it. The views last only as long as the call they are passed to.
struct ListedProfileFile {
    std::basic_string_view<std::filesystem::path::value_type> stem; // as the system names it, not yet text
    // The text file's last modification, whole seconds since 1970 rounded down; nullopt when unknown.
    std::optional<std::int64_t> modifiedSeconds;
    // The bytes of <stem>.meta.json, when that is a regular file (or a link to one) of at most
    // kMetadataFileLimit bytes that could be read; nullopt otherwise.
    std::optional<std::string_view> metadata;
};

// What a listing looks up of each profile besides its name and metadata.
enum class ListingDetail {
    NamesAndTimes,
    // No text file's time where it would cost a look: a name that the listing tells to be a plain file
    // costs no system call of its own, and modifiedSeconds may be nullopt. For finding a profile by
    // its name.
    NamesOnly,
};

// One pass over the profile folder, handing each profile file to `take` in the system's order. Names
// that end in neither ".txt" nor ".meta.json" are passed over before anything else is asked of the
// system. Each profile then costs one look at its text file and one open and one read of its metadata;
// from kListingSharedFrom profiles on, a second thread takes a share of those, and `take` is still
// called on the calling thread only, in the same order. Where the listing tells the kind of each name,
// a profile without a metadata file in it costs no open, and an open metadata file is looked at only
// when the listing did not tell it to be a plain file. Fails with the system error text when the folder
// cannot be listed (`take` may have seen some files by then).
std::expected<void, CommandError> listProfileFiles(const std::filesystem::path& folder,
                                                   const std::function<void(const ListedProfileFile&)>& take,
                                                   ListingDetail detail = ListingDetail::NamesAndTimes);

} // namespace kc::backend
