#pragma once

#include <QFrame>

#include "ui/fleet/fleet_controller.h"

class QLabel;
class QPushButton;

namespace kc::ui {

// The strip above the device bar while fleet mode runs, and after it until closed: done / to do, what
// happens now, the last device's result, and Stop (or Close once the run is over).
class FleetPanel final : public QFrame {
    Q_OBJECT
public:
    explicit FleetPanel(QWidget* parent = nullptr);

    void display(const FleetController& fleet);

    QLabel* progressLabel() const { return progress_; }
    QLabel* stateLabel() const { return state_; }
    QLabel* lastDriveLabel() const { return last_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* closeButton() const { return close_; }

signals:
    void stopRequested();
    void closeRequested();

private:
    QLabel* progress_;
    QLabel* state_;
    QLabel* last_;
    QPushButton* stop_;
    QPushButton* close_;
};

} // namespace kc::ui
