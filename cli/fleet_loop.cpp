/*
 * Carries a write over one or more drives: each turn polls for the device's volume, gives the
 * sighting to run_, and then either hands the drive off or tells the wait and pauses. run_ holds
 * the phase and the counters. The outcome of a hand-off has to reach it through onDriveEnd before
 * progress() is read, since the records print those counters. An exit status coming back from
 * takeDrive ends the run, and an empty one means poll again. told_ keeps repeated polls from
 * repeating the same wait.
 */
#include "cli/fleet_loop.h"

#include <algorithm>
#include <chrono>

#include "cli/answers.h"

namespace kc::cli {

namespace {

using model::DriveSighting;
using model::FleetPhase;

// Sent with each hand-off as its "program" field.
constexpr std::string_view kProgramName = "kalvorne-cli";

} // namespace

// run_ takes its count from job_, as job is already moved from by then. This relies on job_ being
// declared before run_, because members are initialised in the order of their declaration. The
// context is kept by reference and must outlive the loop.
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
    // A drive without a volume id cannot be named in this list and is left out of it.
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
    // The last step is cut to what is left: 250 ms would be waited as 100, 100 and 50. Without the
    // steps, a stop request would be noticed only after the whole interval.
    for (auto left = kPollInterval; left.count() > 0 && stopRequested() == StopSignal::None; left -= kStep) {
        if (context_.services.waitForMountChange(std::min(left, kStep))) {
            return;
        }
    }
}

// The counters as they stand at the call, to which the callers add their own fields. Call it after
// onDriveEnd where the record has to include the drive just ended.
Json FleetLoop::progress() const {
    Json record = Json::object();
    record["done"] = run_.done();
    record["count"] = run_.count();
    return record;
}

// The normal end and a stop request go through finish(), which prints the summary. A failed poll,
// a missing drive and a status from takeDrive return directly, without it.
int FleetLoop::run() {
    while (run_.active()) {
        // Looked at before each poll, so that a request made during a hand-off or a pause takes no
        // further drive. run_ is stopped first because finish() chooses its summary by the phase.
        if (stopRequested() != StopSignal::None) {
            run_.stop();
            break;
        }
        const auto found = context_.call("find_device_volume", {{"deviceId", context_.deviceId}});
        if (!found) {
            return context_.failed(found.error());
        }
        const DriveSighting sighting = sightingOf(*found);
        // A run that does not wait needs exactly one drive: 0 and 2 or more have their own
        // messages but the same exit status.
        if (!job_.waiting && sighting.matchCount != 1) {
            context_.out.error(sighting.matchCount == 0 ? text::kNotFound : text::kMultipleDrives);
            return kExitNoDevice;
        }
        if (run_.onSighting(sighting)) {
            if (const auto status = takeDrive()) {
                return *status;
            }
            // The end of a drive opens a new round of waits, so each may be told again. The next
            // poll follows at once, without a pause.
            told_ = {};
            continue;
        }
        tellWaits(sighting);
        pause();
    }
    return finish();
}

std::optional<int> FleetLoop::takeDrive() {
    // Taken before the hand-off, while run_ does not yet count this drive: after 2 drives done it
    // is 3, and the printed line keeps that number.
    const int number = run_.done() + 1;
    const auto answer = handOff();
    if (!answer) {
        return context_.failed(answer.error());
    }
    // Without a decoded outcome nothing is known of what reached the drive, so the run ends here
    // and run_ is told of no drive end.
    const auto decoded = backend::handOffOutcomeFromAnswer(*answer);
    if (!decoded) {
        return context_.failed(backend::CommandError{"unexpected answer: hand-off outcome expected"});
    }
    const backend::HandOffOutcome& outcome = *decoded;
    // The drive the hand-off found and wrote, which may not be the one the poll saw a moment before.
    const std::string path = outcome.drive ? outcome.drive->path : run_.drivePath();
    // The three results are folded into one case. The ends that do not have a case of their own go
    // to tellWritten, which prints the results whatever they are.
    const model::DriveEnd end = model::driveEnd(outcome.write, outcome.verification, outcome.eject);
    switch (end) {
    case model::DriveEnd::NotListed:
        tellNotListed(outcome, path);
        return std::nullopt;
    case model::DriveEnd::Busy:
    case model::DriveEnd::AlreadyWritten:
        return tellRefused(end, outcome, path);
    default:
        return tellWritten(number, end, outcome, path);
    }
}

void FleetLoop::tellNotListed(const backend::HandOffOutcome& outcome, const std::string& path) {
    // Not in the roster: nothing written, and the run waits for the next logger.
    run_.onDriveEnd(model::DriveEnd::NotListed, outcome.drive);
    // The conditional makes a temporary copy, which the const reference keeps alive until the
    // function returns.
    const std::optional<std::string>& volumeId = outcome.drive ? outcome.drive->volumeId : std::nullopt;
    Json record = progress();
    record["path"] = path;
    record["volumeId"] = volumeId ? Json(*volumeId) : Json(nullptr);
    record["message"] = std::string(text::kNotInRoster);
    context_.out.emit("unlisted", std::move(record),
                      text::shown(std::string(text::kNotInRoster)) +
                          (volumeId ? " (" + escaped(*volumeId) + ")" : ""));
}

std::optional<int> FleetLoop::tellRefused(model::DriveEnd end, const backend::HandOffOutcome& outcome,
                                          const std::string& path) {
    const std::string message = outcome.message.value_or(std::string());
    // When the run does not wait there is no next drive to hope for, so the refusal is an error
    // and ends it.
    if (!job_.waiting) {
        context_.out.error(message);
        return kExitFailed;
    }
    // Another program's drive, or a logger written before: this run waits for the next one.
    run_.onDriveEnd(end, outcome.drive);
    Json record = progress();
    record["path"] = path;
    record["message"] = message;
    // Whatever is not Busy is told as "repeated", which holds because takeDrive sends only Busy
    // and AlreadyWritten here. A further kind of refusal would need its own word.
    context_.out.emit(end == model::DriveEnd::Busy ? "busy" : "repeated", std::move(record), message);
    return std::nullopt;
}

std::optional<int> FleetLoop::tellWritten(int number, model::DriveEnd end,
                                          const backend::HandOffOutcome& outcome, const std::string& path) {
    Output& out = context_.out;
    // run_ hears of the end before anything is told, since run_.active() below has to answer
    // whether another drive follows this one.
    run_.onDriveEnd(end, outcome.drive);
    // The journal entry is the base of the record. The fields set after it replace those of the
    // same name, and without an entry they stand alone.
    Json record = outcome.entry ? Json(backend::toAnswer(*outcome.entry)) : Json::object();
    record["number"] = number;
    record["count"] = run_.count();
    if (outcome.drive) {
        record["path"] = outcome.drive->path;
        record["volumeId"] = outcome.drive->volumeId ? Json(*outcome.drive->volumeId) : Json(nullptr);
    }
    // A named logger is told by its name before its path.
    const std::optional<std::string> loggerName = outcome.entry ? outcome.entry->loggerName : std::nullopt;
    // A logger named A1 at /media/x is shown as "A1, /media/x", and one without a name by its path
    // alone.
    const std::string where = (loggerName ? escaped(*loggerName) + ", " : std::string()) + escaped(path);
    // The results stay the journal's words, as in the journal's own lines.
    const std::string line =
        text::message(KC_TRANSLATABLE("Cli", "Drive %1 of %2 (%3): write %4, verification %5, eject %6."),
                      {std::to_string(number), std::to_string(run_.count()), where,
                       model::wordOf(outcome.write), model::wordOf(outcome.verification),
                       model::wordOf(outcome.eject)})
            .shown;
    out.emit("drive", std::move(record), line);
    if (outcome.message) {
        out.error(*outcome.message);
    }
    // Said only while more drives are to come. After the last one, finish() warns with the number
    // of failed ejects instead.
    if (end == model::DriveEnd::WrittenNotEjected && run_.active()) {
        out.warning(
            text::message(KC_TRANSLATABLE("Cli", "Drive %1 is written and read back but still mounted: "
                                                 "remove it safely by hand to go on with the next one."),
                          {std::to_string(number)}));
    }
    // The drive has been told by now, but a run whose journal cannot be written goes no further,
    // so no later drive is written without its entry.
    if (outcome.journalError) {
        out.error(text::withValues(text::kJournalFailed, {*outcome.journalError}));
        return kExitFailed;
    }
    return std::nullopt;
}

void FleetLoop::tellWaits(const DriveSighting& sighting) {
    if (sighting.matchCount >= 2) {
        if (!told_.several) {
            Json record = progress();
            record["message"] = text::kMultipleDrives;
            context_.out.passing("ambiguous", std::move(record), text::kMultipleDrives);
        }
        told_.several = true;
    } else {
        // Cleared by the first poll that sees fewer than two, so that several drives plugged in
        // later are told again even if no drive has ended in between.
        told_.several = false;
    }
    // The count must be 0 here: with several drives plugged in, the message above stands alone.
    if (run_.phase() == FleetPhase::WaitingForDrive && sighting.matchCount == 0 && !told_.waiting) {
        tellWaitingForDrive();
        told_.waiting = true;
    }
    if (run_.phase() == FleetPhase::WaitingForRemoval && !told_.removal) {
        tellUnplug();
        told_.removal = true;
    }
}

void FleetLoop::tellWaitingForDrive() {
    Json record = progress();
    record["message"] = text::kWaitingDevice;
    const std::string waitingText = text::shown(text::kWaitingDevice);
    const std::string line =
        text::message(KC_TRANSLATABLE("Cli", "%1 (drive %2 of %3)"),
                      {waitingText, std::to_string(run_.done() + 1), std::to_string(run_.count())})
            .shown;
    // On a narrow terminal the wait's text gives way, and the counter stays.
    const bool waitFirst = line.starts_with(waitingText);
    // Where the line begins with the wait's text, it is split there: "W (drive 2 of 3)" goes out
    // as "W" and " (drive 2 of 3)". A translation that begins otherwise is passed whole, with an
    // empty second part.
    context_.out.passing("waiting", std::move(record), waitFirst ? waitingText : line,
                         waitFirst ? std::string_view(line).substr(waitingText.size()) : std::string_view());
}

void FleetLoop::tellUnplug() {
    const auto unplugText = [this](std::string_view path) {
        return text::message(KC_TRANSLATABLE("Cli", "Unplug the drive at %1 to go on with drive %2 of %3."),
                             {path, std::to_string(run_.done() + 1), std::to_string(run_.count())});
    };
    Json record = progress();
    // The record gets the English text with the path as it is, the terminal the translated text
    // with the path escaped.
    record["message"] = unplugText(run_.drivePath()).english;
    record["path"] = run_.drivePath();
    context_.out.passing("unplug", std::move(record), unplugText(escaped(run_.drivePath())).shown);
}

// The run's summary, and its exit status.
int FleetLoop::finish() {
    const auto summary = [this](std::string_view pattern) {
        return text::message(pattern, {std::to_string(run_.done()), std::to_string(run_.count())}).shown;
    };
    Output& out = context_.out;
    switch (run_.phase()) {
    case FleetPhase::Finished:
        // All drives are done, but some may still be mounted. That gives a warning before the
        // summary and a status of its own instead of kExitOk.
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
        // The signal is read again here because the exit status depends on which one it was.
        return stoppedStatus(stopRequested());
    // Every phase other than Finished and Stopped is told as a failure.
    default:
        out.emit("failed", progress(),
                 summary(KC_TRANSLATABLE("Cli", "Stopped after a failure: %1 of %2 drive(s) written.")));
        return kExitFailed;
    }
}

} // namespace kc::cli
