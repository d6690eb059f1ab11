#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "backend/command_error.h"
#include "platform/file.h"
#include "platform/unique_handle.h"

namespace kc::backend {

// Paths cross the bridge as UTF-8 text; this keeps them intact on every system.
inline std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

// Read bounds, far above anything real (a CONFIG.TXT is under 1 KB, a metadata file under 1 KB) and far
// below what would hurt: a device file or a huge file fails clearly instead of filling memory.
inline constexpr std::uint64_t kTextFileLimit = 1024 * 1024;
inline constexpr std::uint64_t kMetadataFileLimit = 64 * 1024;

using platform::fileTooLargeText;

// Reads a regular file whole, refusing more than `limit` bytes (checked before and while reading).
// Opening never waits (a FIFO would block until a writer came), and whatever is not a regular file
// (pipe, device, socket) fails with kNotRegularFileText; a folder fails with the system's error text.
// Other failures carry the system error text, or "out of memory".
std::expected<std::string, CommandError> readRegularFile(const std::filesystem::path& path,
                                                         std::uint64_t limit);

// readRegularFile, then a check that the bytes are valid UTF-8 ("stream did not contain valid UTF-8").
std::expected<std::string, CommandError> readUtf8File(const std::filesystem::path& path,
                                                      std::uint64_t limit = kTextFileLimit);

// Why one folder could not be made: the system's own error code (errno, or GetLastError() on Windows,
// which std::filesystem does not keep on every system), and whether a parent folder is missing.
struct FolderFailure {
    int code = 0;
    bool parentMissing = false;
};

// Makes one folder, its parent being expected to exist. A folder that exists already fails too.
std::optional<FolderFailure> makeFolder(const std::filesystem::path& path);

using platform::modificationSeconds;

// Writes `bytes` to a new file of its own in `folder` and flushes it to disk; answers its path. The
// name is random (".kc-<16 hex digits>.tmp", never a profile's), the file is created exclusively and
// never through a link, so neither a planted link nor a second running copy can redirect or share it.
std::expected<std::filesystem::path, CommandError> writeTemporaryFile(const std::filesystem::path& folder,
                                                                      std::string_view bytes);

// A fresh random name for writeTemporaryFile.
std::string temporaryFileName();

// Renames `from` over `to`, replacing a file or link named `to` (a link is replaced, not followed).
std::expected<void, CommandError> renameOver(const std::filesystem::path& from,
                                             const std::filesystem::path& to);

// Removes a file or link, ignoring failures.
void removeQuietly(const std::filesystem::path& path);

// Replaces the file's content as a whole: the bytes go to a temporary file beside it, which is flushed
// to disk and then renamed over the target, so a crash or a full disk never leaves a torn file.
std::expected<void, CommandError> replaceFile(const std::filesystem::path& target, std::string_view bytes);

// An advisory lock on a folder, held until the object goes: exclusive for writers, shared for readers.
// It keeps the two files of one profile together while a second running copy of the program works in
// the same folder. Only cooperating processes heed it.
class FolderLock {
public:
    FolderLock() = default;

    static std::expected<FolderLock, CommandError> acquire(const std::filesystem::path& folder,
                                                           bool exclusive);

private:
    explicit FolderLock(platform::UniqueHandle handle) : handle_(std::move(handle)) {}
    platform::UniqueHandle handle_; // closing it drops the lock
};

} // namespace kc::backend
