#include "cli/stop_requests.h"

#include <atomic>

#include <windows.h>

namespace kc::cli {

namespace {

// Set from the thread the system starts for each console event.
std::atomic<int> gCaught{0};

// The console's events read as the signals they stand for: Ctrl+C and Ctrl+Break are the user's
// keys, a closed console is a hang-up, a log-off or shutdown a request to terminate.
BOOL WINAPI onConsoleEvent(DWORD event) {
    StopSignal signal = StopSignal::None;
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        signal = StopSignal::Interrupt;
        break;
    case CTRL_CLOSE_EVENT:
        signal = StopSignal::HangUp;
        break;
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        signal = StopSignal::Terminate;
        break;
    default:
        return FALSE;
    }
    int none = 0;
    gCaught.compare_exchange_strong(none, static_cast<int>(signal));
    if (signal == StopSignal::Interrupt) {
        return TRUE;
    }
    // After the other events the process ends as soon as this handler returns; holding it lets the
    // main thread finish the drive and exit with its own status, within the seconds the system grants.
    for (;;) {
        Sleep(INFINITE);
    }
}

} // namespace

void catchStopRequests() {
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

StopSignal caughtStopRequest() {
    return static_cast<StopSignal>(gCaught.load());
}

} // namespace kc::cli
