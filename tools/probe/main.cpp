// Reads one JSON request per line and writes one JSON answer per line, flushed, until end of input.
#include "tools/probe/probe.h"

#include <iostream>
#include <string>

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::cout << kc::probe::handleLine(line) << '\n' << std::flush;
    }
    return 0;
}
