/*
 * Carries one configuration onto a logger's drive: write, read back, compare, eject if asked, then
 * journal the outcome. handOff first turns down texts with errors and drives that are to be left
 * alone; ejectAfterHandOff serves an eject that comes later and completes the earlier write's
 * journal entry. Both work through a HandOffDrive, whose volume-backed kind keeps hold of the
 * drive it pins, so that later steps reach the same one. A step that fails is told inside
 * HandOffOutcome, while handOff returns an error only for a refused configuration. The rest turns
 * outcomes and drive identities into JSON and back.
 */
#include "backend/hand_off.h"

#include <algorithm>

#include "backend/answer_members.h"
#include "backend/hand_off_texts.h"
#include "backend/logger_names.h"
#include "device/device_texts.h"
#include "model/device_module.h"
#include "model/fleet_run.h"

namespace kc::backend {

namespace {

// Written, not checked, not ejected: what nothing done to the drive yet leaves.
HandOffOutcome untouched() {
    // The write result starts as Ok, so a path that returns without writing has to set it itself.
    return HandOffOutcome{};
}

// Sets the message only on failure; after a good eject the message stays as the caller left it.
void ejectInto(HandOffOutcome& outcome, HandOffDrive& drive) {
    const auto ejected = drive.eject();
    outcome.eject = ejected ? model::EjectResult::Ejected : model::EjectResult::Failed;
    if (!ejected) {
        outcome.message = ejected.error().message;
    }
}

// The device steps; each one only after the one before went well.
void runSteps(HandOffOutcome& outcome, HandOffDrive& drive, const HandOff& request) {
    // Busy is kept apart from Failed because handOff journals a failed write but not a busy one.
    // In both cases verification stays NotChecked.
    if (const auto written = drive.write(request.text); !written) {
        outcome.write = written.error().code == device::text::kBusy ? model::WriteResult::Busy
                                                                    : model::WriteResult::Failed;
        outcome.message = written.error().message;
        return;
    }
    // From here on the write result stays Ok even if the read-back fails. The failure shows in
    // verification, which is enough to make success() false.
    const auto state = drive.readBack();
    if (!state) {
        outcome.verification = model::Verification::Failed;
        outcome.message = state.error().message;
        return;
    }
    // Only Failed stops the steps here; any other result still lets the eject go ahead.
    outcome.verification = model::verificationResult(request.text, state->configText);
    if (outcome.verification == model::Verification::Failed) {
        outcome.message = state->present ? hand_off_text::kReadBackDiffers : hand_off_text::kReadBackGone;
        return;
    }
    if (request.eject) {
        ejectInto(outcome, drive);
    }
}

// The journal's record of a hand-off: the request, the drive its steps went to (the request's path only
// when none was found) and what they did.
JournalRecord recordOf(const HandOff& request, const std::optional<model::DriveIdentity>& drive,
                       const HandOffOutcome& outcome) {
    // Without a drive the volume id stays empty, because the request knows only a path. The texts
    // and profile come from the request passed in, so the caller must pass the one whose text was
    // really written.
    return JournalRecord{
        .program = request.program,
        .deviceId = request.deviceId,
        .path = drive ? drive->path : request.path,
        .volumeId = drive ? drive->volumeId : std::nullopt,
        .profileId = request.profileId,
        .profileName = request.profileName,
        .text = request.text,
        .write = outcome.write,
        .verification = outcome.verification,
        .eject = outcome.eject,
        .message = outcome.message,
    };
}

// Needs outcome.drive set beforehand, since the record takes its path and volume id from there. A
// journal that cannot be written fills journalError and leaves the step results as they are, so
// success() can still be true.
void journal(HandOffOutcome& outcome, const HandOff& request, const HostServices& services) {
    auto entry = append_journal_entry(recordOf(request, outcome.drive, outcome), services);
    if (entry) {
        outcome.entry = std::move(*entry);
    } else {
        outcome.journalError = std::move(entry.error().message);
    }
}

// Whether the model finds errors in the settings of the text.
bool hasValidationErrors(std::string_view text) {
    const model::DeviceModule& module = model::getDeviceModule();
    return model::hasErrors(module.validate(module.parse(text).model));
}

} // namespace

// A write of Ok with NotChecked and NotRequested counts as success. AlreadyWritten and NotListed
// do not, although neither is a failed step. The journal's error plays no part.
bool HandOffOutcome::success() const {
    return write == model::WriteResult::Ok && verification != model::Verification::Failed &&
           eject != model::EjectResult::Failed && eject != model::EjectResult::Refused;
}

// May be called repeatedly: once a drive is held, later calls return at once. That lets handOff
// look for the drive for its checks and write() call this again without changing drives.
std::expected<void, CommandError> VolumeHandOffDrive::find() {
    if (drive_) {
        return {};
    }
    const auto label = device::expected_volume_label(deviceId_);
    if (!label) {
        return std::unexpected(label.error());
    }
    auto drive = device::pinOnlyDrive(host_, *label, device::notFoundError(*label));
    if (!drive) {
        return std::unexpected(drive.error());
    }
    drive_ = std::move(*drive);
    return {};
}

std::expected<void, CommandError> VolumeHandOffDrive::write(std::string_view text) {
    const auto label = device::expected_volume_label(deviceId_);
    if (!label) {
        return std::unexpected(label.error());
    }
    if (auto found = find(); !found) {
        return found;
    }
    return device::writeConfigToDrive(host_, *drive_, *label, text);
}

std::expected<device::DeviceState, CommandError> VolumeHandOffDrive::readBack() {
    // With no drive held, the state is read by device id and nothing is pinned, so identity()
    // stays empty afterwards.
    if (!drive_) {
        return device::read_device_state(host_, deviceId_);
    }
    return device::readDriveState(*drive_);
}

std::expected<void, CommandError> VolumeHandOffDrive::eject() {
    const auto label = device::expected_volume_label(deviceId_);
    if (!label) {
        return std::unexpected(label.error());
    }
    // An eject may be the first step on this object. It then pins the drive itself, with
    // kNotMounted as the error in place of the one find() passes, and keeps it so that identity()
    // can name it afterwards.
    if (!drive_) {
        auto drive = device::pinOnlyDrive(host_, *label, errorOf(device::text::kNotMounted, {*label}));
        if (!drive) {
            return std::unexpected(drive.error());
        }
        drive_ = std::move(*drive);
    }
    return device::ejectDrive(host_, *drive_, *label);
}

std::optional<model::DriveIdentity> VolumeHandOffDrive::identity() const {
    return drive_ ? std::optional(drive_->identity()) : std::nullopt;
}

std::expected<HandOffOutcome, CommandError> handOff(HandOffDrive& drive, const HandOff& request,
                                                    const HostServices& services) {
    // Every roster row is checked, not just the one that will be used, because the drive and so
    // its row are not known yet. One row with errors refuses the hand-off even if the other rows
    // are good.
    if (hasValidationErrors(request.text) || std::ranges::any_of(request.roster, [](const RosterLogger& row) {
            return hasValidationErrors(row.text);
        })) {
        return std::unexpected(errorOf(hand_off_text::kConfigurationHasErrors));
    }
    HandOffOutcome outcome = untouched();
    // The journal would go onto the logger, or after an eject into the folder it was mounted on.
    if (auto refused = dataFolderOnDrive(request.path, services)) {
        // Decided from the request's path before any lookup, so the outcome names no drive, and
        // returning here skips the journal as well.
        outcome.write = model::WriteResult::Failed;
        outcome.message = std::move(refused);
        return outcome;
    }
    // A logger written earlier in the run and plugged in again is left as it is, and not journalled again.
    if (!request.alreadyWritten.empty() && drive.find()) {
        const auto found = drive.identity();
        if (found && std::ranges::any_of(request.alreadyWritten, [&](const model::DriveIdentity& written) {
                return model::isSameLogger(written, *found);
            })) {
            outcome.write = model::WriteResult::AlreadyWritten;
            outcome.message = std::string(hand_off_text::kAlreadyWritten);
            outcome.drive = found;
            return outcome;
        }
    }
    // A roster run writes the logger found its own row, and nothing to one the roster does not list.
    std::optional<HandOff> listed;
    if (!request.roster.empty() && drive.find()) {
        const auto found = drive.identity();
        // A drive without a volume id cannot be matched to a row, so it ends as NotListed, just
        // like one whose id the roster lacks.
        const std::optional<std::string> volumeId = found ? found->volumeId : std::nullopt;
        const RosterLogger* row = volumeId ? rosterLoggerFor(request.roster, *volumeId) : nullptr;
        if (!row || !volumeId) {
            outcome.write = model::WriteResult::NotListed;
            outcome.message = std::string(hand_off_text::kNotInRoster);
            outcome.drive = found;
            return outcome;
        }
        // The row's values go into a copy, as the request is const. Program, device id, path and
        // the eject wish stay those of the request.
        listed = request;
        listed->text = row->text;
        listed->profileId = row->profileId;
        listed->profileName = row->profileName;
        // Named before the write, so that the journal records the name with it; a name that cannot be
        // kept leaves the logger as it was named.
        if (row->name) {
            (void)set_logger_name(*volumeId, row->name, services);
        }
    }
    // The steps and the journal must both use this one, or the journal would record the request's
    // text while the drive got the row's.
    const HandOff& used = listed ? *listed : request;
    runSteps(outcome, drive, used);
    // Taken after the steps, because without the earlier checks it is write() that finds the
    // drive, and before the journal, which names the drive from it.
    outcome.drive = drive.identity();
    // A drive that another program was writing was not written by this one: nothing to record.
    if (outcome.write != model::WriteResult::Busy) {
        journal(outcome, used, services);
    }
    return outcome;
}

HandOffOutcome ejectAfterHandOff(HandOffDrive& drive, const HandOff& written, const WrittenDrive& what,
                                 const HostServices& services) {
    HandOffOutcome outcome = untouched();
    // The write's read-back result is carried over, so a Failed one keeps success() false even
    // after a clean eject. The write result stays Ok, as this follows a write already done.
    outcome.verification = what.verification;
    // Another drive at the written one's place is left alone: the user unplugged the logger written and
    // plugged in the next one meanwhile.
    if (what.drive && drive.find()) {
        if (const auto found = drive.identity(); found && !model::isSameDrive(*what.drive, *found)) {
            // The refusal returns before the journal is touched, so the write's own entry stays as
            // it was.
            outcome.eject = model::EjectResult::Refused;
            outcome.message = std::string(hand_off_text::kNotTheWrittenDrive);
            outcome.drive = found;
            return outcome;
        }
    }
    ejectInto(outcome, drive);
    // When no drive is held after the eject, the one written is named instead, so the outcome and
    // a new journal entry can still say which drive was meant.
    outcome.drive = drive.identity() ? drive.identity() : what.drive;
    if (!what.journalTime) {
        journal(outcome, written, services);
        return outcome;
    }
    // The write's own entry, as it was journalled: written, read back, and the drive it found named it.
    HandOffOutcome wrote = untouched();
    // The entry is rebuilt from the request, not looked up. Its eject stays NotRequested and its
    // message empty, because the eject's outcome is passed to completeJournalEntry separately.
    wrote.verification = what.verification;
    const JournalEntry entry = journalEntryOf(recordOf(written, what.drive, wrote), *what.journalTime);
    auto completed = completeJournalEntry(entry, outcome.eject, outcome.message, services);
    if (completed) {
        outcome.entry = std::move(*completed);
    } else {
        outcome.journalError = std::move(completed.error().message);
    }
    return outcome;
}

std::expected<HandOffOutcome, CommandError>
hand_off_to_device(device::VolumeHost& host, const HandOff& request, const HostServices& services) {
    VolumeHandOffDrive drive(host, request.deviceId);
    return handOff(drive, request, services);
}

HandOffOutcome eject_after_hand_off(device::VolumeHost& host, const HandOff& written,
                                    const WrittenDrive& what, const HostServices& services) {
    // This object starts without a drive and knows nothing of the one the write held; what.drive
    // is the only link to it.
    VolumeHandOffDrive drive(host, written.deviceId);
    return ejectAfterHandOff(drive, written, what, services);
}

nlohmann::ordered_json toAnswer(const HandOffOutcome& outcome) {
    // An empty optional becomes a null member, so the object has the same seven keys whatever
    // happened.
    const auto optionalText = [](const std::optional<std::string>& value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    };
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["write"] = model::wordOf(outcome.write);
    record["verification"] = model::wordOf(outcome.verification);
    record["eject"] = model::wordOf(outcome.eject);
    record["message"] = optionalText(outcome.message);
    record["entry"] = outcome.entry ? toAnswer(*outcome.entry) : nlohmann::ordered_json(nullptr);
    record["journalError"] = optionalText(outcome.journalError);
    record["drive"] = outcome.drive ? toAnswer(*outcome.drive) : nlohmann::ordered_json(nullptr);
    return record;
}

std::optional<HandOffOutcome> handOffOutcomeFromAnswer(const nlohmann::json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto write = answer_member::result<model::WriteResult>(value, "write");
    const auto verification = answer_member::result<model::Verification>(value, "verification");
    const auto eject = answer_member::result<model::EjectResult>(value, "eject");
    const auto message = answer_member::nullableText(value, "message");
    const auto journalError = answer_member::nullableText(value, "journalError");
    // An empty message or journalError is no fault here: the check is for members that could not
    // be read, while the value inside may itself be empty.
    if (!write || !verification || !eject || !message || !journalError) {
        return std::nullopt;
    }
    HandOffOutcome outcome{.write = *write,
                           .verification = *verification,
                           .eject = *eject,
                           .message = *message,
                           .entry = std::nullopt,
                           .journalError = *journalError,
                           .drive = std::nullopt};
    // Absent and null both leave the entry empty, but one that is present and cannot be decoded
    // rejects the whole answer. The drive follows the same rule: a "drive" of 5 gives nullopt, as
    // it is not an object.
    if (const auto entry = value.find("entry"); entry != value.end() && !entry->is_null()) {
        outcome.entry = journalEntryFromAnswer(*entry);
        if (!outcome.entry) {
            return std::nullopt;
        }
    }
    if (const auto drive = value.find("drive"); drive != value.end() && !drive->is_null()) {
        outcome.drive = driveIdentityFromJson(*drive);
        if (!outcome.drive) {
            return std::nullopt;
        }
    }
    return outcome;
}

nlohmann::ordered_json toAnswer(const model::DriveIdentity& drive) {
    const auto optionalText = [](const std::optional<std::string>& value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    };
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["path"] = drive.path;
    record["volumeId"] = optionalText(drive.volumeId);
    record["device"] = optionalText(drive.device);
    return record;
}

std::optional<model::DriveIdentity> driveIdentityFromJson(const nlohmann::json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto path = value.find("path");
    if (path == value.end() || !path->is_string()) {
        return std::nullopt;
    }
    // Only the path is required. A member of another type reads as unknown instead of rejecting
    // the object: a path with a volumeId of 7 gives an identity whose volumeId is empty.
    const auto optionalText = [&](const char* key) -> std::optional<std::string> {
        const auto found = value.find(key);
        return found != value.end() && found->is_string() ? std::optional(found->get<std::string>())
                                                          : std::nullopt;
    };
    return model::DriveIdentity{path->get<std::string>(), optionalText("volumeId"), optionalText("device")};
}

} // namespace kc::backend
