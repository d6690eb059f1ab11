#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "backend/command_error.h"

namespace kc::backend {

// Paths cross the bridge as UTF-8 text; this keeps them intact on every system.
inline std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

// Reads the whole file and checks that it is valid UTF-8. Failures carry the system error text, or
// "out of memory" / "stream did not contain valid UTF-8".
std::expected<std::string, CommandError> readUtf8File(const std::filesystem::path& path);

// Why one folder could not be made: the system's own error code (errno, or GetLastError() on Windows,
// which std::filesystem does not keep on every system), and whether a parent folder is missing.
struct FolderFailure {
    int code = 0;
    bool parentMissing = false;
};

// Makes one folder, its parent being expected to exist. A folder that exists already fails too.
std::optional<FolderFailure> makeFolder(const std::filesystem::path& path);

// The file's last-modification time in whole seconds since 1970, rounded down (negative before 1970),
// following symbolic links; nullopt when its attributes cannot be read. Asked of the system directly:
// std::filesystem gives up on times after April 2262, where its nanosecond clock ends.
std::optional<std::int64_t> modificationSeconds(const std::filesystem::path& path);

// Replaces the file's content as a whole: the bytes go to a temporary file beside it, which is flushed
// to disk and then renamed over the target, so a crash or a full disk never leaves a torn file.
std::expected<void, CommandError> replaceFile(const std::filesystem::path& target, std::string_view bytes);

} // namespace kc::backend
