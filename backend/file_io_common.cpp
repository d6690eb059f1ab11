/*
 * Holds the file steps that need no system call of their own: naming temporary files, reading with
 * a size limit, and replacing a file. A replacement first writes the bytes to a new file in the
 * target's folder and then renames it over the target, so a failed write leaves the old content in
 * place.
 */
#include "backend/file_io.h"

#include <random>

#include "platform/system_error_text.h"
#include "platform/utf8.h"

namespace kc::backend {

std::string temporaryFileName() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::string name = ".kc-";
    for (int part = 0; part < 2; ++part) {
        // One draw gives eight digits, lowest four bits first: 0x12 in the low byte becomes "21".
        // Two draws make sixteen.
        std::uint32_t bits = random();
        for (int digit = 0; digit < 8; ++digit) {
            name += kHex[bits & 0xF];
            bits >>= 4;
        }
    }
    return name + ".tmp";
}

std::expected<std::string, CommandError> readRegularFile(const std::filesystem::path& path,
                                                         std::uint64_t limit) {
    auto file = platform::openRegularFile(path, platform::FileAccess::Read, platform::FollowLinks::Yes);
    if (!file) {
        return std::unexpected(file.error().error);
    }
    return platform::readBounded(*file, limit);
}

std::expected<std::string, CommandError> readUtf8File(const std::filesystem::path& path,
                                                      std::uint64_t limit) {
    auto content = readRegularFile(path, limit);
    if (content && !platform::isValidUtf8(*content)) {
        return std::unexpected(errorOf(platform::kInvalidUtf8Text));
    }
    return content;
}

std::expected<void, CommandError> replaceFile(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path folder = target.parent_path();
    // A bare file name has an empty parent path, so "." stands in for it.
    auto temporary = writeTemporaryFile(folder.empty() ? std::filesystem::path(".") : folder, bytes);
    if (!temporary) {
        return std::unexpected(temporary.error());
    }
    if (auto renamed = renameOver(*temporary, target); !renamed) {
        removeQuietly(*temporary);
        return renamed;
    }
    return {};
}

} // namespace kc::backend
