/*
 * Decides the course of a batch run as a small state machine, and reduces a hand-off's three
 * results to the one ending it works with. onSighting moves the run to Writing, and the caller
 * must then report through onDriveEnd before another drive can be taken. Calls that do not fit the
 * current phase change nothing.
 */
#include "model/fleet_run.h"

#include <algorithm>

namespace kc::model {

Verification verificationResult(std::string_view sent, const std::optional<std::string>& readBack) {
    return readBack && *readBack == sent ? Verification::Passed : Verification::Failed;
}

DriveEnd driveEnd(WriteResult write, Verification verification, EjectResult eject) {
    switch (write) {
    case WriteResult::Busy:
        return DriveEnd::Busy;
    case WriteResult::AlreadyWritten:
        return DriveEnd::AlreadyWritten;
    case WriteResult::NotListed:
        return DriveEnd::NotListed;
    case WriteResult::Failed:
        return DriveEnd::Failed;
    case WriteResult::Ok:
        break;
    }
    // NotChecked passes here, so a write without a read-back still counts as written.
    if (verification == Verification::Failed) {
        return DriveEnd::Failed;
    }
    // Refused and NotRequested both end as Written; only a failed eject is told apart.
    return eject == EjectResult::Failed ? DriveEnd::WrittenNotEjected : DriveEnd::Written;
}

FleetRun::FleetRun(int count) : count_(std::max(count, 1)) {}

bool FleetRun::active() const {
    return phase_ == FleetPhase::WaitingForDrive || phase_ == FleetPhase::Writing ||
           phase_ == FleetPhase::WaitingForRemoval;
}

bool FleetRun::onSighting(const DriveSighting& sighting) {
    if (phase_ == FleetPhase::WaitingForRemoval) {
        if (sighting.matchCount == 0) {
            phase_ = FleetPhase::WaitingForDrive;
            return false;
        }
        // The next device may come back at the same root (the same mount point, the same letter), so a
        // drive there only counts as new after a poll has seen none; one at another root is the next.
        if (sighting.matchCount == 1 && sighting.path != path_) {
            // No return here: the same poll goes on to take the drive below. After a write at /a,
            // one match at /b starts the next write at once, while one match at /a waits.
            phase_ = FleetPhase::WaitingForDrive;
        } else {
            return false;
        }
    }
    if (phase_ != FleetPhase::WaitingForDrive || sighting.matchCount != 1) {
        return false;
    }
    phase_ = FleetPhase::Writing;
    path_ = sighting.path;
    return true;
}

void FleetRun::onDriveEnd(DriveEnd end, const std::optional<DriveIdentity>& drive) {
    if (phase_ != FleetPhase::Writing) {
        return;
    }
    if (end == DriveEnd::Busy || end == DriveEnd::AlreadyWritten || end == DriveEnd::NotListed) {
        phase_ = stopRequested_ ? FleetPhase::Stopped : FleetPhase::WaitingForRemoval;
        return;
    }
    if (end == DriveEnd::Failed) {
        // The drive is not added to done_ or written_, and a pending stop no longer matters.
        phase_ = FleetPhase::Failed;
        return;
    }
    ++done_;
    if (drive) {
        written_.push_back(*drive);
    }
    if (end == DriveEnd::WrittenNotEjected) {
        ++ejectFailures_;
    }
    // The count is tested before the stop, so a stop requested during the last drive still ends as
    // Finished.
    if (done_ >= count_) {
        phase_ = FleetPhase::Finished;
    } else if (stopRequested_) {
        phase_ = FleetPhase::Stopped;
    } else {
        phase_ = FleetPhase::WaitingForRemoval;
    }
}

void FleetRun::stop() {
    // The phase stays Writing so that onDriveEnd still accepts the drive's result; it acts on the
    // flag afterwards.
    if (phase_ == FleetPhase::Writing) {
        stopRequested_ = true;
    } else if (active()) {
        phase_ = FleetPhase::Stopped;
    }
}

void FleetRun::fail() {
    if (active()) {
        phase_ = FleetPhase::Failed;
    }
}

} // namespace kc::model
