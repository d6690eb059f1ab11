#pragma once

#include <QString>

namespace kc::ui {

// The window's actions on the drive that may have to wait.
enum class DriveAction { Write, Arm, Eject };

// Why an action cannot be taken now; None when it can.
enum class Unavailable {
    None,
    Busy,          // a write or an eject of the drive is under way
    FleetArmed,    // fleet mode writes and ejects the drives plugged in
    SeveralDrives, // more than one drive is labelled for the device
    NoDrive,       // no drive of the device is plugged in
    InvalidText,   // the form holds settings with errors
};

// What the rule looks at.
struct ActionFacts {
    bool present = false;   // one drive of the device is plugged in
    bool ambiguous = false; // several are
    bool writing = false;
    bool ejecting = false;
    bool armed = false; // fleet mode
    bool valid = true;  // the form's settings have no errors
};

// The one rule for Write, Arm and Eject: the button's state, its tooltip and accessible description, and
// the action itself all ask it.
Unavailable unavailable(DriveAction action, const ActionFacts& facts);

// Why, in the user's words: the empty text for None.
QString unavailableText(DriveAction action, Unavailable reason);

} // namespace kc::ui
