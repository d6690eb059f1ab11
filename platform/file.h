#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/command_error.h"
#include "platform/unique_handle.h"

namespace kc::platform {

enum class FileAccess {
    Read,
    AppendOrCreate, // writes go to the end; a missing file is made; readAt reads it too
};

enum class FollowLinks { Yes, No };

enum class OpenProblem {
    Missing,    // nothing at the path (or a parent folder is missing)
    Folder,     // a folder: the system's "is a directory" text on POSIX
    NotRegular, // a pipe, device, socket, or a link that was not to be followed: kNotRegularFileText
    Other,      // the system's error text
};

struct OpenFailure {
    OpenProblem problem = OpenProblem::Other;
    CommandError error;
};

// Opens a regular file. Opening never waits (a FIFO would block until a writer came) and whatever is not
// a regular file fails before anything is read or written. With FollowLinks::No a symbolic link (a
// reparse point on Windows) is refused instead of followed. Reads and writes of the open file block as
// usual.
std::expected<UniqueHandle, OpenFailure> openRegularFile(const std::filesystem::path& path, FileAccess access,
                                                         FollowLinks links);

// Reads into `buffer`: the count read, 0 at the end. Interrupted reads are repeated.
std::expected<std::size_t, CommandError> readSome(const UniqueHandle& file, std::span<char> buffer);

// Reads into `buffer` from `offset`, whatever the file's position: the count read, 0 at the end.
// Interrupted reads are repeated.
std::expected<std::size_t, CommandError> readAt(const UniqueHandle& file, std::uint64_t offset,
                                                std::span<char> buffer);

// The open file's size in bytes.
std::expected<std::uint64_t, CommandError> fileSize(const UniqueHandle& file);

// Reads from the present position until the end or until `limit` bytes are read, whichever comes first.
std::expected<std::string, CommandError> readUpTo(const UniqueHandle& file, std::size_t limit);

// "file is larger than the limit of 1 MiB" for a limit of 1 MiB.
std::string fileTooLargeText(std::uint64_t limit);

// Reads an open regular file whole, refusing more than `limit` bytes (fileTooLargeText), checked both
// before and while reading, as the file may grow meanwhile. Other failures carry the system error text,
// or "out of memory".
std::expected<std::string, CommandError> readBounded(const UniqueHandle& file, std::uint64_t limit);

enum class LockMode { Shared, Exclusive };

struct LockFailure {
    CommandError error;
    bool unsupported = false; // the file system has no locks (some network shares)
};

// Takes an advisory lock on the whole open file, waiting for it; only cooperating processes heed it.
// It lasts until unlockFile or until the handle is closed.
std::expected<void, LockFailure> lockFile(const UniqueHandle& file, LockMode mode);
void unlockFile(const UniqueHandle& file);

// The file's last-modification time in whole seconds since 1970, rounded down (negative before 1970),
// following symbolic links; nullopt when its attributes cannot be read. Asked of the system directly:
// std::filesystem gives up on times after April 2262, where its nanosecond clock ends.
std::optional<std::int64_t> modificationSeconds(const std::filesystem::path& path);

// What the directory entry at a path is, the entry itself when it is a link.
struct EntryFacts {
    bool regularFile = false;
    std::int64_t modifiedSeconds = 0; // as modificationSeconds
    // Identifies the file while it exists, where the system tells it without opening the file.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> identity;
};
std::optional<EntryFacts> entryFacts(const std::filesystem::path& path);

// The identity of an open file, comparable with EntryFacts::identity.
std::optional<std::pair<std::uint64_t, std::uint64_t>> fileIdentity(const UniqueHandle& file);

// The file system (the volume) that holds what is at `path`, links followed, as a number that is the
// same for two paths on the same one; nullopt when the path's attributes cannot be read.
std::optional<std::uint64_t> fileSystemOf(const std::filesystem::path& path);

} // namespace kc::platform
