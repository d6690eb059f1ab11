#pragma once

#include <QFrame>

#include "ui/device/device_volume_status.h"
#include "ui/text_catalog.h"

class QLabel;
class QPushButton;

namespace kc::ui {

// The circular status dot: grey, green when ready, amber when ambiguous.
class StatusDot final : public QWidget {
    Q_OBJECT
public:
    enum class State { Idle, Ready, Ambiguous };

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

// The strip along the bottom: whether the device's drive is connected, and the reveal and write
// actions. It keeps no state of its own.
class DeviceBar final : public QFrame {
    Q_OBJECT
public:
    explicit DeviceBar(QWidget* parent = nullptr);

    void display(const DeviceVolumeStatus& volume, const TextCatalog& catalog, bool writing, bool canWrite);

    // The status line for a device status.
    static QString statusText(const DeviceVolumeStatus& volume, const TextCatalog& catalog);

signals:
    void writeRequested();
    void revealRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    StatusDot* dot_;
    QLabel* status_;
    QPushButton* reveal_;
    QPushButton* write_;
};

} // namespace kc::ui
