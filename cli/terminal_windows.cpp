#include "cli/terminal.h"

#include <io.h>
#include <stdio.h>

namespace kc::cli {

bool standardOutputIsTerminal() {
    return _isatty(_fileno(stdout)) != 0;
}

} // namespace kc::cli
