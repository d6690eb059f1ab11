/*
 * Draws the emblem and wordmark into an image and paints the widget from it. The constructor
 * starts the rendering ahead of time, and the first paint event collects the result. Later paints
 * reuse the image unless the pixel ratio or the accent colour has changed, in which case it is
 * rendered again on the spot.
 */
#include "ui/shell/logo_widget.h"

#include <cmath>
#include <utility>

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include "ui/look.h"
#include "ui/shell/read_ahead.h"

namespace kc::ui {

LogoWidget::LogoWidget(const QString& brand, int height, QWidget* parent)
    : QWidget(parent), brand_(brand), height_(height), color_(look::colors().accent) {
    setObjectName(QStringLiteral("logo"));
    setAccessibleName(brand_);
    // sizeHint() reads height_, which the initialiser list has already set.
    setFixedSize(sizeHint());
    // render() is static and gets copies of its inputs, so the work does not touch the widget
    // while it is being built.
    rendering_ = readAhead([brand = brand_, height = height_, ratio = qApp->devicePixelRatio(),
                            color = color_] { return render(brand, height, ratio, color); });
}

QImage LogoWidget::render(const QString& brand, int height, qreal ratio, const QColor& color) {
    // A height of 36 gives 240 × 36, and at a ratio of 1.5 an image of 360 × 54 device pixels.
    // sizeHint() rounds the same way, so image and widget agree.
    const QSize size(static_cast<int>(std::lround(height * 320.0 / 48.0)), height);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintLogo(painter, height, brand, color);
    return image;
}

QSize LogoWidget::sizeHint() const {
    return {static_cast<int>(std::lround(height_ * 320.0 / 48.0)), height_};
}

int LogoWidget::emblemWidth() const {
    // The ring ends at 37.25 units and the wordmark starts at 48.
    return static_cast<int>(std::ceil(height_ * 42.0 / 48.0));
}

void LogoWidget::setWordmarkShown(bool shown) {
    // The image stays whole; the narrower widget shows only its left part.
    setFixedWidth(shown ? sizeHint().width() : emblemWidth());
}

void LogoWidget::paintLogo(QPainter& painter, double height, const QString& brand, const QColor& accent) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are in logo units; at height 36 the scale is 0.75 and the ring's
    // radius of 14 becomes 10.5 pixels.
    painter.scale(height / 48.0, height / 48.0);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(accent, 2.5));
    painter.drawEllipse(QPointF(22, 24), 14, 14);

    QColor faint = accent;
    faint.setAlphaF(0.35);
    painter.setPen(QPen(faint, 1.25));
    painter.drawLine(QPointF(22, 10), QPointF(22, 38));
    painter.drawLine(QPointF(8, 24), QPointF(36, 24));

    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(QPointF(22, 24), 5, 5);

    QFont font;
    font.setFamilies({QStringLiteral("Helvetica Neue"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(22);
    font.setWeight(QFont::DemiBold); // 600
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.04 * 22);
    // As a path the text is filled with the accent brush set for the centre dot, and the font's 22
    // pixels scale with the other units.
    QPainterPath word;
    word.addText(QPointF(48, 31), font, brand);
    painter.drawPath(word);
    painter.restore();
}

void LogoWidget::paintEvent(QPaintEvent*) {
    // get() waits if the rendering is still running and leaves the future invalid, so this happens
    // once.
    if (rendering_.valid())
        image_ = rendering_.get();
    const qreal ratio = devicePixelRatioF();
    const QColor color = look::colors().accent;
    if (image_.isNull() || !qFuzzyCompare(image_.devicePixelRatio(), ratio) || color != color_) {
        color_ = color;
        image_ = render(brand_, height_, ratio, color_);
    }
    QPainter painter(this);
    // The image carries its pixel ratio, so it is drawn at its logical size, and a narrower widget
    // clips the wordmark.
    painter.drawImage(QPoint(0, 0), image_);
}

} // namespace kc::ui
