#pragma once

#include <cstddef>
#include <expected>
#include <string>

#include "backend/command_error.h"

namespace kc::backend::posix {

// Reads from `fd` until its end or until `limit` bytes are read; retries interrupted reads.
std::expected<std::string, CommandError> readUpTo(int fd, std::size_t limit);

} // namespace kc::backend::posix
