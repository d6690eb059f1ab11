/*
 * Strokes a chevron of three points, 8 units wide and 4.4 high, around the middle of a rectangle.
 */
#include "ui/chevron.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "ui/look.h"

namespace kc::ui {

void paintChevron(QWidget* widget, const QRect& rect, bool up) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(look::colors().mutedText, 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    const QPointF c = QRectF(rect).center();
    // With y growing downwards, a negative rise points up: around y = 10 the ends lie at 12.2 and
    // the tip at 7.8.
    const double half = 4, rise = up ? -2.2 : 2.2;
    QPainterPath path;
    path.moveTo(c.x() - half, c.y() - rise);
    path.lineTo(c.x(), c.y() + rise);
    path.lineTo(c.x() + half, c.y() - rise);
    painter.drawPath(path);
}

} // namespace kc::ui
