#include "ui/focus_ring.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPainter>

#include "ui/look.h"

namespace kc::ui::accessibility {

FocusRing::FocusRing(QWidget* window) : QFocusFrame(window), window_(window) {
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        follow(now && now != window_ && window_->isAncestorOf(now) ? now : nullptr);
    });
}

void FocusRing::unwatch() {
    for (const QPointer<QWidget>& w : watched_)
        if (w)
            w->removeEventFilter(this);
    watched_.clear();
}

void FocusRing::follow(QWidget* widget) {
    unwatch();
    // A control that draws its own ring (around a row of a list) is left to it.
    if (widget && widget->property("kcOwnFocusRing").toBool())
        widget = nullptr;
    target_ = widget;
    if (!widget) {
        hide();
        return;
    }
    // Drawn on the nearest scrolling view or the window, so that it is not clipped by the control's own
    // row and scrolls away with the control.
    QWidget* host = window_;
    for (QWidget* p = widget->parentWidget(); p && p != window_; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
            area && area->viewport() == p) {
            host = p;
            break;
        }
    }
    for (QWidget* w = widget; w && w != host; w = w->parentWidget()) {
        w->installEventFilter(this);
        watched_ << w;
    }
    if (parentWidget() != host) {
        setParent(host);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    place();
}

void FocusRing::place() {
    if (!target_ || !target_->isVisible() || !target_->hasFocus()) {
        hide();
        return;
    }
    const int out = kGap + kWidth;
    setGeometry(
        QRect(target_->mapTo(parentWidget(), QPoint(0, 0)), target_->size()).adjusted(-out, -out, out, out));
    raise();
    show();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::EnabledChange:
        // Queued, so that the ring is measured after the event has been handled and not in the
        // middle of a layout pass.
        if (target_)
            QMetaObject::invokeMethod(this, &FocusRing::place, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QFocusFrame::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (!target_)
        return;
    // Round controls (the "?" buttons) get a round ring, the others the look's corner radius.
    const bool round = target_->property("role").toString() == QLatin1String("help");
    // The radius is that of the pen's middle line: a help button 20 high gets 10 + 2 + 1 = 13.
    const double radius = (round ? target_->height() / 2.0 : look::kRadius) + kGap + kWidth / 2.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look::colors().accent, kWidth));
    painter.setBrush(Qt::NoBrush);
    const double half = kWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius, radius);
}

} // namespace kc::ui::accessibility
