#pragma once

#include <QFocusFrame>
#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

namespace kc::ui::accessibility {

// Gives assistive technology the roles and states Qt leaves out: the window as a frame, the in-window
// dialogs as modal dialogs (hiding what lies behind them), the profile entries as selectable list items,
// and drop-downs, text boxes and number boxes that keep their own names and describe themselves with
// their help or error, never with a placeholder.
// Call once after the application exists.
void install();

// Says `text` to assistive technology at once: an alert event, and where Qt has it, an announcement.
void announce(QWidget* source, const QString& text);

// The widgets under `root` that Tab can reach now (shown, enabled, taking Tab focus), in reading order:
// top to bottom, then left to right.
QList<QWidget*> tabStopsIn(QWidget* root);

// Moves the focus to the next (or previous) widget of `chain` after the focused one, wrapping around.
// Returns false when the chain is empty.
bool moveFocusAlong(const QList<QWidget*>& chain, bool next);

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
