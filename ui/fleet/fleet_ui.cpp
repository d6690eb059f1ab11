/*
 * Ties the fleet's panel and dialog to the state they show. The panel is made at once and redrawn
 * at each changed signal; the dialog is made when dialogsChanged first finds it open, and is then
 * opened or closed to match. What the user asks for in either goes to the functions in
 * FleetActions.
 */
#include "ui/fleet/fleet_ui.h"

#include <memory>

#include <QPointer>

#include "ui/dialog_state.h"
#include "ui/fleet/fleet_controller.h"
#include "ui/fleet/fleet_dialog.h"
#include "ui/fleet/fleet_panel.h"

namespace kc::ui {

FleetUi attachFleetUi(const FleetController& fleet, DialogState& dialogs, const FleetActions& actions,
                      QWidget* window) {
    auto* panel = new FleetPanel(window);
    QObject::connect(panel, &FleetPanel::stopRequested, panel, actions.stop);
    QObject::connect(panel, &FleetPanel::closeRequested, panel, actions.dismiss);
    const auto showRun = [&fleet, panel] {
        panel->display(fleet);
    };
    QObject::connect(&fleet, &FleetController::changed, panel, showRun);
    showRun();

    // Shared by follow and the returned getter, so it outlives this function. The QPointer turns
    // null if the dialog is destroyed, so neither is left with a dangling pointer.
    auto made = std::make_shared<QPointer<FleetDialog>>();
    const auto follow = [&dialogs, actions, window, made] {
        const bool open = dialogs.isOpen(Dialog::Fleet);
        if (open && !*made) {
            auto* dialog = new FleetDialog(window);
            QObject::connect(dialog, &FleetDialog::cancelRequested, dialog, actions.cancel);
            QObject::connect(dialog, &FleetDialog::startRequested, dialog, actions.arm);
            QObject::connect(dialog, &FleetDialog::rosterRequested, dialog, actions.armWithRoster);
            *made = dialog;
        }
        // Each opening starts again from the initial count.
        if (FleetDialog* dialog = *made) {
            // Acts only when the dialog and the state differ, so a signal that changes nothing
            // here does not restart an open dialog.
            if (open && !dialog->isOpen())
                dialog->open();
            else if (!open && dialog->isOpen())
                dialog->closeDialog();
        }
    };
    QObject::connect(&dialogs, &DialogState::dialogsChanged, window, follow);
    return FleetUi{.panel = panel, .dialog = [made] {
                       return made->data();
                   }};
}

} // namespace kc::ui
