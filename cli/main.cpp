// kalvorne-cli: the toolkit's configuration, profiles and journal from the command line.
#include <atomic>
#include <csignal>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "backend/bridge.h"
#include "cli/cli_app.h"

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

// Only marks the request: the program stops between two drives, never in the middle of one.
extern "C" void onInterrupt(int) {
    gInterrupted = 1;
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGINT, onInterrupt);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const kc::cli::CliServices services{
        .dispatch = kc::backend::dispatch,
        .out = &std::cout,
        .err = &std::cerr,
        .sleep = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); },
        .interrupted = [] { return gInterrupted != 0; },
    };
    return kc::cli::runCli(args, services);
}
