#pragma once

#include <optional>

#include <QFrame>
#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;
class QScrollArea;

namespace kc::ui {

// The error notice: the latest message with a Close button, at the bottom right of the window, in front
// of everything. It never takes the keyboard focus and is announced as a status message.
class ErrorNotice final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kRightMargin = 16;
    static constexpr int kBottomMargin = 72;
    static constexpr int kMaxWidth = 360;
    static constexpr int kGap = 8; // above a bar it keeps clear of
    // A notice shows its whole text up to this height (a few import warnings in French, a system's long
    // message); only longer ones (a list of many warnings) scroll inside it.
    static constexpr int kMaxTextHeight = 360;

    explicit ErrorNotice(QWidget* window);

    // Shows `text` (replacing what was shown), or hides the notice for none.
    void display(const std::optional<QString>& text, const QString& closeText);
    QString text() const;
    // While `bar` is shown, the notice stays above it, so that it never covers the bar's buttons.
    void keepAbove(QWidget* bar);

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QLabel* label_;
    QScrollArea* scroll_;
    QPushButton* close_;
    QList<QPointer<QWidget>> bars_;
    // Where the keyboard user was before tabbing to Close; the focus goes back there when it closes.
    QPointer<QWidget> focusBeforeClose_;
};

// Lets assistive technology see the notice as a status bar; call once after the application exists.
void installNoticeAccessibility();

} // namespace kc::ui
