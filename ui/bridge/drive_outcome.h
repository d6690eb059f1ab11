#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "model/drive_identity.h"
#include "ui/bridge/journal_entry.h"

namespace kc::ui {

// One drive's hand-off: write the text, read it back, eject the drive when asked, and record it all in
// the journal of writes. The single write of the device bar and each drive of a fleet run go this way.
struct DriveJob {
    QString deviceId;
    QString path; // the drive's root as the last poll saw it, for the journal
    QString text;
    bool eject = false;
    std::optional<QString> profileId; // the profile the text is, if it is one unchanged
    std::optional<QString> profileName;
    // The loggers a fleet run wrote already: the hand-off leaves one of them alone.
    std::vector<model::DriveIdentity> alreadyWritten;
    // A roster run's loggers as check_roster answered them (a JSON text): the hand-off writes the logger
    // it finds its own row, and nothing to one the roster does not list.
    std::optional<std::string> roster;
};

struct DriveOutcome {
    QString path;
    QString write;
    QString verification;
    QString eject;
    std::optional<QString> message;      // why the drive failed: the backend's text, or the read-back's
    std::optional<JournalEntry> entry;   // the journal's record of it
    std::optional<QString> journalError; // the journal could not record it: the whole text to show
    // The drive that the hand-off found and held; what comes after the write speaks of this one.
    std::optional<model::DriveIdentity> drive;

    // Written, read back or not checkable, and ejected if that was asked.
    bool success() const;
};

// The program's name in the journal.
inline constexpr char kWindowProgramName[] = "kalvorne-config";

} // namespace kc::ui
