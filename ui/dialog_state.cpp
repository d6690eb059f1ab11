/*
 * Stores one open flag per dialog and at most one notice, and signals after storing.
 */
#include "ui/dialog_state.h"

#include <algorithm>

namespace kc::ui {

bool DialogState::anyOpen() const {
    return std::ranges::any_of(open_, [](bool open) { return open; });
}

void DialogState::set(Dialog which, bool open) {
    if (open_[index(which)] == open)
        return;
    open_[index(which)] = open;
    emit dialogsChanged();
}

// Signals even when the text repeats, unlike set(), which ignores an unchanged flag.
void DialogState::showNotice(const QString& text) {
    notice_ = text;
    emit noticeChanged();
}

void DialogState::clearNotice() {
    if (!notice_)
        return;
    notice_.reset();
    emit noticeChanged();
}

} // namespace kc::ui
