#pragma once

#include <optional>
#include <string>

#include "backend/hand_off.h"
#include "cli/answers.h"
#include "cli/command_context.h"
#include "cli/config_source.h"
#include "model/fleet_run.h"

namespace kc::cli {

// What a write puts on its drives.
struct FleetJob {
    Source source;    // where the text came from, for the journal
    std::string text; // the configuration each drive gets, unless a roster gives each its own
    std::optional<std::string> rosterJson; // the loggers of a roster run, as check_roster answered them
    bool eject = false;
    // Waits for the drives to come, rather than taking the one plugged in now.
    bool waiting = false;
    int count = 1;
};

// The drives of a write, one after another, as model::FleetRun decides: polls, hands each drive off, and
// tells its progress; answers the exit status.
class FleetLoop {
public:
    FleetLoop(const CommandContext& context, FleetJob job);

    int run();

private:
    // The waits told since the last drive's end, so that each is told once: the wait for a drive and the
    // request to unplug once per drive, several drives once for as long as they stay plugged in together.
    struct ToldWaits {
        bool waiting = false;
        bool removal = false;
        bool several = false;
    };

    // The drive that the run takes now, handed off and told; the exit status when the run ends with it.
    std::optional<int> takeDrive();
    void tellNotListed(const backend::HandOffOutcome& outcome, const std::string& path);
    std::optional<int> tellRefused(model::DriveEnd end, const backend::HandOffOutcome& outcome,
                                   const std::string& path);
    std::optional<int> tellWritten(int number, model::DriveEnd end, const backend::HandOffOutcome& outcome,
                                   const std::string& path);
    // What a poll that takes no drive shows: several drives, the wait for one, or the one to unplug.
    void tellWaits(const model::DriveSighting& sighting);
    void tellWaitingForDrive();
    void tellUnplug();
    backend::CommandResult handOff() const;
    StopSignal stopRequested() const { return stopRequestOf(context_.services); }
    void pause() const;
    Json progress() const;
    int finish();

    const CommandContext& context_;
    FleetJob job_;
    model::FleetRun run_;
    ToldWaits told_;
};

} // namespace kc::cli
