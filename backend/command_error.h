#pragma once

#include <string>

namespace kc::backend {

// The text with which a command fails; the interface shows it to the user unchanged.
struct CommandError {
    std::string message;
};

} // namespace kc::backend
