#include "ui/shell/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace kc::ui {

namespace {
// Before the window is shown its frame is unknown; a title bar this high is kept room for.
constexpr QMargins kFrameEstimate{0, 32, 0, 0};
// Once shown, the window is checked against the screen again after the window manager has framed it.
constexpr int kFrameCheckMs = 300;
} // namespace

QRect initialWindowGeometry(const QRect& available, const QMargins& frame) {
    const QRect space = available.marginsRemoved(frame);
    const QSize size = kInitialWindowSize.boundedTo(space.size()).expandedTo(QSize(1, 1));
    QRect rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available);
    // Centred on the whole area where it fits; otherwise pushed in until frame and title bar are on it.
    rect.moveLeft(qBound(space.left(), rect.left(), qMax(space.left(), space.right() + 1 - size.width())));
    rect.moveTop(qBound(space.top(), rect.top(), qMax(space.top(), space.bottom() + 1 - size.height())));
    return rect;
}

QSize minimumWindowSize(const QRect& available, const QMargins& frame) {
    return kMinimumWindowSize.boundedTo(available.marginsRemoved(frame).size()).expandedTo(QSize(1, 1));
}

WindowPlacement::WindowPlacement(QWidget* window, QWidget* content)
    : QObject(window), window_(window), content_(content) {}

void WindowPlacement::placeOnScreen(QScreen* screen) {
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        placeInArea(screen->availableGeometry());
    else
        window_->resize(kInitialWindowSize);
}

void WindowPlacement::placeInArea(const QRect& available) {
    const QRect inner = window_->geometry();
    const QRect outer = window_->frameGeometry();
    const bool framed = window_->isVisible() && outer != inner;
    const QMargins frame = framed ? QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                             outer.right() - inner.right(), outer.bottom() - inner.bottom())
                                  : kFrameEstimate;
    const QSize minimum = minimumWindowSize(available, frame);
    window_->setMinimumSize(minimum);
    // On a small screen the two columns scroll and the bars stay whole.
    content_->setMinimumHeight(minimum.height());
    window_->setGeometry(initialWindowGeometry(available, frame));
    placedIn_ = available;
}

void WindowPlacement::windowShown() {
    if (!placedIn_.isNull())
        QTimer::singleShot(kFrameCheckMs, this, &WindowPlacement::fitFrameOnScreen);
}

void WindowPlacement::fitFrameOnScreen() {
    if (placedIn_.isNull() || !window_->isVisible() ||
        (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    if (!placedIn_.contains(window_->frameGeometry()))
        placeInArea(placedIn_);
}

} // namespace kc::ui
