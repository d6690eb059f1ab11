#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "backend/hand_off.h"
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

// What the hand-off did, as the backend defines, encodes and decodes it (backend/hand_off.h).
using backend::HandOffOutcome;

// The texts of an outcome as the window shows them: why a step failed, in the window's language (a
// system's own message stays as it is); and the whole text of a journal that could not record it.
std::optional<QString> shownMessage(const HandOffOutcome& outcome);
std::optional<QString> journalErrorText(const HandOffOutcome& outcome);

// The program's name in the journal.
inline constexpr char kWindowProgramName[] = "kalvorne-config";

} // namespace kc::ui
