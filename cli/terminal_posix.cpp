#include "cli/terminal.h"

#include <unistd.h>

namespace kc::cli {

bool standardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

} // namespace kc::cli
