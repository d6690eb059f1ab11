#pragma once

#include <QString>

class QWidget;

namespace kc::ui::accessibility {

// Gives assistive technology the roles and states Qt leaves out: the window as a frame, the in-window
// dialogs as modal dialogs (hiding what lies behind them), and drop-downs, text boxes and number boxes that
// keep their own names and describe themselves with their help or error, never with a placeholder. Call once
// after the application exists.
void install();

// Says `text` to assistive technology at once: an alert event, and where Qt has it, an announcement.
void announce(QWidget* source, const QString& text);

} // namespace kc::ui::accessibility
