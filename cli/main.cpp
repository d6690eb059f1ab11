// kalvorne-cli: the toolkit's configuration, profiles and journal from the command line.
#include <atomic>
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "backend/bridge.h"
#include "backend/write_journal.h"
#include "cli/cli_app.h"
#include "device/mount_change_wait.h"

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
    // Made before the first look at the drives, so that no change after that look goes unnoticed.
    const std::unique_ptr<kc::device::MountChangeWait> mountChange = kc::device::makeMountChangeWait();
    const kc::cli::CliServices services{
        .dispatch = kc::backend::dispatch,
        .out = &std::cout,
        .err = &std::cerr,
        .waitForMountChange =
            [&mountChange](std::chrono::milliseconds timeout) { return mountChange->waitForChange(timeout); },
        .interrupted = [] { return gInterrupted != 0; },
        .readJournal =
            [](std::optional<std::size_t> limit,
               const std::function<void(const kc::backend::JournalEntry&)>& visit) {
                return kc::backend::visitJournal(limit, visit, kc::backend::systemServices());
            },
    };
    return kc::cli::runCli(args, services);
}
