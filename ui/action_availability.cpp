#include "ui/action_availability.h"

#include "ui/text_catalog.h"

namespace kc::ui {

Unavailable unavailable(DriveAction action, const ActionFacts& facts) {
    if (facts.writing || facts.ejecting)
        return Unavailable::Busy;
    if (facts.armed)
        return Unavailable::FleetArmed;
    if (action == DriveAction::Arm)
        return facts.valid ? Unavailable::None : Unavailable::InvalidText;
    if (facts.ambiguous)
        return Unavailable::SeveralDrives;
    if (!facts.present)
        return Unavailable::NoDrive;
    if (action == DriveAction::Write && !facts.valid)
        return Unavailable::InvalidText;
    return Unavailable::None;
}

QString unavailableText(DriveAction action, Unavailable reason, const TextCatalog& catalog) {
    switch (reason) {
    case Unavailable::None:
        return {};
    case Unavailable::Busy:
        return catalog.fleetBusyReason;
    case Unavailable::FleetArmed:
        return action == DriveAction::Arm ? catalog.fleetFormBlocked : catalog.fleetArmedReason;
    case Unavailable::SeveralDrives:
        return catalog.multipleDrives;
    case Unavailable::NoDrive:
        return catalog.notFound;
    case Unavailable::InvalidText:
        return action == DriveAction::Arm ? catalog.fleetInvalidReason : catalog.validationFailed;
    }
    return {};
}

} // namespace kc::ui
