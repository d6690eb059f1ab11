#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace kc::ui {

inline constexpr QSize kInitialWindowSize{960, 680};
inline constexpr QSize kMinimumWindowSize{840, 560};

// Where the window opens on a screen whose available area is `available`, given its frame: 960 × 680
// inside, centred, wherever that fits with the frame; otherwise as much as fits, frame and title bar
// kept on the screen.
QRect initialWindowGeometry(const QRect& available, const QMargins& frame = {});
// The smallest inner size: 840 × 560, or less where the available area is smaller.
QSize minimumWindowSize(const QRect& available, const QMargins& frame = {});

// Places a window on a screen and keeps its frame there once the window manager has framed it. The
// window's `content` keeps the window's minimum height, no more.
class WindowPlacement final : public QObject {
    Q_OBJECT
public:
    WindowPlacement(QWidget* window, QWidget* content);

    // The screen's available area (the primary screen by default), or the initial size without one.
    void placeOnScreen(QScreen* screen = nullptr);
    void placeInArea(const QRect& available);
    // After the window was shown by the program: checks the frame again a little later.
    void windowShown();

private:
    void fitFrameOnScreen();

    QWidget* window_;
    QWidget* content_;
    QRect placedIn_;
};

} // namespace kc::ui
