#pragma once

#include <QList>

class QWidget;

namespace kc::ui::accessibility {

// The widgets under `root` that Tab can reach now (shown, enabled, taking Tab focus), in reading order:
// top to bottom, then left to right.
QList<QWidget*> tabStopsIn(QWidget* root);

// Moves the focus to the next (or previous) widget of `chain` after the focused one, wrapping around.
// Returns false when the chain is empty.
bool moveFocusAlong(const QList<QWidget*>& chain, bool next);

} // namespace kc::ui::accessibility
