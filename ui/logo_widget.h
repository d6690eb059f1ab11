#pragma once

#include <QWidget>

namespace kc::ui {

// The maker's logo, drawn from its 320 × 48 description at the widget's height, with `brand` as its
// wordmark and accessible name.
class LogoWidget final : public QWidget {
    Q_OBJECT
public:
    LogoWidget(const QString& brand, int height, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // Draws the logo into `painter` scaled so that its 48 units fill `height` pixels.
    static void paintLogo(QPainter& painter, double height, const QString& brand);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString brand_;
    int height_;
};

} // namespace kc::ui
