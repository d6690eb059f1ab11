#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "backend/command_error.h"
#include "platform/file.h"
#include "platform/unique_handle.h"

namespace kc::backend {

// Appends one whole line (it ends with a line feed) to the file, creating it when missing. The line goes
// in with one write under an exclusive lock on the file and is flushed to disk, so that two programs
// appending at once never interleave and a reader never sees half a line. When the file does not end
// with a line feed (an append cut short by a crash), the same write puts one first, so that the torn
// line stays on its own and this one is whole. If the line cannot be written whole, the file is cut back
// to where it was. A path that is not a regular file, a symbolic link included, is refused: the file is
// never created or written through a link.
std::expected<void, CommandError> appendWholeLine(const std::filesystem::path& file, std::string_view line);

// One line of a file read by readLines: its text without the line feed, or nullopt for a line longer than
// the limit, which is skipped without being held in memory.
using LineVisitor = std::function<void(std::optional<std::string_view> line)>;

// Reads the file line by line, oldest first, in constant memory. The shared lock is held only to learn
// the size to read up to, so that appends never wait for a slow reader: what lies before that size was
// written whole. A last line without a line feed is a line too (a torn append). Answers false, without
// calling the visitor, when the file does not exist. A link is refused, as by appendWholeLine.
std::expected<bool, CommandError> readLines(const std::filesystem::path& file, std::size_t maxLineBytes,
                                            const LineVisitor& visit);

// As LineVisitor, newest line first; answers false to stop reading.
using BackwardLineVisitor = std::function<bool(std::optional<std::string_view> line)>;

// Reads the file's lines from its end, newest first, in blocks, until the visitor answers false: time
// and memory grow with the lines visited, not with the file. Locking and answers as readLines.
std::expected<bool, CommandError> readLinesBackward(const std::filesystem::path& file,
                                                    std::size_t maxLineBytes,
                                                    const BackwardLineVisitor& visit);

// Cuts a stream of bytes into lines for readLines, on every system.
class LineSplitter {
public:
    LineSplitter(std::size_t maxLineBytes, const LineVisitor& visit)
        : maxLineBytes_(maxLineBytes), visit_(visit) {}
    void feed(std::string_view chunk);
    void finish();

private:
    std::size_t maxLineBytes_;
    const LineVisitor& visit_;
    std::string line_;
    bool tooLong_ = false;
};

// Whether the open file is empty or ends with a line feed.
std::expected<bool, CommandError> endsWithLineFeed(const platform::UniqueHandle& file);

// The system's part of appendWholeLine on the open, locked file of `size` bytes: `bytes` written at its
// end and flushed to the medium, or, when they cannot all be written, the file cut back to `size`.
std::expected<void, CommandError> writeAtEnd(const platform::UniqueHandle& file, std::string_view bytes,
                                             std::uint64_t size);

// The message for a journal path that names a folder, a device or a pipe instead of a file.
std::string notRegularFileText(const std::filesystem::path& file);

// The journal file, open and locked for appendWholeLine and readLines until the object goes.
class LockedFile {
public:
    LockedFile() = default;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    ~LockedFile();

    // Opens without blocking (a pipe in the journal's place must not hang the program) and without
    // following a link, checks that it is a regular file, and takes the lock. *missing tells whether the
    // file did not exist.
    std::expected<void, CommandError> open(const std::filesystem::path& path, platform::FileAccess access,
                                           platform::LockMode mode, bool* missing = nullptr);
    const platform::UniqueHandle& handle() const { return file_; }
    // Lets others write again; the file stays open.
    void unlock();

private:
    platform::UniqueHandle file_;
    bool locked_ = false;
};

} // namespace kc::backend
