#pragma once

#include <QImage>
#include <QWidget>

#include <future>

namespace kc::ui {

// The maker's logo, drawn from its 320 × 48 description at the widget's height, with `brand` as its
// wordmark and accessible name. Drawn once into an image (begun on a thread of its own while the window is
// built) and painted from it: its wordmark is a text outline that takes longer to fill than anything else in
// the window's bar.
class LogoWidget final : public QWidget {
    Q_OBJECT
public:
    LogoWidget(const QString& brand, int height, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Without its wordmark the logo is its emblem alone: for a window too narrow for the whole top bar.
    void setWordmarkShown(bool shown);
    bool isWordmarkShown() const { return width() == sizeHint().width(); }
    int emblemWidth() const;

    // Draws the logo into `painter` in `accent`, scaled so that its 48 units fill `height` pixels.
    static void paintLogo(QPainter& painter, double height, const QString& brand, const QColor& accent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The logo at `ratio` device pixels per pixel, on a transparent background.
    static QImage render(const QString& brand, int height, qreal ratio, const QColor& color);

    QString brand_;
    int height_;
    QColor color_;                  // the look's accent the image is drawn in
    std::future<QImage> rendering_; // begun at construction, for the application's pixel ratio
    QImage image_;
};

} // namespace kc::ui
