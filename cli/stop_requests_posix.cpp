#include "cli/stop_requests.h"

#include <csignal>

namespace kc::cli {

namespace {

volatile std::sig_atomic_t gCaught = 0;

// The first signal is the reason the program stops; the handler's mask keeps a second one out
// meanwhile.
extern "C" void onStopSignal(int signal) {
    if (gCaught == 0) {
        gCaught = signal;
    }
}

} // namespace

void catchStopRequests() {
    constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCaught) {
        sigaddset(&action.sa_mask, signal);
    }
    for (const int signal : kCaught) {
        struct sigaction previous {};
        // Started with nohup: the hang-up is meant to pass this program by.
        if (signal == SIGHUP && ::sigaction(signal, nullptr, &previous) == 0 &&
            previous.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(signal, &action, nullptr);
    }
}

StopSignal caughtStopRequest() {
    switch (gCaught) {
    case SIGHUP:
        return StopSignal::HangUp;
    case SIGINT:
        return StopSignal::Interrupt;
    case SIGTERM:
        return StopSignal::Terminate;
    default:
        return StopSignal::None;
    }
}

} // namespace kc::cli
