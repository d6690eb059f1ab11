#pragma once

#include <QList>
#include <QObject>

class QPushButton;
class QWidget;

namespace kc::ui {

class AboutDialog;
class ErrorNotice;
class FleetDialog;
class HowToApplyDialog;
class InfoTextDialog;
class JournalDialog;
class MainController;
class WriteSuccessDialog;

// The window's in-window dialogs and its error notice, following the controller's dialog state. Each
// dialog is built over the window when it first opens; the notice is built once the first frame is on
// the screen, or when it first has something to say. The "Save As…" dialog belongs to the profiles.
class DialogHost final : public QObject {
    Q_OBJECT
public:
    // `writeButton` takes the keyboard focus back when the success dialog closes; the notice stays above
    // each of `bars` (the strips along the bottom) while it is shown.
    DialogHost(MainController& controller, QWidget* window, QPushButton* writeButton, QList<QWidget*> bars);

    // Each is null until it was first opened.
    WriteSuccessDialog* successDialog() const { return success_; }
    HowToApplyDialog* howToApplyDialog() const { return howToApply_; }
    InfoTextDialog* infoDialog() const { return info_; }
    FleetDialog* fleetDialog() const { return fleet_; }
    JournalDialog* journalDialog() const { return journal_; }
    AboutDialog* aboutDialog() const { return about_; }
    ErrorNotice* notice() const { return notice_; }

    void buildNotice();
    // Builds the success dialog and its shadow ahead of the answer of a write under way, so that the
    // answer opens it at once.
    void prepareSuccessDialog();

    void showDialogs();
    void showNotice();
    // Whether the success dialog can eject.
    void showDevice();

private:
    WriteSuccessDialog* buildSuccessDialog();

    MainController& controller_;
    QWidget* window_;
    QPushButton* writeButton_;
    QList<QWidget*> bars_;
    WriteSuccessDialog* success_ = nullptr;
    HowToApplyDialog* howToApply_ = nullptr;
    InfoTextDialog* info_ = nullptr;
    FleetDialog* fleet_ = nullptr;
    JournalDialog* journal_ = nullptr;
    AboutDialog* about_ = nullptr;
    ErrorNotice* notice_ = nullptr;
};

} // namespace kc::ui
