#pragma once

#include "ui/overlay_dialog.h"

class QSpinBox;

namespace kc::ui {

// "Write to several devices…": what fleet mode does, and how many devices. Escape and Cancel cancel.
class FleetDialog final : public OverlayDialog {
    Q_OBJECT
public:
    static constexpr int kMaxCount = 999;
    static constexpr int kInitialCount = 3;

    explicit FleetDialog(QWidget* host);
    // Every opening starts again from the initial count, with the count focused.
    void open();

    QSpinBox* countBox() const { return count_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* rosterButton() const { return roster_; }

signals:
    void cancelRequested();
    void startRequested(int count);
    // Start with a roster instead of the form's configuration: each logger gets its row's profile.
    void rosterRequested(int count);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* lead_;
    QLabel* countLabel_;
    QSpinBox* count_;
    QPushButton* cancel_;
    QPushButton* roster_;
    QPushButton* start_;
};

} // namespace kc::ui
