#pragma once

#include <string>

namespace kc::platform {

// The text with which an operation fails; the interface shows it to the user unchanged.
struct CommandError {
    std::string message;
};

// The calling thread's last system error as a CommandError ("<description> (os error <code>)"), read
// before anything else can change it.
CommandError lastSystemError();

} // namespace kc::platform
