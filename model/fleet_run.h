#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/drive_identity.h"
#include "model/drive_results.h"

namespace kc::model {

// A drive's CONFIG.TXT read back after the write: it must hold exactly the text that was sent. Nothing
// read back (the file is gone or unreadable) fails too.
Verification verificationResult(std::string_view sent, const std::optional<std::string>& readBack);

// One answer of the device poll, reduced to what a fleet run decides on.
struct DriveSighting {
    std::uint32_t matchCount = 0; // drives labelled for the device; two or more are never written
    std::string path;             // the drive's root when exactly one matched
};

enum class FleetPhase {
    WaitingForDrive,   // armed: the next single drive that appears is written
    Writing,           // a drive is being written, verified and ejected
    WaitingForRemoval, // the last drive must be gone before the next one is taken
    Finished,          // the count is reached
    Stopped,           // stopped by the user
    Failed,            // a drive's write, verification or eject failed
};

// How the current drive of a run ended.
enum class DriveEnd {
    Written,           // written, read back, and ejected if that was asked
    WrittenNotEjected, // written and read back, but the eject failed: it counts, and is removed by hand
    Failed,            // the write or the read-back failed: the run is over
    Busy,              // another program was writing it: not counted, and not taken again
    AlreadyWritten,    // a logger this run wrote before, plugged in again: not counted, not taken again
    NotListed,         // a logger the run's roster does not list: not counted, not taken again
};

// How a hand-off's outcome ends a drive of a run.
DriveEnd driveEnd(WriteResult write, Verification verification, EjectResult eject);

// The rules of writing a batch of drives one after another, shared by the window and the command line:
// only a single drive is ever written (two at once are ambiguous and wait), each logger once (the one just
// written must be gone: a poll sees no drive, or a single drive at another root; one written earlier in
// the run and plugged in again is left alone), and a stop takes effect between drives, never during one.
// The caller polls, writes and reports; this decides.
class FleetRun {
public:
    explicit FleetRun(int count);

    int count() const { return count_; }
    int done() const { return done_; }
    FleetPhase phase() const { return phase_; }
    bool active() const;
    // The root of the drive being written, or last written.
    const std::string& drivePath() const { return path_; }
    bool stopRequested() const { return stopRequested_; }

    // A poll answer. True when a drive is to be written now: the phase is then Writing, at drivePath().
    bool onSighting(const DriveSighting& sighting);
    // The end of the current drive; `drive` is the drive the hand-off found, which a written one joins
    // written(). A drive not counted is not taken again either: the run waits for it to go like for one
    // it wrote.
    void onDriveEnd(DriveEnd end, const std::optional<DriveIdentity>& drive = std::nullopt);
    // Shorthands: Written when `success`, else Failed; and Busy.
    void onDriveDone(bool success) { onDriveEnd(success ? DriveEnd::Written : DriveEnd::Failed); }
    void onDriveBusy() { onDriveEnd(DriveEnd::Busy); }
    // The loggers written in this run, in order, as the hand-off found them: the next hand-off leaves
    // these alone.
    const std::vector<DriveIdentity>& written() const { return written_; }
    // How many of the drives written could not be ejected.
    int ejectFailures() const { return ejectFailures_; }
    // Stops at once while waiting; during a write, after that drive.
    void stop();
    // Ends the run as failed, for a failure outside a drive's own steps (the journal could not record it).
    void fail();

private:
    int count_;
    int done_ = 0;
    FleetPhase phase_ = FleetPhase::WaitingForDrive;
    std::string path_;
    bool stopRequested_ = false;
    std::vector<DriveIdentity> written_;
    int ejectFailures_ = 0;
};

} // namespace kc::model
