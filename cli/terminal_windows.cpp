/*
 * Measures the visible console window, not the buffer behind it; both edges are inclusive, so 0
 * and 119 give 120.
 */
#include "cli/terminal.h"

#include <io.h>
#include <stdio.h>

#include <windows.h>

namespace kc::cli {

int standardOutputColumns() {
    if (_isatty(_fileno(stdout)) == 0) {
        return 0;
    }
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) {
        return kDefaultColumns;
    }
    return info.srWindow.Right - info.srWindow.Left + 1;
}

} // namespace kc::cli
