#pragma once

#include <QWidget>

namespace kc::ui {

// The maker's logo, drawn from its 320 × 48 description at the widget's height.
class LogoWidget final : public QWidget {
    Q_OBJECT
public:
    explicit LogoWidget(int height, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // Draws the logo into `painter` scaled so that its 48 units fill `height` pixels.
    static void paintLogo(QPainter& painter, double height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int height_;
};

} // namespace kc::ui
