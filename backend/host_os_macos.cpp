/*
 * Gives the macOS answer of get_host_os, a constant without lookup.
 */
#include "backend/host_commands.h"

namespace kc::backend {

std::string get_host_os() {
    return "macos";
}

} // namespace kc::backend
