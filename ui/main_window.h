#pragma once

#include <functional>
#include <memory>

#include <QIcon>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QWidget>

class QLabel;
class QPushButton;
class QScreen;
class QScrollArea;

namespace kc::ui {

class BridgeClient;
class ConfigForm;
class DeviceBar;
class ErrorNotice;
class FleetDialog;
class FleetPanel;
class HowToApplyDialog;
class InfoTextDialog;
class JournalDialog;
class MainController;
class MountWatcher;
class NativeDialogs;
class ProfileSidebar;
class SaveAsDialog;
class WriteSuccessDialog;

// Where the window opens on a screen whose available area is `available`, given its frame: 960 × 680
// inside, centred, wherever that fits with the frame; otherwise as much as fits, frame and title bar
// kept on the screen.
QRect initialWindowGeometry(const QRect& available, const QMargins& frame = {});
// The smallest inner size: 840 × 560, or less where the available area is smaller.
QSize minimumWindowSize(const QRect& available, const QMargins& frame = {});

// The one window: top bar, the profile sidebar's column beside the form, the device bar, and over them
// the in-window dialogs and the error notice. It shows the controller's state and forwards the user's
// actions; the controller starts its work when the window is first shown.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kInitialSize{960, 680};
    static constexpr QSize kMinimumSize{840, 560};

    MainWindow(BridgeClient& bridge, NativeDialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // 960 × 680 inside, centred on the screen's available area (the primary screen by default), or as
    // much as the area holds.
    void placeOnScreen(QScreen* screen = nullptr);
    // Keeps `watcher` and polls for the device as soon as it reports changed mounts.
    void watchMounts(std::unique_ptr<MountWatcher> watcher);
    void placeInArea(const QRect& available);

    // What Tab walks through, in order: the top bar, the profile list and the sidebar's buttons, each form
    // field followed by its "?" button, the device bar and the notice's Close; while an in-window dialog
    // is open, that dialog and the notice's Close.
    QList<QWidget*> keyboardOrder() const;

    MainController& controller() { return *controller_; }
    ConfigForm* form() const { return form_; }
    DeviceBar* deviceBar() const { return deviceBar_; }
    // The notice and the two information dialogs are not part of the first frame: they are built just
    // after it (or here, when asked for earlier).
    ErrorNotice* notice();
    WriteSuccessDialog* successDialog();
    HowToApplyDialog* howToApplyDialog();
    InfoTextDialog* infoDialog();
    FleetDialog* fleetDialog();
    JournalDialog* journalDialog();
    FleetPanel* fleetPanel() const { return fleetPanel_; }
    QPushButton* fleetButton() const { return fleetButton_; }
    QPushButton* journalButton() const { return journalButton_; }
    // Builds the hidden parts the first frame did not need (dialogs, notice). Runs by itself after the first
    // frame, once the controller has started and the form is complete; calling it earlier only builds them.
    // Idempotent.
    void finishConstruction();
    // True once the first frame has been painted and all that waits for it is built and started.
    bool isStartupDone() const { return startupDone_; }
    // The 240 px column that the profile sidebar fills (a QVBoxLayout without margins).
    QWidget* profileSidebarSlot() const { return sidebarSlot_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* buildTopBar();
    void showCatalog();
    void showDevice();
    void showDialogs();
    void showNotice();
    void showFleet();
    void finishStartup();
    void showUnsavedMark();
    void installShortcuts();
    void revealChangedField();
    void fitFrameOnScreen();

    BridgeClient& bridge_;
    NativeDialogs& dialogs_;
    MainController* controller_;
    QWidget* screen_ = nullptr;
    QWidget* topBar_ = nullptr;
    ProfileSidebar* sidebar_ = nullptr;
    std::function<SaveAsDialog*()> saveAsDialog_;
    QRect placedIn_;
    QLabel* title_ = nullptr;
    QPushButton* howToApplyButton_ = nullptr;
    QPushButton* journalButton_ = nullptr;
    QPushButton* fleetButton_ = nullptr;
    FleetPanel* fleetPanel_ = nullptr;
    FleetDialog* fleetDialog_ = nullptr;
    JournalDialog* journal_ = nullptr;
    QWidget* sidebarSlot_ = nullptr;
    QScrollArea* formScroll_ = nullptr;
    ConfigForm* form_ = nullptr;
    DeviceBar* deviceBar_ = nullptr;
    WriteSuccessDialog* success_ = nullptr;
    HowToApplyDialog* howToApply_ = nullptr;
    InfoTextDialog* info_ = nullptr;
    ErrorNotice* notice_ = nullptr;
    bool constructionFinished_ = false;
    bool startupScheduled_ = false;
    bool controllerStarted_ = false;
    bool shadowPrepared_ = false; // the success dialog's shadow, made while the first write runs
    bool startupDone_ = false;
    std::unique_ptr<MountWatcher> mountWatcher_;
};

} // namespace kc::ui
