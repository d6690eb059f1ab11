#include "ui/device/logger_ui.h"

#include <memory>

#include <QPointer>

#include "ui/device/logger_controller.h"
#include "ui/device/logger_dialogs.h"
#include "ui/dialog_state.h"

namespace kc::ui {

namespace {

struct Made {
    QPointer<LoggerNameDialog> name;
    QPointer<LoggersDialog> loggers;
    QPointer<CompareDialog> compare;
};

} // namespace

LoggerUi attachLoggerUi(LoggerController& loggers, DialogState& dialogs, QWidget* window) {
    auto made = std::make_shared<Made>();
    const auto follow = [&loggers, &dialogs, window, made] {
        if (dialogs.isOpen(Dialog::LoggerName) && !made->name) {
            made->name = new LoggerNameDialog(window);
            QObject::connect(made->name, &LoggerNameDialog::saveRequested, &loggers,
                             &LoggerController::saveName);
            QObject::connect(made->name, &LoggerNameDialog::removeRequested, &loggers,
                             &LoggerController::removeName);
            QObject::connect(made->name, &LoggerNameDialog::cancelRequested, &loggers,
                             &LoggerController::closeNameDialog);
        }
        if (made->name) {
            if (dialogs.isOpen(Dialog::LoggerName) && !made->name->isOpen() && loggers.identity())
                made->name->open(*loggers.identity());
            else if (!dialogs.isOpen(Dialog::LoggerName) && made->name->isOpen())
                made->name->closeDialog();
        }

        if (dialogs.isOpen(Dialog::Loggers) && !made->loggers) {
            made->loggers = new LoggersDialog(window);
            QObject::connect(made->loggers, &LoggersDialog::closeRequested, &loggers,
                             &LoggerController::closeLoggers);
        }
        if (made->loggers) {
            if (dialogs.isOpen(Dialog::Loggers) && !made->loggers->isOpen()) {
                made->loggers->setLoggers(loggers.loggers(), loggers.identity(), loggers.pluggedState());
                made->loggers->openDialog();
            } else if (!dialogs.isOpen(Dialog::Loggers) && made->loggers->isOpen()) {
                made->loggers->closeDialog();
            }
        }

        if (dialogs.isOpen(Dialog::Compare) && !made->compare) {
            made->compare = new CompareDialog(window);
            QObject::connect(made->compare, &CompareDialog::closeRequested, &loggers,
                             &LoggerController::closeCompare);
        }
        if (made->compare) {
            if (dialogs.isOpen(Dialog::Compare) && !made->compare->isOpen()) {
                made->compare->setDifferences(loggers.differences());
                made->compare->openDialog();
            } else if (!dialogs.isOpen(Dialog::Compare) && made->compare->isOpen()) {
                made->compare->closeDialog();
            }
        }
    };
    QObject::connect(&dialogs, &DialogState::dialogsChanged, window, follow);
    return LoggerUi{
        .nameDialog = [made] { return made->name.data(); },
        .loggersDialog = [made] { return made->loggers.data(); },
        .compareDialog = [made] { return made->compare.data(); },
    };
}

} // namespace kc::ui
