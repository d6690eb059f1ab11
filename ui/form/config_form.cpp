#include "ui/form/config_form.h"

#include "ui/form/field_dictionary.h"
#include "ui/form/field_frame.h"
#include "ui/form/form_combo_box.h"
#include "ui/form/log_mode_combo.h"
#include "ui/form/speed_mask_control.h"
#include "ui/look.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kc::ui {

using kc::model::ConfigKey;

namespace {

constexpr int kControlHeight = 34;

QString fromStd(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Names the field's child widgets ("WakeFrame", "WakeError", ...).
QString keyText(ConfigKey key) {
    return fromStd(kc::model::keyName(key));
}

std::optional<QString> toQt(const std::optional<std::string>& s) {
    return s ? std::optional<QString>(QString::fromStdString(*s)) : std::nullopt;
}

} // namespace

std::optional<std::string> findIssueMessage(const std::vector<kc::model::ValidationIssue>& issues,
                                            ConfigKey key, kc::model::IssueLevel level) {
    for (const auto& issue : issues) {
        if (issue.key == key && issue.level == level)
            return issue.message;
    }
    return std::nullopt;
}

QString configFormStyleSheet() {
    // Style sheets take whole pixels only; 8.625 pt is the short help's 11.5 px at 96 logical dots per inch.
    return look::withColors(QStringLiteral(R"(
#configForm QFrame[role="section"] { border: none; border-bottom: 1px solid %BORDER%; }
#configForm QFrame[role="section"][last="true"] { border-bottom: none; }
#configForm QFrame[role="field"] { border: none; }
#configForm QLabel[role="sectionHeading"] { font-size: 13px; font-weight: 650; color: %TEXT%; }
#configForm QLabel[role="sectionIntro"] { font-size: 12px; color: %MUTED%; }
#configForm QLabel[role="fieldLabel"] { font-weight: 600; color: %TEXT%; }
#configForm QLabel[role="shortHelp"] { font-size: 8.625pt; color: %MUTED%; }
#configForm QLabel[noteText="true"] { font-size: 12px; }
#configForm QLabel[role="longHelp"] { color: %SECONDARY%; }
#configForm QLabel[role="reason"], #configForm QLabel[role="info"] { color: %WARNING%; }
#configForm QLabel[role="error"] { color: %DANGER%; }
#configForm QPushButton[role="help"] {
    min-width: 18px; max-width: 18px; min-height: 18px; max-height: 18px; padding: 0;
    border: 1px solid %BORDER%; border-radius: 10px; background: %PANEL%; color: %MUTED%;
}
#configForm QPushButton[role="help"]:checked { background: %HELP_FILL%; }
#configForm QComboBox, #configForm QLineEdit, #configForm QSpinBox {
    border: 1px solid %BORDER%; border-radius: 7px; padding: 0 10px; background: %PANEL%; color: %TEXT%;
}
#configForm QComboBox:focus, #configForm QLineEdit:focus, #configForm QSpinBox:focus { border-color: %ACCENT%; }
#configForm QSpinBox { padding-right: 20px; }
#configForm QSpinBox::up-button, #configForm QSpinBox::down-button {
    subcontrol-origin: border; width: 20px; height: 16px; border: none; background: transparent;
}
#configForm QSpinBox::up-button { subcontrol-position: top right; }
#configForm QSpinBox::down-button { subcontrol-position: bottom right; }
#configForm QSpinBox::up-arrow, #configForm QSpinBox::down-arrow { image: none; width: 0; height: 0; }
#configForm QComboBox::drop-down { border: none; width: 24px; }
#configForm QComboBox { combobox-popup: 0; }
#configForm QComboBox QAbstractItemView {
    background: %PANEL%; color: %TEXT%; border: 1px solid %BORDER%; outline: 0; padding: 4px 0;
    selection-background-color: %SELECTED%; selection-color: %TEXT%;
}
#configForm QComboBox QAbstractItemView::item { min-height: 26px; padding-left: 6px; }
#configForm QComboBox[invalid="true"], #configForm QLineEdit[invalid="true"], #configForm QSpinBox[invalid="true"] {
    border-color: %DANGER%;
}
)"));
}

ConfigForm::ConfigForm(const kc::model::DeviceModule& module, const TextCatalog& catalog, QWidget* parent)
    : QWidget(parent), module_(module) {
    setObjectName(QStringLiteral("configForm"));
    setStyleSheet(configFormStyleSheet());

    // Each frame is born inside its section: moving a finished frame would restyle all of it again.
    auto makeField = [this, &catalog](ConfigKey key, QWidget* control, QWidget* section) {
        auto* frame = new FieldFrame(keyText(key), fieldInfo(key), catalog, control, section);
        frames_[static_cast<std::size_t>(key)] = frame;
        return frame;
    };

    auto* timeZone = makeOptionCombo(ConfigKey::TimeZone, QStringLiteral("timeZoneCombo"));
    auto* motion =
        makeOptionCombo(ConfigKey::MotionDetectionMode, QStringLiteral("motionDetectionModeCombo"));
    auto* format = makeOptionCombo(ConfigKey::Format, QStringLiteral("formatCombo"));
    auto* fusion = makeOptionCombo(ConfigKey::Fusion, QStringLiteral("fusionCombo"));

    logMode_ = new LogModeCombo(this);
    logMode_->setObjectName(QStringLiteral("logModeCombo"));
    logMode_->setFixedHeight(kControlHeight);
    connect(logMode_, &LogModeCombo::valueChosen, this,
            [this](const QString& value) { emit fieldChanged(ConfigKey::LogMode, value); });

    speedMask_ = new SpeedMaskControl(catalog, this);
    speedMask_->setAccessibleName(fieldInfo(ConfigKey::SpeedMask).label);
    for (QWidget* w :
         {static_cast<QWidget*>(speedMask_->modeCombo()), static_cast<QWidget*>(speedMask_->valueSpin()),
          static_cast<QWidget*>(speedMask_->unitCombo())})
        w->setFixedHeight(kControlHeight);
    connect(speedMask_, &SpeedMaskControl::edited, this,
            [this](const QString& value) { emit fieldChanged(ConfigKey::SpeedMask, value); });

    auto* oneTrack = makeOptionCombo(ConfigKey::OneTrackPerDay, QStringLiteral("oneTrackPerDayCombo"));
    auto* schedule = makeOptionCombo(ConfigKey::Schedule, QStringLiteral("scheduleCombo"));
    // The placeholders show the defaults that turning scheduled power-on on fills in.
    const kc::model::ConfigModel defaults = module_.getDefaultModel();
    wake_ = makeTimeEdit(ConfigKey::Wake, QStringLiteral("wakeEdit"), fromStd(defaults.get(ConfigKey::Wake)));
    duration_ = makeTimeEdit(ConfigKey::Duration, QStringLiteral("durationEdit"),
                             fromStd(defaults.get(ConfigKey::Duration)));

    struct Section {
        QString name;
        QString heading;
        QString intro;
        std::vector<std::pair<ConfigKey, QWidget*>> fields;
    };
    const std::vector<Section> sections = {
        {QStringLiteral("settings"),
         catalog.settings,
         sectionIntros().settings,
         {{ConfigKey::TimeZone, timeZone}, {ConfigKey::MotionDetectionMode, motion}}},
        {QStringLiteral("record"),
         catalog.record,
         sectionIntros().record,
         {{ConfigKey::Format, format},
          {ConfigKey::Fusion, fusion},
          {ConfigKey::LogMode, logMode_},
          {ConfigKey::SpeedMask, speedMask_},
          {ConfigKey::OneTrackPerDay, oneTrack}}},
        {QStringLiteral("schedule"),
         catalog.schedule,
         sectionIntros().schedule,
         {{ConfigKey::Schedule, schedule}, {ConfigKey::Wake, wake_}, {ConfigKey::Duration, duration_}}},
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(22);
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const Section& section = sections[s];
        auto* box = new QFrame(this);
        box->setObjectName(section.name + QStringLiteral("Section"));
        box->setProperty("role", QStringLiteral("section"));
        box->setProperty("last", s + 1 == sections.size());
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 8);
        boxLayout->setSpacing(0);

        auto* heading = new QLabel(section.heading, box);
        heading->setObjectName(section.name + QStringLiteral("Heading"));
        heading->setProperty("role", QStringLiteral("sectionHeading"));
        auto* intro = new QLabel(section.intro, box);
        intro->setObjectName(section.name + QStringLiteral("Intro"));
        intro->setProperty("role", QStringLiteral("sectionIntro"));
        intro->setWordWrap(true);
        boxLayout->addWidget(heading);
        boxLayout->addSpacing(8);
        boxLayout->addWidget(intro);
        boxLayout->addSpacing(12);
        for (const auto& [key, control] : section.fields) {
            boxLayout->addWidget(makeField(key, control, box));
            boxLayout->addSpacing(14);
        }
        layout->addWidget(box);
    }
    layout->addStretch(1);
}

QComboBox* ConfigForm::makeOptionCombo(ConfigKey key, const QString& objectName) {
    auto* combo = new FormComboBox(this);
    combo->setObjectName(objectName);
    combo->setFixedHeight(kControlHeight);
    const FieldInfo& info = fieldInfo(key);
    if (info.options.empty()) {
        // TimeZone: each value of the value set is its own text.
        for (std::string_view value : kc::model::timeZones())
            combo->addItem(fromStd(value), fromStd(value));
    } else {
        for (const FieldOption& option : info.options)
            combo->addItem(option.text, option.value);
    }
    combo->setMaxVisibleItems(16);
    combos_[static_cast<std::size_t>(key)] = combo;
    connect(combo, &QComboBox::activated, this,
            [this, key, combo](int index) { emit fieldChanged(key, combo->itemData(index).toString()); });
    return combo;
}

QLineEdit* ConfigForm::makeTimeEdit(ConfigKey key, const QString& objectName, const QString& placeholder) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(placeholder);
    edit->setFixedHeight(kControlHeight);
    connect(edit, &QLineEdit::textEdited, this,
            [this, key](const QString& text) { emit fieldChanged(key, text); });
    return edit;
}

void ConfigForm::showComboValue(QComboBox* combo, ConfigKey key, const std::string& value) {
    // "csv" is the "CSV" option where the rules compare the value upper-cased.
    const QString shown = fromStd(module_.comparesUpperCased(key) ? kc::model::toUpper(value) : value);
    int index = -1;
    if (auto* grouped = qobject_cast<LogModeCombo*>(combo))
        index = grouped->indexOfValue(shown);
    else
        index = combo->findData(shown);
    // A value that is none of the options stays in the model; the closed drop-down shows it as typed.
    combo->setPlaceholderText(index < 0 ? fromStd(value) : QString());
    if (combo->currentIndex() != index)
        combo->setCurrentIndex(index);
}

void ConfigForm::display(const kc::model::ConfigModel& model,
                         const std::vector<kc::model::ValidationIssue>& issues) {
    for (ConfigKey key : kc::model::kAllConfigKeys) {
        const std::string& value = model.get(key);
        FieldFrame* frame = frames_[static_cast<std::size_t>(key)];
        QWidget* control = frame->control();
        {
            const QSignalBlocker block(control);
            if (key == ConfigKey::LogMode)
                showComboValue(logMode_, key, value);
            else if (key == ConfigKey::SpeedMask)
                speedMask_->display(value);
            else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                // Only when it differs, so that the cursor of a box being typed in stays where it is.
                if (edit->text() != fromStd(value))
                    edit->setText(fromStd(value));
            } else if (auto* combo = qobject_cast<QComboBox*>(control))
                showComboValue(combo, key, value);
        }

        FieldFrame::State state;
        state.enabled = module_.isAlwaysEnabled(key) || module_.isFieldEnabled(model, key);
        if (!state.enabled)
            state.reason = toQt(module_.fieldDisabledReason(model, key));
        state.error = toQt(findIssueMessage(issues, key, kc::model::IssueLevel::Error));
        if (key == ConfigKey::TimeZone)
            state.info = toQt(findIssueMessage(issues, key, kc::model::IssueLevel::Info));
        frame->setState(state);
    }
}

} // namespace kc::ui
