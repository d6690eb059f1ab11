#pragma once

#include "model/device_module.h"

#include <QMetaType>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QVBoxLayout;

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
    // Whole builds every field now. ScreenFirst builds what a window of its first size shows and leaves the
    // fields below for buildNextField(), which the window calls once its first frame is on the screen; until
    // then frame() has no frame for them.
    enum class Build { Whole, ScreenFirst };
    ConfigForm(const kc::model::DeviceModule& module, QWidget* parent = nullptr, Build build = Build::Whole);

    // Builds the next field not built yet (with its section's heading when it is the section's first);
    // nothing once all are. Show the model again afterwards.
    void buildNextField();
    bool isComplete() const { return sections_.empty(); }

    // Shows the model with its issues; enabled state, reasons, errors and infos are derived afresh each time.
    void display(const kc::model::ConfigModel& model, const std::vector<kc::model::ValidationIssue>& issues);

    // The field's frame; none while the field is not built yet.
    FieldFrame* frame(kc::model::ConfigKey key) const { return frames_[static_cast<std::size_t>(key)]; }

signals:
    void fieldChanged(kc::model::ConfigKey key, const QString& value);
    // Sent just before a fieldChanged that typing in a text or number box made; typingFinished once that
    // box loses the focus or takes Enter. The keystrokes in between are one edit.
    void typingInto(kc::model::ConfigKey key);
    void typingFinished();

private:
    struct Section {
        QString name;
        QString heading;
        QString intro;
        std::vector<std::pair<kc::model::ConfigKey, std::function<QWidget*(QWidget*)>>> fields;
    };
    // Builds fields in order from where the last call stopped, up to stopAt (not included) or to the end.
    void buildFields(std::optional<kc::model::ConfigKey> stopAt);
    void showIfLate(QWidget* widget);
    QComboBox* makeOptionCombo(kc::model::ConfigKey key, const QString& objectName, QWidget* parent);
    QLineEdit* makeTimeEdit(kc::model::ConfigKey key, const QString& objectName, const QString& placeholder,
                            QWidget* parent);
    void showComboValue(QComboBox* combo, kc::model::ConfigKey key, const std::string& value);

    const kc::model::DeviceModule& module_;
    std::vector<Section> sections_; // what is still to build: emptied once all is
    std::size_t nextSection_ = 0;
    std::size_t nextField_ = 0;
    QVBoxLayout* layout_ = nullptr;
    QVBoxLayout* sectionLayout_ = nullptr;
    std::array<FieldFrame*, kc::model::kConfigKeyCount> frames_{};
    std::array<QComboBox*, kc::model::kConfigKeyCount> combos_{};
    LogModeCombo* logMode_ = nullptr;
    SpeedMaskControl* speedMask_ = nullptr;
    QLineEdit* wake_ = nullptr;
    QLineEdit* duration_ = nullptr;
};

} // namespace kc::ui

Q_DECLARE_METATYPE(kc::model::ConfigKey)
