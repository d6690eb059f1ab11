/*
 * Measures standard output through an ioctl; a terminal reporting zero columns gets the default,
 * keeping 0 for non-terminals.
 */
#include "cli/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace kc::cli {

int standardOutputColumns() {
    if (::isatty(STDOUT_FILENO) != 1) {
        return 0;
    }
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
        return kDefaultColumns;
    }
    return size.ws_col;
}

} // namespace kc::cli
