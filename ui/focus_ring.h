#pragma once

#include <QFocusFrame>
#include <QList>
#include <QPointer>

namespace kc::ui::accessibility {

// A ring in the accent colour around whichever control has the keyboard focus, following its shape and
// drawn outside it, so that it shows on a primary button as well as on a white one.
class FocusRing final : public QFocusFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 2;
    static constexpr int kGap = 2;

    // Follows the focus inside `window`.
    explicit FocusRing(QWidget* window);

    QWidget* target() const { return target_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* widget);
    void place();
    void unwatch();

    QWidget* window_;
    QPointer<QWidget> target_;
    QList<QPointer<QWidget>> watched_;
};

} // namespace kc::ui::accessibility
