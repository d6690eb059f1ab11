#include "cli/terminal.h"

#include <windows.h>

namespace kc::cli {

int standardOutputColumns() {
    // A console only: NUL and other character devices are no terminal, though _isatty says they are.
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (out == nullptr || out == INVALID_HANDLE_VALUE || !GetConsoleMode(out, &mode)) {
        return 0;
    }
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(out, &info)) {
        return kDefaultColumns;
    }
    return info.srWindow.Right - info.srWindow.Left + 1;
}

} // namespace kc::cli
