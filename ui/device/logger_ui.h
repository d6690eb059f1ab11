#pragma once

#include <functional>

class QWidget;

namespace kc::ui {

class CompareDialog;
class DialogState;
class LoggerController;
class LoggerNameDialog;
class LoggersDialog;

// The loggers' dialogs over `window`, each made when it first opens and following the dialog state.
struct LoggerUi {
    // Null until first opened.
    std::function<LoggerNameDialog*()> nameDialog;
    std::function<LoggersDialog*()> loggersDialog;
    std::function<CompareDialog*()> compareDialog;
};
LoggerUi attachLoggerUi(LoggerController& loggers, DialogState& dialogs, QWidget* window);

} // namespace kc::ui
