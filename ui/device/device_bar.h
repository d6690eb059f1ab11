#pragma once

#include <QFrame>

#include <cstdint>
#include <optional>

#include "ui/action_availability.h"
#include "ui/bridge/device_records.h"

class QLabel;
class QPushButton;

namespace kc::ui {

// A moment (seconds since 1970) as the device state shows it: local date and time to the minute.
QString localTimeText(std::int64_t seconds);

// The circular status dot: grey, green when ready, amber when ambiguous, the accent once ejected.
class StatusDot final : public QWidget {
    Q_OBJECT
public:
    enum class State { Idle, Ready, Ambiguous, SafeToUnplug };

    explicit StatusDot(QWidget* parent = nullptr);
    void setState(State state);
    State state() const { return state_; }
    QColor color() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    State state_ = State::Idle;
};

// What the device bar shows; all of it is the controller's state.
struct DeviceBarView {
    DeviceVolumeStatus volume;
    std::optional<DeviceState> state; // what the drive holds of the hand-off, when read
    bool writing = false;
    bool canWrite = true;
    bool ejecting = false;
    bool safeToUnplug = false;
    bool armed = false;                // fleet mode writes and ejects: the bar's own write and eject wait
    std::optional<QString> loggerName; // the name the user gave the logger plugged in
    bool canName = false;              // the drive tells its volume identity
    // Why Write and Eject wait, as the shell's one rule answers it (None: they can be taken).
    Unavailable write = Unavailable::NoDrive;
    Unavailable eject = Unavailable::NoDrive;
};

// The strip along the bottom: whether the device's drive is connected, whether the device has taken
// the settings, and the reveal, eject and write actions. It keeps no state of its own.
class DeviceBar final : public QFrame {
    Q_OBJECT
public:
    explicit DeviceBar(QWidget* parent = nullptr);

    void display(const DeviceBarView& view);
    // The primary action, for the window's keyboard focus and its explanation when disabled.
    QPushButton* writeButton() const { return write_; }

    // The status line for a device status.
    static QString statusText(const DeviceBarView& view);
    // The line under it: CONFIG.TXT still waiting, or the settings taken; empty otherwise.
    static QString stateText(const DeviceBarView& view);

signals:
    void writeRequested();
    void revealRequested();
    void ejectRequested();
    void showInfoRequested();
    void nameRequested();
    void loadFromLoggerRequested();
    void compareRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    StatusDot* dot_;
    QLabel* status_;
    QWidget* stateRow_;
    QLabel* state_;
    QPushButton* showInfo_;
    QWidget* loggerRow_;
    QPushButton* name_;
    QPushButton* load_;
    QPushButton* compare_;
    QPushButton* reveal_;
    QPushButton* eject_;
    QPushButton* write_;
};

} // namespace kc::ui
