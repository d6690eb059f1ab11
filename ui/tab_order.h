#pragma once

#include <QList>

class QKeyEvent;
class QWidget;

namespace kc::ui::accessibility {

// The widgets under `root` that Tab can reach now (shown, enabled, taking Tab focus), in reading order:
// top to bottom, then left to right.
QList<QWidget*> tabStopsIn(QWidget* root);

// Moves the focus to the next (or previous) widget of `chain` after the focused one, wrapping around.
// Returns false when the chain is empty.
// A focused control that is no longer in the chain (just disabled) gives the focus to the nearest one.
bool moveFocusAlong(const QList<QWidget*>& chain, bool next);

// Enter or Return on the focused push button clicks it, as in the host's own dialogs, where a button
// outside a QDialog would ignore the key. True when it did.
bool clickFocusedButtonOnEnter(QKeyEvent* event);

} // namespace kc::ui::accessibility
