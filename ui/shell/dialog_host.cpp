/*
 * Shows the About dialog and the notice as the controller's dialog state asks, creating each when
 * first needed and keeping it afterwards. Buttons change that state rather than the widgets.
 */
#include "ui/shell/dialog_host.h"

#include <utility>

#include "ui/shell/about_dialog.h"
#include "ui/shell/error_notice.h"
#include "ui/shell/main_controller.h"

namespace kc::ui {

DialogHost::DialogHost(MainController& controller, QWidget* window, QList<QWidget*> bars)
    : QObject(window), controller_(controller), window_(window), bars_(std::move(bars)) {}

void DialogHost::buildNotice() {
    if (notice_)
        return;
    notice_ = new ErrorNotice(window_);
    for (QWidget* bar : bars_)
        notice_->keepAbove(bar);
    connect(notice_, &ErrorNotice::closeRequested, &controller_.dialogs(), &DialogState::clearNotice);
    showNotice();
}

void DialogHost::showDialogs() {
    DialogState& dialogs = controller_.dialogs();
    const bool open = dialogs.isOpen(Dialog::About);
    if (open && !about_) {
        about_ = new AboutDialog(window_);
        connect(about_, &AboutDialog::closeRequested, &dialogs, [&dialogs] { dialogs.close(Dialog::About); });
        connect(about_, &AboutDialog::journalRequested, &controller_, [this] {
            // About is closed first, so that it does not stay open over the journal.
            controller_.dialogs().close(Dialog::About);
            controller_.journal().open();
        });
    }
    if (about_) {
        // Where the profiles are may have become known since it was last shown.
        if (open && !about_->isOpen())
            about_->showFolder(controller_.profileList().folder());
        // Also runs when About should be closed, but only if it was ever made.
        about_->setOpen(open);
    }
}

// This and buildNotice call each other. That ends after one round because notice_ is set before
// buildNotice calls back.
void DialogHost::showNotice() {
    if (!notice_) {
        if (!controller_.dialogs().notice())
            return;
        buildNotice();
        return;
    }
    notice_->display(controller_.dialogs().notice(), tr("Close"));
}

} // namespace kc::ui
