#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/command_error.h"
#include "backend/host_services.h"
#include "backend/roster.h"
#include "backend/write_journal.h"
#include "device/device_volume.h"
#include "model/drive_identity.h"
#include "model/drive_results.h"

namespace kc::backend {

// One drive's hand-off as a program asks for it: what to write, whether to eject, and what the journal
// records beside the outcome.
struct HandOff {
    std::string program; // "kalvorne-config" or "kalvorne-cli"
    std::string deviceId;
    std::string path; // the drive's root as the program last saw it
    std::optional<std::string> profileId;
    std::optional<std::string> profileName;
    std::string text;
    bool eject = false;
    // The loggers a fleet run has written already: one of them found again is left alone.
    std::vector<model::DriveIdentity> alreadyWritten;
    // A roster run's loggers: the drive found gets the text, profile and name of its row, and a drive the
    // roster does not list is left alone. Empty for a run of one configuration.
    std::vector<RosterLogger> roster;
};

// What happened to the drive, and what the journal made of it.
struct HandOffOutcome {
    model::WriteResult write = model::WriteResult::Ok;
    model::Verification verification = model::Verification::NotChecked;
    model::EjectResult eject = model::EjectResult::NotRequested;
    std::optional<std::string> message;      // why a step failed: the step's own text, or the read-back's
    std::optional<JournalEntry> entry;       // the journal's record of it
    std::optional<std::string> journalError; // the journal's text when it could not record it
    // The drive that the steps went to, as it was found; none when no drive was found. What comes after
    // the hand-off (an eject, the fleet's count, the output) speaks of this drive, not of the path.
    std::optional<model::DriveIdentity> drive;
    bool operator==(const HandOffOutcome&) const = default;

    // Written, read back or not checkable, and ejected if that was asked.
    bool success() const;
};

// The device steps of one hand-off. Every step goes to the drive of the same device.
class HandOffDrive {
public:
    virtual ~HandOffDrive() = default;
    // Finds the drive and holds it, before anything is done to it; write() finds it itself otherwise.
    virtual std::expected<void, CommandError> find() { return {}; }
    virtual std::expected<void, CommandError> write(std::string_view text) = 0;
    virtual std::expected<device::DeviceState, CommandError> readBack() = 0;
    virtual std::expected<void, CommandError> eject() = 0;
    // The drive that the first step found and holds, named as it was found; none before, or when no
    // drive was found. Never looked up again: a path may lead to another drive a moment later.
    virtual std::optional<model::DriveIdentity> identity() const = 0;
};

// The device's drive as the device commands find it on `host`: the one place where a hand-off looks
// its drive up. The write looks it up and holds it, with its one-writer lock, so that the read-back and
// the eject go to that drive, whatever else is plugged in meanwhile.
class VolumeHandOffDrive final : public HandOffDrive {
public:
    VolumeHandOffDrive(device::VolumeHost& host, std::string deviceId)
        : host_(host), deviceId_(std::move(deviceId)) {}

    std::expected<void, CommandError> find() override;
    std::expected<void, CommandError> write(std::string_view text) override;
    std::expected<device::DeviceState, CommandError> readBack() override;
    std::expected<void, CommandError> eject() override;
    std::optional<model::DriveIdentity> identity() const override;

private:
    device::VolumeHost& host_;
    std::string deviceId_;
    std::unique_ptr<device::PinnedDrive> drive_;
};

// Writes the text, reads CONFIG.TXT back and compares it, ejects the drive when asked and all went
// well, and appends the outcome to the journal of writes. Runs to its end: a failed step ends the
// device steps, never the journalling. A text (or a roster row's text) whose settings have errors is
// refused before any drive is touched, with hand_off_text::kConfigurationHasErrors, and not journalled.
std::expected<HandOffOutcome, CommandError> handOff(HandOffDrive& drive, const HandOff& request,
                                                    const HostServices& services);

// What an eject after a hand-off knows of the write it follows.
struct WrittenDrive {
    model::Verification verification = model::Verification::NotChecked; // the write's read-back
    // The drive the write found: the eject goes to that drive alone. None: the drive at the path.
    std::optional<model::DriveIdentity> drive;
    // The time of the write's journal entry, which the eject completes. None: the write was not
    // journalled, and the eject gets an entry of its own.
    std::optional<std::string> journalTime;
};

// A later eject of the drive that `written` wrote (the window's success dialog): refused, with nothing
// touched, when the drive there now is not the one written (hand_off_text::kNotTheWrittenDrive); else
// ejected, and the write's journal entry completed with the eject's outcome.
HandOffOutcome ejectAfterHandOff(HandOffDrive& drive, const HandOff& written, const WrittenDrive& what,
                                 const HostServices& services);

// The commands: the same on the drives of `host`.
std::expected<HandOffOutcome, CommandError>
hand_off_to_device(device::VolumeHost& host, const HandOff& request, const HostServices& services);
HandOffOutcome eject_after_hand_off(device::VolumeHost& host, const HandOff& written,
                                    const WrittenDrive& what, const HostServices& services);

// Bridge encoding of HandOffOutcome: write, verification, eject, message, entry, journalError, drive; and
// its decoding, nullopt for a value of any other shape (a member that may be null may also be absent).
nlohmann::ordered_json toAnswer(const HandOffOutcome& outcome);
std::optional<HandOffOutcome> handOffOutcomeFromAnswer(const nlohmann::json& value);
// Bridge encoding of a drive's identity: path, volumeId, device (the last two null when unknown); and
// its decoding, nullopt for anything but such an object.
nlohmann::ordered_json toAnswer(const model::DriveIdentity& drive);
std::optional<model::DriveIdentity> driveIdentityFromJson(const nlohmann::json& value);

} // namespace kc::backend
