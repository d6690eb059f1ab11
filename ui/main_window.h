#pragma once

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
class HowToApplyDialog;
class MainController;
class NativeDialogs;
class ProfileSidebar;
class WriteSuccessDialog;

// The program's icon, built in.
QIcon applicationIcon();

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
    void placeInArea(const QRect& available);

    // What Tab walks through, in order: the top bar, the profile list and the sidebar's buttons, each form
    // field followed by its "?" button, the device bar and the notice's Close; while an in-window dialog
    // is open, that dialog and the notice's Close.
    QList<QWidget*> keyboardOrder() const;

    MainController& controller() { return *controller_; }
    ConfigForm* form() const { return form_; }
    DeviceBar* deviceBar() const { return deviceBar_; }
    ErrorNotice* notice() const { return notice_; }
    WriteSuccessDialog* successDialog() const { return success_; }
    HowToApplyDialog* howToApplyDialog() const { return howToApply_; }
    // The 240 px column that the profile sidebar fills (a QVBoxLayout without margins).
    QWidget* profileSidebarSlot() const { return sidebarSlot_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* buildTopBar();
    void showCatalog();
    void showDevice();
    void showDialogs();
    void showNotice();
    void showUnsavedMark();
    void installShortcuts();
    void revealChangedField();
    void fitFrameOnScreen();

    MainController* controller_;
    QWidget* screen_ = nullptr;
    QWidget* topBar_ = nullptr;
    ProfileSidebar* sidebar_ = nullptr;
    QRect placedIn_;
    QLabel* title_ = nullptr;
    QPushButton* howToApplyButton_ = nullptr;
    QWidget* sidebarSlot_ = nullptr;
    QScrollArea* formScroll_ = nullptr;
    ConfigForm* form_ = nullptr;
    DeviceBar* deviceBar_ = nullptr;
    WriteSuccessDialog* success_ = nullptr;
    HowToApplyDialog* howToApply_ = nullptr;
    ErrorNotice* notice_ = nullptr;
};

} // namespace kc::ui
