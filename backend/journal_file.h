#pragma once

#include <cstddef>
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
// appending at once never interleave and a reader never sees half a line. If the line cannot be written
// whole, the file is cut back to where it was. A path that is not a regular file is refused.
std::expected<void, CommandError> appendWholeLine(const std::filesystem::path& file, std::string_view line);

// One line of a file read by readLines: its text without the line feed, or nullopt for a line longer than
// the limit, which is skipped without being held in memory.
using LineVisitor = std::function<void(std::optional<std::string_view> line)>;

// Reads the file line by line under a shared lock. A last line without a line feed is a line too (a torn
// append). Answers false, without calling the visitor, when the file does not exist.
std::expected<bool, CommandError> readLines(const std::filesystem::path& file, std::size_t maxLineBytes,
                                            const LineVisitor& visit);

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

// The message for a journal path that names a folder, a device or a pipe instead of a file.
std::string notRegularFileText(const std::filesystem::path& file);

// The journal file, open and locked for appendWholeLine and readLines until the object goes.
class LockedFile {
public:
    LockedFile() = default;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    ~LockedFile();

    // Opens without blocking (a pipe in the journal's place must not hang the program), checks that it
    // is a regular file, and takes the lock. *missing tells whether the file did not exist.
    std::expected<void, CommandError> open(const std::filesystem::path& path, platform::FileAccess access,
                                           platform::LockMode mode, bool* missing = nullptr);
    const platform::UniqueHandle& handle() const { return file_; }

private:
    platform::UniqueHandle file_;
    bool locked_ = false;
};

} // namespace kc::backend
