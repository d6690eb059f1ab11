#pragma once

#include <functional>

class QWidget;

namespace kc::ui {

class DialogState;
class JournalController;
class JournalDialog;

// The journal's dialog over `window`, made when it first opens, following the dialog state and showing
// the controller's page.
struct JournalUi {
    // Null until first opened.
    std::function<JournalDialog*()> dialog;
};
JournalUi attachJournalUi(JournalController& journal, DialogState& dialogs, QWidget* window);

} // namespace kc::ui
