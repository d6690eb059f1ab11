#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kc::cli {

// The program's arguments after its name, as UTF-8 text whatever the system's code page: on Windows
// taken from the wide command line, elsewhere as given.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Standard output and standard error for UTF-8 text. On Windows a console gets the text as UTF-16
// (WriteConsoleW), so that no code page mangles it, and erases a line as its own erase sequence says
// where the console cannot read virtual-terminal sequences; a file or a pipe gets the UTF-8 bytes.
std::ostream& standardOutput();
std::ostream& standardError();

} // namespace kc::cli
