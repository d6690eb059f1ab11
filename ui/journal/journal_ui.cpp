/*
 * Ties the journal dialog to the dialog state: a change of state makes the dialog when first
 * needed, then opens or closes it, while a close request goes through the controller.
 */
#include "ui/journal/journal_ui.h"

#include <memory>

#include <QPointer>

#include "ui/dialog_state.h"
#include "ui/journal/journal_controller.h"
#include "ui/journal/journal_dialog.h"

namespace kc::ui {

JournalUi attachJournalUi(JournalController& journal, DialogState& dialogs, QWidget* window) {
    // Shared by both lambdas; the QPointer turns null when the dialog is deleted.
    auto made = std::make_shared<QPointer<JournalDialog>>();
    const auto follow = [&journal, &dialogs, window, made] {
        const bool open = dialogs.isOpen(Dialog::Journal);
        if (open && !*made) {
            auto* dialog = new JournalDialog(window);
            QObject::connect(dialog, &JournalDialog::closeRequested, &journal, &JournalController::close);
            QObject::connect(&journal, &JournalController::pageChanged, dialog,
                             [&journal, dialog] { dialog->setPage(journal.page()); });
            // The controller announced this page before the dialog existed, so it is fetched here.
            dialog->setPage(journal.page());
            *made = dialog;
        }
        if (JournalDialog* dialog = *made)
            dialog->setOpen(open);
    };
    QObject::connect(&dialogs, &DialogState::dialogsChanged, window, follow);
    return JournalUi{.dialog = [made] {
        return made->data();
    }};
}

} // namespace kc::ui
