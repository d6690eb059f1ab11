#include "cli/fleet_loop.h"

#include <algorithm>
#include <chrono>

#include "cli/answers.h"

namespace kc::cli {

namespace {

using model::DriveSighting;
using model::FleetPhase;
using model::FleetRun;

constexpr std::string_view kProgramName = "kalvorne-cli";

} // namespace

FleetLoop::FleetLoop(const CommandContext& context, FleetJob job)
    : context_(context), job_(std::move(job)), run_(job_.count) {}

// Hands the text to the one drive: written, read back, ejected when asked, and journalled; runs to its end
// whatever the user presses meanwhile. The loggers that the run wrote already are named to the hand-off,
// which leaves them alone.
backend::CommandResult FleetLoop::handOff() const {
    const auto optional = [](const std::optional<std::string>& value) {
        return value ? Json(*value) : Json(nullptr);
    };
    Json written = Json::array();
    for (const model::DriveIdentity& drive : run_.written()) {
        if (drive.volumeId) {
            written.push_back(*drive.volumeId);
        }
    }
    return context_.call("hand_off_to_device",
                         {{"deviceId", context_.deviceId},
                          {"program", kProgramName},
                          {"path", run_.drivePath()},
                          {"profileId", optional(job_.source.profileId)},
                          {"profileName", optional(job_.source.profileName)},
                          {"text", job_.text},
                          {"eject", job_.eject},
                          {"alreadyWritten", std::move(written)},
                          {"roster", job_.rosterJson ? Json(*job_.rosterJson) : Json(nullptr)}});
}

// Until the mounted drives change, or the poll interval is over; in short steps so that a stop request is
// seen at once.
void FleetLoop::pause() const {
    constexpr std::chrono::milliseconds kStep{100};
    for (auto left = kPollInterval; left.count() > 0 && stopRequested() == StopSignal::None; left -= kStep) {
        if (context_.services.waitForMountChange(std::min(left, kStep))) {
            return;
        }
    }
}

Json FleetLoop::progress() const {
    Json record = Json::object();
    record["done"] = run_.done();
    record["count"] = run_.count();
    return record;
}

int FleetLoop::run() {
    Output& out = context_.out;
    FleetRun& run = run_;
    const bool waiting = job_.waiting;
    bool shownWaiting = false;
    bool shownAmbiguous = false;
    bool shownRemoval = false;
    while (run.active()) {
        if (stopRequested() != StopSignal::None) {
            run.stop();
            break;
        }
        const auto found = context_.call("find_device_volume", {{"deviceId", context_.deviceId}});
        if (!found) {
            return context_.failed(found.error());
        }
        const DriveSighting sighting = sightingOf(*found);
        if (!waiting && sighting.matchCount != 1) {
            out.error(sighting.matchCount == 0 ? text::kNotFound : text::kMultipleDrives);
            return kExitNoDevice;
        }
        if (run.onSighting(sighting)) {
            const int number = run.done() + 1;
            const auto answer = handOff();
            if (!answer) {
                return context_.failed(answer.error());
            }
            const HandOffAnswer outcome = handOffOf(*answer);
            const std::string& write = outcome.write;
            const std::string& verification = outcome.verification;
            const std::string& eject = outcome.eject;
            // The drive the hand-off found and wrote, which may not be the one the poll saw a moment
            // before.
            const auto& drive = outcome.drive;
            const std::string path = drive ? drive->path : run.drivePath();
            const model::DriveEnd end = model::driveEnd(write, verification, eject);
            if (end == model::DriveEnd::NotListed) {
                // Not in the roster: nothing written, and the run waits for the next logger.
                run.onDriveEnd(end, drive);
                Json record = progress();
                record["path"] = path;
                record["volumeId"] = drive && drive->volumeId ? Json(*drive->volumeId) : Json(nullptr);
                record["message"] = std::string(text::kNotInRoster);
                out.emit("unlisted", std::move(record),
                         text::shown(std::string(text::kNotInRoster)) +
                             (drive && drive->volumeId ? " (" + escaped(*drive->volumeId) + ")" : ""));
                shownWaiting = shownAmbiguous = shownRemoval = false;
                continue;
            }
            if (end == model::DriveEnd::Busy || end == model::DriveEnd::AlreadyWritten) {
                const std::string message = outcome.message.value_or(std::string());
                if (!waiting) {
                    out.error(message);
                    return kExitFailed;
                }
                // Another program's drive, or a logger written before: this run waits for the next one.
                run.onDriveEnd(end, drive);
                Json record = progress();
                record["path"] = path;
                record["message"] = message;
                out.emit(end == model::DriveEnd::Busy ? "busy" : "repeated", std::move(record), message);
                shownWaiting = shownAmbiguous = shownRemoval = false;
                continue;
            }
            run.onDriveEnd(end, drive);
            const Json& entry = outcome.entry;
            Json record = entry.is_object() ? entry : Json::object();
            record["number"] = number;
            record["count"] = run.count();
            // A named logger is told by its name before its path.
            if (drive) {
                record["path"] = drive->path;
                record["volumeId"] = drive->volumeId ? Json(*drive->volumeId) : Json(nullptr);
            }
            const auto loggerName = optionalTextOf(record, "loggerName");
            const std::string where =
                (loggerName ? escaped(*loggerName) + ", " : std::string()) + escaped(path);
            // The results stay the journal's words, as in the journal's own lines.
            const std::string line =
                text::message(
                    KC_TRANSLATABLE("Cli", "Drive %1 of %2 (%3): write %4, verification %5, eject %6."),
                    {std::to_string(number), std::to_string(run.count()), where, write, verification, eject})
                    .shown;
            out.emit("drive", std::move(record), line);
            if (outcome.message) {
                out.error(*outcome.message);
            }
            if (end == model::DriveEnd::WrittenNotEjected && run.active()) {
                out.warning(text::message(KC_TRANSLATABLE("Cli", "Drive %1 is written and read back but "
                                                                 "still mounted: remove it safely by hand "
                                                                 "to go on with the next one."),
                                          {std::to_string(number)}));
            }
            if (outcome.journalError) {
                out.error(text::withValues(text::kJournalFailed, {*outcome.journalError}));
                return kExitFailed;
            }
            shownWaiting = shownAmbiguous = shownRemoval = false;
            continue;
        }
        if (sighting.matchCount >= 2) {
            if (!shownAmbiguous) {
                Json record = progress();
                record["message"] = text::kMultipleDrives;
                out.passing("ambiguous", std::move(record), text::kMultipleDrives);
            }
            shownAmbiguous = true;
        } else {
            shownAmbiguous = false;
        }
        if (run.phase() == FleetPhase::WaitingForDrive && sighting.matchCount == 0 && !shownWaiting) {
            Json record = progress();
            record["message"] = text::kWaitingDevice;
            const std::string waitingText = text::shown(text::kWaitingDevice);
            const std::string line =
                text::message(KC_TRANSLATABLE("Cli", "%1 (drive %2 of %3)"),
                              {waitingText, std::to_string(run.done() + 1), std::to_string(run.count())})
                    .shown;
            // On a narrow terminal the wait's text gives way, and the counter stays.
            const bool waitFirst = line.starts_with(waitingText);
            out.passing("waiting", std::move(record), waitFirst ? waitingText : line,
                        waitFirst ? std::string_view(line).substr(waitingText.size()) : std::string_view());
            shownWaiting = true;
        }
        if (run.phase() == FleetPhase::WaitingForRemoval && !shownRemoval) {
            const auto unplugText = [&](std::string_view path) {
                return text::message(
                    KC_TRANSLATABLE("Cli", "Unplug the drive at %1 to go on with drive %2 of %3."),
                    {path, std::to_string(run.done() + 1), std::to_string(run.count())});
            };
            Json record = progress();
            record["message"] = unplugText(run.drivePath()).english;
            record["path"] = run.drivePath();
            out.passing("unplug", std::move(record), unplugText(escaped(run.drivePath())).shown);
            shownRemoval = true;
        }
        pause();
    }
    return finish();
}

// The run's summary, and its exit status.
int FleetLoop::finish() {
    const auto summary = [this](std::string_view pattern) {
        return text::message(pattern, {std::to_string(run_.done()), std::to_string(run_.count())}).shown;
    };
    Output& out = context_.out;
    switch (run_.phase()) {
    case FleetPhase::Finished:
        if (run_.ejectFailures() > 0) {
            out.warning(text::message(
                KC_TRANSLATABLE("Cli", "%1 drive(s) could not be ejected: remove them safely by hand."),
                {std::to_string(run_.ejectFailures())}));
        }
        out.emit("done", progress(), summary(KC_TRANSLATABLE("Cli", "Done: %1 of %2 drive(s) written.")));
        return run_.ejectFailures() > 0 ? kExitNotEjected : kExitOk;
    case FleetPhase::Stopped:
        out.emit("stopped", progress(),
                 summary(KC_TRANSLATABLE("Cli", "Stopped: %1 of %2 drive(s) written.")));
        return stoppedStatus(stopRequested());
    default:
        out.emit("failed", progress(),
                 summary(KC_TRANSLATABLE("Cli", "Stopped after a failure: %1 of %2 drive(s) written.")));
        return kExitFailed;
    }
}

} // namespace kc::cli
