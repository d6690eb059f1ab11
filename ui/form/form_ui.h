#pragma once

#include "model/device_module.h"

class QScrollArea;
class QWidget;

namespace kc::ui {

class ConfigForm;
class EditSession;

// The form in a scroll area (made here, for the window to place), wired to the edit session: the user's
// changes go to it, and its model comes back; a field whose change moved what is below it stays in view.
// The form builds what a window of its first size shows; the window builds the rest after its first frame.
struct FormUi {
    ConfigForm* form;
    QScrollArea* scroll;
};
FormUi attachFormUi(EditSession& edit, const kc::model::DeviceModule& module, QWidget* parent);

} // namespace kc::ui
