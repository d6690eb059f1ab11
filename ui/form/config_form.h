#pragma once

#include "model/device_module.h"
#include "ui/text_catalog.h"

#include <QMetaType>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace kc::ui {

class FieldFrame;
class LogModeCombo;
class SpeedMaskControl;

// Message of the first issue, in list order, with that key and level; none if there is none.
std::optional<std::string> findIssueMessage(const std::vector<kc::model::ValidationIssue>& issues,
                                            kc::model::ConfigKey key, kc::model::IssueLevel level);

// The form's own part of the style sheet, scoped to the form by its object name.
QString configFormStyleSheet();

// The ten settings in three sections. A view over the controller's model: it reports every edit through
// fieldChanged and keeps nothing but the per-field long-help toggles.
class ConfigForm : public QWidget {
    Q_OBJECT
public:
    ConfigForm(const kc::model::DeviceModule& module, const TextCatalog& catalog, QWidget* parent = nullptr);

    // Shows the model with its issues; enabled state, reasons, errors and infos are derived afresh each time.
    void display(const kc::model::ConfigModel& model, const std::vector<kc::model::ValidationIssue>& issues);

    FieldFrame* frame(kc::model::ConfigKey key) const { return frames_[static_cast<std::size_t>(key)]; }

signals:
    void fieldChanged(kc::model::ConfigKey key, const QString& value);

private:
    QComboBox* makeOptionCombo(kc::model::ConfigKey key, const QString& objectName);
    QLineEdit* makeTimeEdit(kc::model::ConfigKey key, const QString& objectName, const QString& placeholder);
    void showComboValue(QComboBox* combo, kc::model::ConfigKey key, const std::string& value);

    const kc::model::DeviceModule& module_;
    std::array<FieldFrame*, kc::model::kConfigKeyCount> frames_{};
    std::array<QComboBox*, kc::model::kConfigKeyCount> combos_{};
    LogModeCombo* logMode_ = nullptr;
    SpeedMaskControl* speedMask_ = nullptr;
    QLineEdit* wake_ = nullptr;
    QLineEdit* duration_ = nullptr;
};

} // namespace kc::ui

Q_DECLARE_METATYPE(kc::model::ConfigKey)
