#pragma once

#include <functional>

class QWidget;

namespace kc::ui {

class DialogState;
class FleetController;
class FleetDialog;
class FleetPanel;

// What the fleet's dialog and panel ask for: arming takes the window's configuration and waits for what
// else the window does, so the window decides.
struct FleetActions {
    std::function<void(int count)> arm;
    std::function<void(int count)> armWithRoster;
    std::function<void()> cancel; // closes the dialog
    std::function<void()> stop;
    std::function<void()> dismiss; // closes the panel of a run that is over
};

// The fleet's panel (made here, for the window to place) and its dialog over `window`, made when it first
// opens; both follow the fleet and the dialog state.
struct FleetUi {
    FleetPanel* panel;
    // Null until first opened.
    std::function<FleetDialog*()> dialog;
};
FleetUi attachFleetUi(const FleetController& fleet, DialogState& dialogs, const FleetActions& actions,
                      QWidget* window);

} // namespace kc::ui
