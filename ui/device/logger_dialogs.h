#pragma once

#include <optional>
#include <vector>

#include "model/config_diff.h"
#include "ui/bridge/device_records.h"
#include "ui/bridge/logger_records.h"
#include "ui/overlay_dialog.h"

class QLineEdit;

namespace kc::ui {

// "Name this logger": the name of the logger plugged in, known by its volume identity; Save keeps it,
// Remove name takes it away, Cancel and Esc leave it as it was.
class LoggerNameDialog final : public OverlayDialog {
    Q_OBJECT
public:
    explicit LoggerNameDialog(QWidget* host);
    // Opens with the logger's identity and its name now.
    void open(const LoggerIdentity& logger);
    QLineEdit* nameEdit() const { return name_; }

signals:
    void saveRequested(const QString& name);
    void removeRequested();
    void cancelRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTexts();
    QString volumeId_;
    QLabel* lead_;
    QLineEdit* name_;
    QPushButton* remove_;
    QPushButton* cancel_;
    QPushButton* save_;
};

// "Loggers": one line per logger this computer has written, closed only by Close.
class LoggersDialog final : public OverlayDialog {
    Q_OBJECT
public:
    explicit LoggersDialog(QWidget* host);
    // The loggers, and the identity and state of the one plugged in, if any.
    void setLoggers(const LoggerList& page, const std::optional<LoggerIdentity>& plugged,
                    const std::optional<DeviceState>& pluggedState);
    QStringList lines() const;
    // name · identity · last write · profile · outcome · writes [· state]
    static QString rowLine(const LoggerSummary& row, const std::optional<DeviceState>& pluggedState);

signals:
    void closeRequested();

private:
    void showTexts();
    void showRows();

    LoggerList page_;
    std::optional<LoggerIdentity> plugged_;
    std::optional<DeviceState> pluggedState_;
    QLabel* lead_;
    QWidget* list_;
    QPushButton* close_;
};

// "Compare with logger": the settings in which the logger's pending CONFIG.TXT differs from the form,
// beside it; closed only by Close.
class CompareDialog final : public OverlayDialog {
    Q_OBJECT
public:
    explicit CompareDialog(QWidget* host);
    void setDifferences(const std::vector<kc::model::SettingDifference>& differences);
    QStringList lines() const;

signals:
    void closeRequested();

private:
    void showTexts();
    void showRows();

    std::vector<kc::model::SettingDifference> differences_;
    QLabel* lead_;
    QWidget* list_;
    QPushButton* close_;
};

} // namespace kc::ui
