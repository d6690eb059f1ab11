/*
 * Builds the configuration form from a table of sections and shows a model in it. The constructor
 * fills the table with a maker for each field's control; buildFields() walks it from a cursor kept
 * in nextSection_ and nextField_, so that building can stop and be taken up again by
 * buildNextField(). Finished frames are stored by key in frames_, where display() finds them.
 * Edits leave as fieldChanged, with typingInto and typingFinished marking typed input; the form
 * changes no model itself. A field built late shows its value at the next display().
 */
#include "ui/form/config_form.h"

#include "ui/form/field_dictionary.h"
#include "ui/form/field_frame.h"
#include "ui/form/form_combo_box.h"
#include "ui/form/log_mode_combo.h"
#include "ui/form/speed_mask_control.h"
#include "ui/look.h"
#include "ui/translation.h"
#include "ui/wrapped_text_label.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kc::ui {

using kc::model::ConfigKey;

namespace {

// Shared by the drop-downs, the time boxes and the three parts of the speed mask, so that they are
// equally high.
constexpr int kControlHeight = 34;

// The size is passed along because a string_view need not end in a null character.
QString fromStd(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Names the field's child widgets ("WakeFrame", "WakeError", ...).
QString keyText(ConfigKey key) {
    return fromStd(kc::model::keyName(key));
}

// A message of the model, in the window's language.
std::optional<QString> toQt(const std::optional<std::string>& s) {
    return s ? std::optional<QString>(shownRecordedText(*s)) : std::nullopt;
}

} // namespace

// The first issue that matches both key and level wins, so the order of the list decides between
// several. An issue of the same key at another level is passed over.
std::optional<std::string> findIssueMessage(const std::vector<kc::model::ValidationIssue>& issues,
                                            ConfigKey key, kc::model::IssueLevel level) {
    for (const auto& issue : issues) {
        if (issue.key == key && issue.level == level)
            return issue.message;
    }
    return std::nullopt;
}

// The sheet is a template: the help button's size and radius are put in here, and look::withLook()
// gets the text with its other %NAME% marks still in place. The selectors match the "role", "last"
// and "invalid" properties, so a widget without the right property goes unstyled.
QString configFormStyleSheet() {
    // Style sheets take whole pixels only; 8.625 pt is the short help's 11.5 px at 96 logical dots per inch.
    // The "?" buttons grow with a larger desktop font, as their sign does.
    QString css = QStringLiteral(R"(
#configForm QFrame[role="section"] { border: none; border-bottom: 1px solid %BORDER%; }
#configForm QFrame[role="section"][last="true"] { border-bottom: none; }
#configForm QFrame[role="field"] { border: none; }
#configForm QLabel[role="sectionHeading"] { font-size: 13px; font-weight: 650; color: %TEXT%; }
#configForm QLabel[role="sectionIntro"] { font-size: 12px; color: %MUTED%; }
#configForm QLabel[role="fieldLabel"] { font-weight: 600; color: %TEXT%; }
#configForm QLabel[role="shortHelp"] { font-size: 8.625pt; color: %MUTED%; }
#configForm QLabel[noteText="true"] { font-size: 12px; }
#configForm QLabel[role="longHelp"] { color: %SECONDARY%; }
#configForm QLabel[role="reason"], #configForm QLabel[role="info"] { color: %WARNING_TEXT%; }
#configForm QLabel[role="error"] { color: %DANGER%; }
#configForm QPushButton[role="help"] {
    min-width: %HELP_SIZE%px; max-width: %HELP_SIZE%px; min-height: %HELP_SIZE%px; max-height: %HELP_SIZE%px;
    padding: 0; border: 1px solid %BORDER%; border-radius: %HELP_RADIUS%px; background: %PANEL%; color: %MUTED%;
}
#configForm QPushButton[role="help"]:checked { background: %HELP_FILL%; color: %MUTED_ON_FILL%; }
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
)");
    css.replace(QStringLiteral("%HELP_SIZE%"), QString::number(look::fontPx(18)));
    // Half the size at most: a larger radius would square the circle off.
    css.replace(QStringLiteral("%HELP_RADIUS%"), QString::number(look::fontPx(18) / 2));
    return look::withLook(css);
}

ConfigForm::ConfigForm(const kc::model::DeviceModule& module, QWidget* parent, Build build)
    : QWidget(parent), module_(module) {
    setObjectName(QStringLiteral("configForm"));
    setStyleSheet(configFormStyleSheet());

    using Maker = FieldFrame::ControlMaker;
    // The makers copy what they need: with Build::ScreenFirst some of them run after the
    // constructor has returned, when its local variables are gone.
    const auto optionCombo = [this](ConfigKey key, const QString& objectName) -> Maker {
        return [this, key, objectName](QWidget* frame) {
            return makeOptionCombo(key, objectName, frame);
        };
    };
    // logMode_ is set only when this maker runs. display() uses it only once the field's frame
    // exists.
    const Maker logMode = [this](QWidget* frame) {
        logMode_ = new LogModeCombo(frame);
        logMode_->setObjectName(QStringLiteral("logModeCombo"));
        logMode_->setFixedHeight(kControlHeight);
        connect(logMode_, &LogModeCombo::valueChosen, this,
                [this](const QString& value) { emit fieldChanged(ConfigKey::LogMode, value); });
        return logMode_;
    };
    const Maker speedMask = [this](QWidget* frame) {
        speedMask_ = new SpeedMaskControl(frame);
        speedMask_->setAccessibleName(fieldInfo(ConfigKey::SpeedMask).label);
        // The casts give the list one element type, as the three parts are of different widget
        // classes.
        for (QWidget* w :
             {static_cast<QWidget*>(speedMask_->modeCombo()), static_cast<QWidget*>(speedMask_->valueSpin()),
              static_cast<QWidget*>(speedMask_->unitCombo())})
            w->setFixedHeight(kControlHeight);
        // The same three steps as for a time box: typing begins, a value is sent, typing ends.
        connect(speedMask_, &SpeedMaskControl::amountEditing, this,
                [this] { emit typingInto(ConfigKey::SpeedMask); });
        connect(speedMask_, &SpeedMaskControl::edited, this,
                [this](const QString& value) { emit fieldChanged(ConfigKey::SpeedMask, value); });
        connect(speedMask_, &SpeedMaskControl::amountEditingFinished, this, &ConfigForm::typingFinished);
        return speedMask_;
    };
    // The placeholders show the defaults that turning scheduled power-on on fills in.
    const kc::model::ConfigModel defaults = module_.getDefaultModel();
    // The placeholder is copied into the maker, since defaults does not outlive the constructor.
    const Maker wake = [this, placeholder = fromStd(defaults.get(ConfigKey::Wake))](QWidget* frame) {
        wake_ = makeTimeEdit(ConfigKey::Wake, QStringLiteral("wakeEdit"), placeholder, frame);
        return wake_;
    };
    const Maker duration = [this, placeholder = fromStd(defaults.get(ConfigKey::Duration))](QWidget* frame) {
        duration_ = makeTimeEdit(ConfigKey::Duration, QStringLiteral("durationEdit"), placeholder, frame);
        return duration_;
    };

    // The order here is both the order on the screen and the order of building. Stopping at
    // SpeedMask means that the five fields before it, TimeZone to LogMode, are built first. The
    // first text of a section is the stem of its object names, as in "settingsSection" and
    // "settingsHeading".
    sections_ = {
        {QStringLiteral("settings"),
         tr("Settings"),
         sectionIntros().settings,
         {{ConfigKey::TimeZone, optionCombo(ConfigKey::TimeZone, QStringLiteral("timeZoneCombo"))},
          {ConfigKey::MotionDetectionMode,
           optionCombo(ConfigKey::MotionDetectionMode, QStringLiteral("motionDetectionModeCombo"))}}},
        {QStringLiteral("record"),
         tr("Record"),
         sectionIntros().record,
         {{ConfigKey::Format, optionCombo(ConfigKey::Format, QStringLiteral("formatCombo"))},
          {ConfigKey::Fusion, optionCombo(ConfigKey::Fusion, QStringLiteral("fusionCombo"))},
          {ConfigKey::LogMode, logMode},
          {ConfigKey::SpeedMask, speedMask},
          {ConfigKey::OneTrackPerDay,
           optionCombo(ConfigKey::OneTrackPerDay, QStringLiteral("oneTrackPerDayCombo"))}}},
        {QStringLiteral("schedule"),
         tr("Schedule"),
         sectionIntros().schedule,
         {{ConfigKey::Schedule, optionCombo(ConfigKey::Schedule, QStringLiteral("scheduleCombo"))},
          {ConfigKey::Wake, wake},
          {ConfigKey::Duration, duration}}},
    };

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(22);
    // Added before any section, the stretch stays last and takes the height left over, so that the
    // sections keep to the top.
    layout_->addStretch(1);
    // A window of its first size shows the form down to the logging mode; what lies below is built once
    // the first frame is on the screen.
    buildFields(build == Build::ScreenFirst ? ConfigKey::SpeedMask : std::optional<ConfigKey>());
}

// While the constructor runs the form is not visible yet, so this does nothing and the first
// fields appear together with the form.
void ConfigForm::showIfLate(QWidget* widget) {
    // A widget added to a form already on the screen would only show once the event loop gets to it; it
    // shows now, so that it is there for the keyboard and for assistive technology at once.
    if (isVisible())
        widget->show();
}

// Builds one field for each call, by asking buildFields() to stop at the one after it. With the
// cursor at section 1, field 3 (SpeedMask), the stop is OneTrackPerDay. From OneTrackPerDay, field
// 5 is past the end of the section, so the stop is Schedule, the first field of section 2. After
// Duration there is no next field, and the build runs to the end.
void ConfigForm::buildNextField() {
    // Must come first: after the last field sections_ is empty, and the lookups below would read
    // past its end.
    if (isComplete())
        return;
    // The field after the next one, where this call stops.
    std::size_t section = nextSection_;
    std::size_t field = nextField_ + 1;
    if (field >= sections_[section].fields.size()) {
        ++section;
        field = 0;
    }
    buildFields(section < sections_.size() ? std::optional(sections_[section].fields[field].first)
                                           : std::nullopt);
}

// Builds from the cursor up to stopAt, which is itself left unbuilt. An empty stopAt equals no
// key, so everything that remains is built. Returning early leaves the cursor on the field to
// build next.
void ConfigForm::buildFields(std::optional<ConfigKey> stopAt) {
    // nextField_ goes back to 0 only when a section is finished; a return from inside skips this
    // step, so the next call goes on in the middle of the section.
    for (; nextSection_ < sections_.size(); ++nextSection_, nextField_ = 0) {
        const Section& section = sections_[nextSection_];
        // Checked before the section's box is made, so that stopping at a first field does not
        // leave a heading with nothing below it.
        if (nextField_ < section.fields.size() && stopAt == section.fields[nextField_].first)
            return;
        // A section is begun only at its first field. When building resumes further on,
        // sectionLayout_ still points to the layout of the box made earlier.
        if (nextField_ == 0) {
            auto* box = new QFrame(this);
            box->setObjectName(section.name + QStringLiteral("Section"));
            box->setProperty("role", QStringLiteral("section"));
            // True for the third of the three sections (2 + 1 == 3), where the style sheet then
            // leaves out the dividing line.
            box->setProperty("last", nextSection_ + 1 == sections_.size());
            sectionLayout_ = new QVBoxLayout(box);
            sectionLayout_->setContentsMargins(0, 0, 0, 8);
            sectionLayout_->setSpacing(0);
            auto* heading = new QLabel(section.heading, box);
            heading->setObjectName(section.name + QStringLiteral("Heading"));
            heading->setProperty("role", QStringLiteral("sectionHeading"));
            auto* intro = new WrappedTextLabel(section.intro, box);
            intro->setObjectName(section.name + QStringLiteral("Intro"));
            intro->setProperty("role", QStringLiteral("sectionIntro"));
            sectionLayout_->addWidget(heading);
            sectionLayout_->addSpacing(8);
            sectionLayout_->addWidget(intro);
            sectionLayout_->addSpacing(12);
            // With just the stretch in the layout, count() is 1 and the box goes in at 0; the
            // second box goes in at 1.
            layout_->insertWidget(layout_->count() - 1, box); // before the closing stretch
            showIfLate(box);
        }
        // Each frame is born inside its section and each control inside its frame: a widget moved to another
        // parent works out its whole look again.
        QWidget* box = sectionLayout_->parentWidget();
        for (; nextField_ < section.fields.size(); ++nextField_) {
            const auto& [key, makeControl] = section.fields[nextField_];
            if (stopAt == key)
                return;
            auto* frame = new FieldFrame(keyText(key), fieldInfo(key), makeControl, box);
            // The key's numeric value is the index. An entry that is still null tells display()
            // that the field is not built.
            frames_[static_cast<std::size_t>(key)] = frame;
            sectionLayout_->addWidget(frame);
            sectionLayout_->addSpacing(14);
            showIfLate(frame);
        }
    }
    // Safe only here, after the loops: inside them, section and makeControl refer into this list.
    sections_.clear(); // the controls' makers are not needed any more
}

// Each entry has a text to show and, as its data, the value for the model. Edits send the data and
// showComboValue() searches it, so a translated text never reaches the model.
QComboBox* ConfigForm::makeOptionCombo(ConfigKey key, const QString& objectName, QWidget* parent) {
    auto* combo = new FormComboBox(parent);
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
    // Takes effect together with "combobox-popup: 0" in the style sheet; styles that open a combo
    // box as a popup menu ignore the limit.
    combo->setMaxVisibleItems(16);
    combos_[static_cast<std::size_t>(key)] = combo;
    // activated comes only from a choice by the user, not from setCurrentIndex(), so showing a
    // model is not reported as an edit.
    connect(combo, &QComboBox::activated, this,
            [this, key, combo](int index) { emit fieldChanged(key, combo->itemData(index).toString()); });
    return combo;
}

QLineEdit* ConfigForm::makeTimeEdit(ConfigKey key, const QString& objectName, const QString& placeholder,
                                    QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(placeholder);
    edit->setFixedHeight(kControlHeight);
    // textEdited, unlike textChanged, is not sent for setText(), so display() does not come back
    // as an edit. typingInto goes out first, so that a listener knows of the typing before the new
    // value arrives.
    connect(edit, &QLineEdit::textEdited, this, [this, key](const QString& text) {
        emit typingInto(key);
        emit fieldChanged(key, text);
    });
    // Sent when Return is pressed or the box loses the focus.
    connect(edit, &QLineEdit::editingFinished, this, &ConfigForm::typingFinished);
    return edit;
}

// Selects the entry whose value matches, or none. For a key compared upper-cased, "csv" is looked
// up as "CSV"; if nothing matches, the index is -1 and the placeholder shows "csv" in its original
// spelling, since a combo box shows its placeholder only without a selection.
void ConfigForm::showComboValue(QComboBox* combo, ConfigKey key, const std::string& value) {
    // "csv" is the "CSV" option where the rules compare the value upper-cased.
    const QString shown = fromStd(module_.comparesUpperCased(key) ? kc::model::toUpper(value) : value);
    int index = -1;
    // The logging mode's drop-down has its own search by value; the others are searched by their
    // item data.
    if (auto* grouped = qobject_cast<LogModeCombo*>(combo))
        index = grouped->indexOfValue(shown);
    else
        index = combo->findData(shown);
    // A value that is none of the options stays in the model; the closed drop-down shows it as typed.
    combo->setPlaceholderText(index < 0 ? fromStd(value) : QString());
    if (combo->currentIndex() != index)
        combo->setCurrentIndex(index);
}

// Brings each built field in line with the model: first the value in its control, then the state
// of its frame. The issues should belong to the same model, as the messages are shown beside its
// values.
void ConfigForm::display(const kc::model::ConfigModel& model,
                         const std::vector<kc::model::ValidationIssue>& issues) {
    for (ConfigKey key : kc::model::kAllConfigKeys) {
        FieldFrame* frame = frames_[static_cast<std::size_t>(key)];
        if (!frame)
            continue; // not built yet: it shows the model once it is
        const std::string& value = model.get(key);
        QWidget* control = frame->control();
        {
            // Keeps the control's own signals quiet while its value is set. The braces end this
            // before setState(), so that the control signals normally again from there on.
            const QSignalBlocker block(control);
            // LogMode and SpeedMask are picked by key because they have their own ways of showing
            // a value; the rest are told apart by widget type.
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
        // A field that is always enabled skips the check against the model. For the others the
        // model decides, and the reason is asked for only when the field is disabled.
        state.enabled = module_.isAlwaysEnabled(key) || module_.isFieldEnabled(model, key);
        if (!state.enabled)
            state.reason = toQt(module_.fieldDisabledReason(model, key));
        // Looked up for disabled fields too, so a frame can get a reason and an error at once.
        state.error = toQt(findIssueMessage(issues, key, kc::model::IssueLevel::Error));
        // Information is passed on for the time zone alone; for other keys such issues are not
        // shown here.
        if (key == ConfigKey::TimeZone)
            state.info = toQt(findIssueMessage(issues, key, kc::model::IssueLevel::Info));
        frame->setState(state);
    }
}

} // namespace kc::ui
