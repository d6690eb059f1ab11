#pragma once

#include <QList>
#include <QObject>

class QWidget;

namespace kc::ui {

class AboutDialog;
class ErrorNotice;
class MainController;

// The shell's own in-window dialog, About, and the window's error notice, following the controller's
// dialog state; the features' dialogs follow it themselves. About is built over the window when it first
// opens; the notice once the first frame is on the screen, or when it first has something to say.
class DialogHost final : public QObject {
    Q_OBJECT
public:
    // The notice stays above each of `bars` (the strips along the bottom) while it is shown.
    DialogHost(MainController& controller, QWidget* window, QList<QWidget*> bars);

    // Each is null until it was first opened.
    AboutDialog* aboutDialog() const { return about_; }
    ErrorNotice* notice() const { return notice_; }

    void buildNotice();
    void showDialogs();
    void showNotice();

private:
    MainController& controller_;
    QWidget* window_;
    QList<QWidget*> bars_;
    AboutDialog* about_ = nullptr;
    ErrorNotice* notice_ = nullptr;
};

} // namespace kc::ui
