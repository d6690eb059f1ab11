#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QKeySequence>
#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "ui/device/device_ui.h"
#include "ui/device/logger_ui.h"
#include "ui/fleet/fleet_ui.h"
#include "ui/form/form_ui.h"
#include "ui/journal/journal_ui.h"
#include "ui/profiles/profile_workflows.h"
#include "ui/shell/window_geometry.h"

class QPushButton;
class QScreen;

namespace kc::ui {

class BridgeClient;
class DialogHost;
class MainController;
class MountWatcher;
class NativeDialogs;
class TopBar;

// The one window: top bar, the profile sidebar's column beside the form, the device bar, and over them
// the in-window dialogs and the error notice. It shows the controller's state and forwards the user's
// actions; the controller starts its work when the window is first shown.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kInitialSize = kInitialWindowSize;
    static constexpr QSize kMinimumSize = kMinimumWindowSize;

    MainWindow(BridgeClient& bridge, NativeDialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // 960 × 680 inside, centred on the screen's available area (the primary screen by default), or as
    // much as the area holds.
    void placeOnScreen(QScreen* screen = nullptr);
    void placeInArea(const QRect& available);
    // Keeps `watcher` and polls for the device as soon as it reports changed mounts.
    void watchMounts(std::unique_ptr<MountWatcher> watcher);

    // What Tab walks through, in order: the top bar, the profile list and the sidebar's buttons, each form
    // field followed by its "?" button, the device bar and the notice's Close; while an in-window dialog
    // is open, that dialog and the notice's Close.
    QList<QWidget*> keyboardOrder() const;

    MainController& controller() { return *controller_; }
    ConfigForm* form() const { return form_.form; }
    DeviceBar* deviceBar() const { return deviceUi_.bar; }
    TopBar* topBar() const { return topBar_; }
    FleetPanel* fleetPanel() const { return fleetUi_.panel; }
    // The features as attached to the window, with their in-window dialogs, each built when first needed;
    // About and the notice are the shell's own.
    const DeviceUi& deviceUi() const { return deviceUi_; }
    const LoggerUi& loggerUi() const { return loggerUi_; }
    const FleetUi& fleetUi() const { return fleetUi_; }
    const JournalUi& journalUi() const { return journalUi_; }
    const DialogHost& dialogHost() const { return *dialogHost_; }
    // True once the first frame has been painted and all that waits for it is built and started.
    bool isStartupDone() const { return startupDone_; }
    // The 240 px column that the profile sidebar fills (a QVBoxLayout without margins).
    QWidget* profileSidebarSlot() const { return sidebarSlot_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTexts();
    void showDevice();
    void showFleet();
    void finishStartup();
    void showUnsavedMark();
    void showProfileReasons();
    void installShortcuts();
    void showHistory();
    void connectShell();

    MainController* controller_;
    QWidget* screen_ = nullptr;
    TopBar* topBar_ = nullptr;
    QWidget* sidebarSlot_ = nullptr;
    FormUi form_{};
    ProfileUi profileUi_{};
    FleetUi fleetUi_{};
    DeviceUi deviceUi_{};
    JournalUi journalUi_{};
    LoggerUi loggerUi_{};
    DialogHost* dialogHost_ = nullptr;
    WindowPlacement* placement_ = nullptr;
    // The sidebar's buttons that have a key combination, each with its standard key.
    std::vector<std::pair<QKeySequence::StandardKey, QPushButton*>> shortcutButtons_;
    bool startupScheduled_ = false;
    bool controllerStarted_ = false;
    bool noticeBuilt_ = false;
    bool shadowPrepared_ = false; // the success dialog's shadow, made while the first write runs
    bool startupDone_ = false;
    bool firstFocusGiven_ = false;
    bool focusOnArmedRun_ = false; // the focus went to the run's Stop when it was armed
    std::unique_ptr<MountWatcher> mountWatcher_;
};

} // namespace kc::ui
