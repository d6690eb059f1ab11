#pragma once

#include <QString>

class QAccessibleEvent;
class QLabel;
class QWidget;

namespace kc::ui::accessibility {

// Gives assistive technology the roles and states Qt leaves out: the window as a frame, the in-window
// dialogs as modal dialogs (hiding what lies behind them), and drop-downs, text boxes and number boxes that
// keep their own names and describe themselves with their help or error, never with a placeholder. Call once
// after the application exists.
void install();

// Says `text` to assistive technology at once: an alert event, and where Qt has it, an announcement.
void announce(QWidget* source, const QString& text);

// Also hands the events of announce and showStatus to `observer` (none: to nobody). Qt drops them while
// no assistive technology listens, as on a test's offscreen screen, where they are checked through this.
using EventObserver = void (*)(QAccessibleEvent* event);
void setEventObserver(EventObserver observer);

// Shows `text` in a status label; a new, non-empty text is told to assistive technology as the label's new
// name and announced, so that a change of state is heard without moving the focus.
void showStatus(QLabel* label, const QString& text);

} // namespace kc::ui::accessibility
