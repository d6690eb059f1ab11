/*
 * Fills the journal page through the bridge and opens the dialog only when the answer is there:
 * the page is stored and announced first, then the dialog state changes. While the dialog is open,
 * add() keeps the page current without another read.
 */
#include "ui/journal/journal_controller.h"

#include <algorithm>

#include "ui/bridge/bridge_client.h"
#include "ui/dialog_state.h"

namespace kc::ui {

JournalController::JournalController(BridgeClient& bridge, DialogState& dialogs, QObject* parent)
    : QObject(parent), bridge_(bridge), dialogs_(dialogs) {}

bool JournalController::isOpen() const {
    return dialogs_.isOpen(Dialog::Journal);
}

void JournalController::open() {
    if (isOpen())
        return;
    bridge_.readJournal(kEntriesShown, this, [this](const Answer<JournalPage>& answer) {
        // Two quick open() calls both read; the later answer finds the dialog open and must not
        // replace a page that add() may have changed.
        if (stopped_ || isOpen())
            return;
        if (!answer) {
            dialogs_.showNotice(answer.error());
            return;
        }
        page_ = *answer;
        emit pageChanged();
        dialogs_.open(Dialog::Journal);
    });
}

void JournalController::close() {
    dialogs_.close(Dialog::Journal);
}

void JournalController::add(const JournalEntry& entry) {
    if (!isOpen())
        return;
    // An eject after the write completes the write's own entry.
    const auto written = std::ranges::find_if(
        page_.entries, [&](const JournalEntry& shown) { return backend::isSameWrite(shown, entry); });
    if (written != page_.entries.end()) {
        written->eject = entry.eject;
        written->message = entry.message;
        emit pageChanged();
        return;
    }
    page_.entries.push_back(entry);
    // The oldest entry stands first, so a thirteenth entry drops it.
    if (page_.entries.size() > static_cast<std::size_t>(kEntriesShown))
        page_.entries.erase(page_.entries.begin());
    emit pageChanged();
}

} // namespace kc::ui
