/*
 * Passes the process arguments after the program's name and the two standard streams through with
 * no conversion.
 */
#include "cli/console.h"

#include <iostream>

namespace kc::cli {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::ostream& standardOutput() {
    return std::cout;
}

std::ostream& standardError() {
    return std::cerr;
}

} // namespace kc::cli
