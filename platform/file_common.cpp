#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>

#include "platform/file.h"
#include "platform/system_error_text.h"

namespace kc::platform {

std::expected<std::string, CommandError> readUpTo(const UniqueHandle& file, std::size_t limit) {
    std::string content;
    std::array<char, 16 * 1024> buffer;
    while (content.size() < limit) {
        // Never asks for more than is still allowed: a limit of 20 KiB takes at most 16 KiB first,
        // then 4 KiB.
        auto count =
            readSome(file, std::span(buffer.data(), std::min(buffer.size(), limit - content.size())));
        if (!count) {
            return std::unexpected(count.error());
        }
        if (*count == 0) {
            break;
        }
        content.append(buffer.data(), *count);
    }
    return content;
}

std::string fileTooLargeText(std::uint64_t limit) {
    std::string amount;
    // Only exact multiples get the larger unit: 2097152 becomes "2 MiB", 1572864 becomes "1536
    // KiB" and 1500 stays "1500 bytes".
    if (limit >= 1024 * 1024 && limit % (1024 * 1024) == 0) {
        amount = std::to_string(limit / (1024 * 1024)) + " MiB";
    } else if (limit >= 1024 && limit % 1024 == 0) {
        amount = std::to_string(limit / 1024) + " KiB";
    } else {
        amount = std::to_string(limit) + " bytes";
    }
    return "file is larger than the limit of " + amount;
}

std::expected<std::string, CommandError> readBounded(const UniqueHandle& file, std::uint64_t limit) {
    auto size = fileSize(file);
    if (!size) {
        return std::unexpected(size.error());
    }
    if (*size > limit) {
        return std::unexpected(CommandError{fileTooLargeText(limit)});
    }
    std::string content;
    try {
        content.reserve(static_cast<std::size_t>(*size));
    } catch (const std::bad_alloc&) {
        return std::unexpected(errorOf(kOutOfMemoryText));
    } catch (const std::length_error&) {
        return std::unexpected(errorOf(kOutOfMemoryText));
    }
    // The file may grow while it is read; the bound holds all the same.
    std::array<char, 64 * 1024> buffer;
    for (;;) {
        auto count = readSome(file, buffer);
        if (!count) {
            return std::unexpected(count.error());
        }
        if (*count == 0) {
            break;
        }
        if (content.size() + *count > limit) {
            return std::unexpected(CommandError{fileTooLargeText(limit)});
        }
        content.append(buffer.data(), *count);
    }
    return content;
}

} // namespace kc::platform
