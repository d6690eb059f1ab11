#include "ui/action_availability.h"

#include <QCoreApplication>

#include "backend/hand_off_texts.h"
#include "ui/shared_texts.h"

namespace kc::ui {

namespace {

struct Words {
    Q_DECLARE_TR_FUNCTIONS(ActionAvailability)
};

} // namespace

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

QString unavailableText(DriveAction action, Unavailable reason) {
    switch (reason) {
    case Unavailable::None:
        return {};
    case Unavailable::Busy:
        return Words::tr("Wait until the device is written or ejected.");
    case Unavailable::FleetArmed:
        return action == DriveAction::Arm
                   ? Words::tr("The settings cannot be changed while writing to several devices.")
                   : Words::tr("Stop writing to several devices first.");
    case Unavailable::SeveralDrives:
        return sharedText(kc::backend::hand_off_text::kMultipleDrives);
    case Unavailable::NoDrive:
        return sharedText(kc::backend::hand_off_text::kNotFound);
    case Unavailable::InvalidText:
        return action == DriveAction::Arm ? Words::tr("Fix the highlighted fields first.")
                                          : validationFailedText();
    }
    return {};
}

} // namespace kc::ui
