/*
 * Draws the chevron shared by the form's drop-downs and number box, and passes the wheel on while
 * a drop-down has no focus.
 */
#include "ui/form/form_combo_box.h"

#include "ui/look.h"

#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace kc::ui {

FormComboBox::FormComboBox(QWidget* parent) : QComboBox(parent) {
    takeWheelOnlyWhenFocused(this);
}

void takeWheelOnlyWhenFocused(QWidget* control) {
    // With Qt::WheelFocus, turning the wheel would itself give the control focus and defeat the
    // hasFocus() test in wheelEvent().
    control->setFocusPolicy(Qt::StrongFocus);
}

void FormComboBox::wheelEvent(QWheelEvent* event) {
    // Ignored, the event goes on to the scroll area around the form.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void FormComboBox::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    // Painted after the base class so that it lies on top, in a 24 px band ending 4 px before the
    // right edge.
    paintChevron(this, QRect(width() - 28, 0, 24, height()), false);
}

void paintChevron(QWidget* widget, const QRect& rect, bool up) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(look::colors().mutedText, 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    const QPointF c = QRectF(rect).center();
    const double half = 4, rise = up ? -2.2 : 2.2;
    QPainterPath path;
    path.moveTo(c.x() - half, c.y() - rise);
    path.lineTo(c.x(), c.y() + rise);
    path.lineTo(c.x() + half, c.y() - rise);
    painter.drawPath(path);
}

} // namespace kc::ui
