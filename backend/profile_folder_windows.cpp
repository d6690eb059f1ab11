/*
 * Walks one folder in a single Windows directory search and hands each entry that counts as a
 * profile text to the caller's callback. Names are filtered first, then links and folders are
 * sorted out, then the time and the neighbouring metadata are added. Entries arrive in the
 * search's own order, and an error can follow after some were already handed over.
 */
#include "backend/profile_folder.h"

#include <string>
#include <string_view>

#include <windows.h>

#include "backend/file_io.h"
#include "platform/system_error_text.h"

namespace kc::backend {

namespace {

constexpr std::wstring_view kTextExtension = L".txt";
constexpr std::wstring_view kMetaSuffix = L".meta.json";

// 100-nanosecond steps since 1601-01-01 as whole seconds since 1970, rounded down.
std::int64_t secondsSince1970(FILETIME time) {
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    const auto ticks = static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                                 time.dwLowDateTime);
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // 116444736019999999 ticks give 11644473601 whole seconds, hence 1; times before 1970 come out
    // negative.
    return ticks / kTicksPerSecond - 11'644'473'600;
}

// Owns the search handle, so early returns and a throwing callback still close it; copying is
// barred because two owners would close it twice.
class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    ~FindHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            FindClose(handle_);
        }
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

} // namespace

std::expected<void, CommandError> listProfileFiles(const std::filesystem::path& folder,
                                                   const std::function<void(const ListedProfileFile&)>& take,
                                                   ListingDetail) {
    // The listing carries each file's kind and time, so a plain file needs no look of its own.
    WIN32_FIND_DATAW found{};
    const FindHandle listing(FindFirstFileExW((folder / L"*").c_str(), FindExInfoBasic, &found,
                                              FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (listing.get() == INVALID_HANDLE_VALUE) {
        return std::unexpected(CommandError{platform::lastSystemErrorText()});
    }
    std::wstring metaName;
    do {
        // A view into `found`, which the next FindNextFileW overwrites: the stem handed to `take`
        // holds only during that call.
        const std::wstring_view name(found.cFileName);
        // The match is case-sensitive, and a bare ".txt" is passed over because its stem would be
        // empty.
        if (name.size() <= kTextExtension.size() || !name.ends_with(kTextExtension)) {
            continue;
        }
        const std::wstring_view stem = name.substr(0, name.size() - kTextExtension.size());
        ListedProfileFile file{.stem = stem, .modifiedSeconds = std::nullopt, .metadata = std::nullopt};
        // Tested before the directory bit, because a link to a folder carries both.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            // A link counts for what it leads to.
            const std::filesystem::path target = folder / name;
            std::error_code error;
            if (!std::filesystem::is_regular_file(target, error)) {
                continue;
            }
            file.modifiedSeconds = modificationSeconds(target);
        } else if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            continue;
        } else {
            file.modifiedSeconds = secondsSince1970(found.ftLastWriteTime);
        }
        metaName.assign(stem).append(kMetaSuffix);
        const auto metadata = readRegularFile(folder / metaName, kMetadataFileLimit);
        // Unreadable metadata doesn't drop the profile; addListedFile then shows its id as the
        // name.
        if (metadata) {
            file.metadata = *metadata;
        }
        take(file);
    } while (FindNextFileW(listing.get(), &found));
    // Must directly follow the failed FindNextFileW, as another system call could replace the
    // error code.
    if (GetLastError() != ERROR_NO_MORE_FILES) {
        return std::unexpected(CommandError{platform::lastSystemErrorText()});
    }
    return {};
}

} // namespace kc::backend
