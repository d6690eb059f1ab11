#pragma once

#include "cli/cli_app.h"

namespace kc::cli {

// From now on Ctrl+C and the system's requests to stop (SIGTERM, SIGHUP; on Windows the console's
// control events) only take note, so that the program can finish the drive under way before it stops.
void catchStopRequests();

// The first request caught since, or None.
StopSignal caughtStopRequest();

} // namespace kc::cli
