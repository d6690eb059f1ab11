#pragma once

#include <optional>
#include <vector>

#include "model/config_diff.h"
#include "ui/bridge/device_records.h"
#include "ui/bridge/logger_records.h"
#include "ui/overlay_dialog.h"
#include "ui/text_catalog.h"

class QLineEdit;

namespace kc::ui {

// "Name this logger": the name of the logger plugged in, known by its volume identity; Save keeps it,
// Remove name takes it away, Cancel and Esc leave it as it was.
class LoggerNameDialog final : public OverlayDialog {
    Q_OBJECT
public:
    explicit LoggerNameDialog(QWidget* host);
    void setTexts(const TextCatalog& catalog);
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
    TextCatalog catalog_;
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
    void setTexts(const TextCatalog& catalog);
    // The loggers, and the identity and state of the one plugged in, if any.
    void setLoggers(const LoggerList& page, const std::optional<LoggerIdentity>& plugged,
                    const std::optional<DeviceState>& pluggedState);
    QStringList lines() const;
    // name · identity · last write · profile · outcome · writes [· state]
    static QString rowLine(const LoggerSummary& row, const std::optional<DeviceState>& pluggedState,
                           const TextCatalog& catalog);

signals:
    void closeRequested();

private:
    void showRows();

    TextCatalog catalog_;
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
    void setTexts(const TextCatalog& catalog);
    void setDifferences(const std::vector<kc::model::SettingDifference>& differences);
    QStringList lines() const;

signals:
    void closeRequested();

private:
    void showRows();

    TextCatalog catalog_;
    std::vector<kc::model::SettingDifference> differences_;
    QLabel* lead_;
    QWidget* list_;
    QPushButton* close_;
};

} // namespace kc::ui
