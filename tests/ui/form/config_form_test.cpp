/*
 * Drives the configuration form with simulated keys, clicks and choices, then checks both the
 * stored values and what the form shows. In most tests a Harness closes the loop: a control
 * reports an edit, the change rule turns it into a new model, the model is validated, and the form
 * is displayed again from the result. Two tests build the form directly, because they need a
 * scroll area around it or a form built in steps. Widgets are found by object name, mostly the
 * configuration key plus a suffix such as Error, Reason or LongHelp, so renaming a widget breaks
 * these tests.
 */
#include "model/device_module.h"
#include "ui/form/config_form.h"
#include "ui/form/field_frame.h"
#include "ui/form/log_mode_combo.h"
#include "ui/form/speed_mask_control.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

using kc::model::ConfigKey;
using kc::model::ConfigModel;

namespace {

// The form as the controller drives it: every edit goes through the change rule, is validated and shown.
struct Harness {
    // Must stay declared before form and model, since members are initialised in declaration order
    // and both are made from it.
    const kc::model::DeviceModule& module = kc::model::getDeviceModule();
    kc::ui::ConfigForm form{module};
    ConfigModel model = module.getDefaultModel();
    QStringList notices;
    // Counts the signals received, not the values changed: an edit that leads back to the same
    // value adds one too.
    int edits = 0;

    // The handler captures this, so a Harness has to stay where it was built. Connecting before
    // the first load also means that a display which wrongly reported an edit would be counted.
    Harness() {
        QObject::connect(
            &form, &kc::ui::ConfigForm::fieldChanged, &form, [this](ConfigKey k, const QString& v) {
                ++edits;
                auto change = module.applyFieldChange(model, k, v.toStdString());
                // The change rule says whether it switched motion detection off itself; a user
                // choosing OFF by hand is not meant to fill this list.
                if (change.motionDetectionTurnedOff)
                    notices << QString::fromUtf8(kc::model::kSchedulePriorityWarning.english.data());
                // Redisplays the form while the control's own signal is still being handled. It
                // works only because display() emits no fieldChanged; otherwise each edit would
                // call this handler again without end.
                load(change.model);
            });
        load(model);
        form.resize(640, 1400);
        form.show();
    }
    // Keeps the model, its issues and the screen in step: the issues are worked out from the very
    // model that is shown. Tests that change the model go through here rather than assigning to
    // it.
    void load(const ConfigModel& m) {
        model = m;
        form.display(model, module.validate(model));
    }
    // Puts a value in as if it had been loaded, past the change rule. It adds no edit and no
    // notice, and it can build combinations the rule would prevent, such as a schedule that is on
    // together with a motion detection mode.
    void set(ConfigKey key, const char* value) {
        ConfigModel m = model;
        m.set(key, value);
        load(m);
    }
    // Finds by name and type together, so a widget of another class counts as missing. QVERIFY
    // cannot be used in a function that returns a value, so a missing child ends the whole run
    // through qFatal.
    template <typename T> T* child(const char* name) {
        T* w = form.findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    QString value(ConfigKey key) const { return QString::fromStdString(model.get(key)); }
    // Shown inside the form, whether or not the form's window is on screen. A field's notes are made the
    // first time they show: one that does not exist is not shown.
    bool shown(const char* name) {
        auto* w = form.findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisibleTo(&form);
    }
    QString text(const char* name) { return child<QLabel>(name)->text(); }
    // Looks for the opacity effect on the widget itself, not on a parent. An effect that exists
    // but is switched off counts as not dimmed, so the form may keep one and merely toggle it.
    bool dimmed(QWidget* w) {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
        return effect && effect->isEnabled() && qFuzzyCompare(effect->opacity(), 0.55);
    }
    // Chooses the entry whose data is `value`, as a click in the popup does.
    void choose(const char* comboName, const QString& value) {
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
        // user, so it is emitted by hand afterwards. The index has to be set first, because a
        // listener may read the combo's current entry. It also works on a disabled combo, so a
        // test that cares must check isEnabled() itself.
        auto* combo = child<QComboBox>(comboName);
        const int index = combo->findData(value);
        QVERIFY2(index >= 0, qPrintable(value));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Focus set this way leaves a line edit's cursor and selection alone. The keys replace
    // whatever the test selected before, or go in at the cursor.
    void typeInto(QWidget* w, const QString& keys) {
        w->setFocus();
        QTest::keyClicks(w, keys);
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data supplies the rows for the test of the same name. Each test makes its own form, so none
// depends on what an earlier one left behind.
class ConfigFormTest : public QObject {
    Q_OBJECT
private slots:
    // Pins down the starting point the other tests build on: default values in every kind of
    // control, no errors, no open help, and the wake fields greyed out.
    void display_atStart_showsDefaultsWithoutIssues() {
        Harness h;
        QCOMPARE(h.child<QComboBox>("timeZoneCombo")->currentText(), QStringLiteral("+00:00"));
        QCOMPARE(h.child<QComboBox>("formatCombo")->currentText(),
                 QStringLiteral("FUSION \u2014 Kalvorne fusion track"));
        QCOMPARE(h.child<QComboBox>("logModeCombo")->currentText(), QStringLiteral("1Hz"));
        QCOMPARE(h.child<QComboBox>("speedMaskModeCombo")->currentText(),
                 QStringLiteral("On \u2014 set threshold"));
        QCOMPARE(h.child<QSpinBox>("speedMaskValueSpin")->value(), 1);
        // Covers all ten fields by key. A note that has not been made yet and one that is hidden
        // both pass, which is what a form without issues should look like.
        for (const char* key : {"TimeZone", "MotionDetectionMode", "Format", "Fusion", "LogMode", "SpeedMask",
                                "OneTrackPerDay", "Schedule", "Wake", "Duration"}) {
            QVERIFY(!h.shown(qPrintable(QString::fromLatin1(key) + "Error")));
            QVERIFY(!h.shown(qPrintable(QString::fromLatin1(key) + "LongHelp")));
        }
        // Wake and duration do not apply while scheduled power-on is off.
        auto* wake = h.child<QLineEdit>("wakeEdit");
        // Being disabled and being dimmed are checked apart, because the dimming is a graphics
        // effect of its own and does not follow from the enabled state. The time stays readable in
        // the greyed field.
        QVERIFY(!wake->isEnabled());
        QVERIFY(h.dimmed(wake));
        QCOMPARE(wake->text(), QStringLiteral("08:00"));
        QCOMPARE(wake->placeholderText(), QStringLiteral("08:00"));
        QCOMPARE(h.child<QLineEdit>("durationEdit")->placeholderText(), QStringLiteral("01:00"));
        QCOMPARE(h.text("WakeReason"),
                 QStringLiteral("Enable scheduled power-on to set wake time and duration."));
        QVERIFY(h.shown("DurationReason"));
        QVERIFY(!h.dimmed(h.child<QComboBox>("motionDetectionModeCombo")));
        // Labels, help texts and the label naming its control.
        QCOMPARE(h.form.findChild<QLabel*>("TimeZoneLabel")->buddy(), h.child<QWidget>("timeZoneCombo"));
        QCOMPARE(h.child<QComboBox>("timeZoneCombo")->accessibleName(), QStringLiteral("Time zone"));
        QCOMPARE(h.text("SpeedMaskShortHelp"), QStringLiteral("Ignore movement below this speed (or Off)."));
        QCOMPARE(h.child<QPushButton>("MotionDetectionModeHelpButton")->accessibleName(),
                 QStringLiteral("Help for Motion detection"));
        QCOMPARE(h.child<QPushButton>("MotionDetectionModeHelpButton")->size(), QSize(20, 20));
        QCOMPARE(h.child<QComboBox>("speedMaskModeCombo")->accessibleName(),
                 QStringLiteral("Speed mask mode"));
        QCOMPARE(h.child<QSpinBox>("speedMaskValueSpin")->accessibleName(),
                 QStringLiteral("Speed mask value"));
        QCOMPARE(h.child<QComboBox>("speedMaskUnitCombo")->accessibleName(),
                 QStringLiteral("Speed mask unit"));
        auto* shortHelp = h.child<QLabel>("TimeZoneShortHelp");
        // Converts the font's points back to pixels, as a point is 1/72 inch. At 96 dots per inch,
        // 8.625 points times 96 / 72 gives 11.5.
        QCOMPARE(shortHelp->font().pointSizeF() * shortHelp->logicalDpiY() / 72.0, 11.5);
        QCOMPARE(h.child<QLabel>("TimeZoneLabel")->font().weight(), QFont::Weight(600));
        QCOMPARE(h.child<QLabel>("recordHeading")->font().weight(), QFont::Weight(650));
        QCOMPARE(h.text("recordHeading"), QStringLiteral("Record"));
        QCOMPARE(h.text("scheduleIntro"), QStringLiteral("Unattended wake-and-run schedule."));
        QCOMPARE(h.child<QComboBox>("timeZoneCombo")->count(), 42);
        // The headings are entries of the combo too. The modes are 1 by rate, 5 metric, 5
        // imperial, 2 short and 83 long intervals (59 minutes plus 24 hours), which makes 96, and
        // 5 headings come on top.
        QCOMPARE(h.child<QComboBox>("logModeCombo")->count(), 96 + 5);
    }

    // Follows the priority of the schedule over motion detection in both directions, through the
    // same change rule the application uses.
    void scheduleOn_turnsMotionOffAndEnablesTimes() {
        Harness h;
        h.choose("motionDetectionModeCombo", "M");
        QCOMPARE(h.value(ConfigKey::MotionDetectionMode), QStringLiteral("M"));
        QVERIFY(h.notices.isEmpty());

        // Motion detection was set to M first so that the rule has something to turn off. From the
        // defaults, switching the schedule on gives no notice, as the next test shows.
        h.choose("scheduleCombo", "ON");
        QCOMPARE(h.value(ConfigKey::MotionDetectionMode), QStringLiteral("OFF"));
        QCOMPARE(h.notices,
                 QStringList{QString::fromUtf8(kc::model::kSchedulePriorityWarning.english.data())});
        auto* motion = h.child<QComboBox>("motionDetectionModeCombo");
        QVERIFY(!motion->isEnabled());
        QVERIFY(h.dimmed(motion));
        QCOMPARE(motion->currentText(), QStringLiteral("Off (OFF)"));
        QCOMPARE(
            h.text("MotionDetectionModeReason"),
            QStringLiteral(
                "Turn off scheduled power-on to use motion detection. Schedule has priority on Q-4800."));
        // A screen reader on the disabled combo reads its description, not the label beside it, so
        // the reason has to be set in both places.
        QCOMPARE(motion->accessibleDescription(), h.text("MotionDetectionModeReason"));
        QVERIFY(h.child<QLineEdit>("wakeEdit")->isEnabled());
        QVERIFY(!h.dimmed(h.child<QLineEdit>("wakeEdit")));
        QVERIFY(!h.shown("WakeReason"));

        // Off again: motion detection is back, the times keep their values and go grey.
        h.choose("scheduleCombo", "OFF");
        QVERIFY(motion->isEnabled());
        QVERIFY(!h.shown("MotionDetectionModeReason"));
        QCOMPARE(h.child<QLineEdit>("wakeEdit")->text(), QStringLiteral("08:00"));
        QVERIFY(!h.child<QLineEdit>("wakeEdit")->isEnabled());
        // Still the one notice from switching on; switching the schedule off adds none.
        QCOMPARE(h.notices.size(), 1);
    }

    // Shows where the change rule stops filling in times. The empty duration gets 01:00 when the
    // schedule goes on, but a wake time of one space counts as a value, is kept as it is, and is
    // then reported as invalid.
    void scheduleOn_keepsBlankWakeAndShowsItsError() {
        Harness h;
        h.set(ConfigKey::Wake, " ");
        h.set(ConfigKey::Duration, "");
        h.choose("scheduleCombo", "ON");
        QVERIFY(h.notices.isEmpty());
        QCOMPARE(h.value(ConfigKey::Wake), QStringLiteral(" "));
        QCOMPARE(h.value(ConfigKey::Duration), QStringLiteral("01:00"));
        QVERIFY(h.shown("WakeError"));
        QCOMPARE(h.text("WakeError"), QStringLiteral("Wake time must be HH:MM (00:00\u201323:59)."));
        // The field carries its error state as a dynamic property. Reading one that was never set
        // gives false, so the opposite check also holds on a field that never had an error.
        QVERIFY(h.child<QLineEdit>("wakeEdit")->property("invalid").toBool());
        QVERIFY(!h.shown("DurationError"));
    }

    // The form is redisplayed after each key, so half-typed times reach the model and must survive
    // the round trip without being corrected or cut.
    void typingWake_validatesEveryKeystroke() {
        Harness h;
        h.choose("scheduleCombo", "ON");
        auto* wake = h.child<QLineEdit>("wakeEdit");
        wake->selectAll();
        h.typeInto(wake, "7:5");
        QCOMPARE(h.value(ConfigKey::Wake), QStringLiteral("7:5"));
        QVERIFY(h.shown("WakeError"));
        // Takes off the 5, leaving "7:", and the next two keys make "7:15". A one-digit hour is
        // accepted, while a one-digit minute was not.
        QTest::keyClick(wake, Qt::Key_Backspace);
        h.typeInto(wake, "15");
        QCOMPARE(h.value(ConfigKey::Wake), QStringLiteral("7:15"));
        QCOMPARE(wake->text(), QStringLiteral("7:15"));
        // The cursor stands after the fourth character: redisplaying the text just typed must not
        // move it, or the next key would land in the wrong place.
        QCOMPARE(wake->cursorPosition(), 4);
        QVERIFY(!h.shown("WakeError"));
        QVERIFY(!wake->property("invalid").toBool());
        // Typing back to what it held still counts as an edit.
        const int before = h.edits;
        // Backspace gives "7:1" and the 5 gives "7:15" again. Those are two edits, although the
        // model ends where it began.
        QTest::keyClick(wake, Qt::Key_Backspace);
        h.typeInto(wake, "5");
        QCOMPARE(h.edits, before + 2);
    }

    // Separates the three kinds of note: an error for a bad value, a reason for a disabled field,
    // and an info text for a field that stays usable but has no effect.
    void formRules_disableFieldsWithTheirReasons() {
        Harness h;
        // A bad value is put in first so that the error can be seen to go once the format no
        // longer uses the field.
        h.set(ConfigKey::Fusion, "bogus");
        QCOMPARE(h.text("FusionError"), QStringLiteral("Invalid Fusion content."));
        h.choose("formatCombo", "CSV");
        QVERIFY(!h.child<QComboBox>("fusionCombo")->isEnabled());
        QCOMPARE(h.text("FusionReason"), QStringLiteral("Fusion content is not used for this format."));
        QVERIFY(!h.shown("FusionError"));
        QVERIFY(!h.shown("TimeZoneInfo"));

        // GPX only informs: the time zone stays enabled and gets an Info note, where a disabled
        // field would have a Reason.
        h.choose("formatCombo", "GPX");
        QVERIFY(h.child<QComboBox>("timeZoneCombo")->isEnabled());
        QVERIFY(h.shown("TimeZoneInfo"));
        QCOMPARE(h.text("TimeZoneInfo"), QStringLiteral("Time zone has no effect for this format."));
        QVERIFY(!h.shown("TimeZoneReason"));

        // Fusion content applies again under this format, and choosing IMU there is what makes the
        // logging mode irrelevant. The bad value from above is replaced by the same choice.
        h.choose("formatCombo", "FUSION");
        h.choose("fusionCombo", "IMU");
        auto* logMode = h.child<QComboBox>("logModeCombo");
        QVERIFY(!logMode->isEnabled());
        QCOMPARE(h.text("LogModeReason"),
                 QStringLiteral("Logging mode is ignored (continuous IMU recording)."));
        // Motion detection shows only the first of its two errors, even while disabled.
        h.set(ConfigKey::Schedule, "ON");
        // Set directly, since going through the change rule with the schedule on could alter the
        // mode. The model now breaks two rules at once: the mode is unknown, and it is not off
        // while the schedule is on.
        h.set(ConfigKey::MotionDetectionMode, "X");
        QCOMPARE(h.text("MotionDetectionModeError"), QStringLiteral("Invalid motion detection mode."));
        QVERIFY(h.shown("MotionDetectionModeReason"));
    }

    // One stored text such as "45KM" is spread over three controls: mode, number and unit. An edit
    // in one of them has to write the whole text again in its standard form.
    void speedMask_editsStoreCanonicalValues() {
        Harness h;
        h.set(ConfigKey::SpeedMask, "OFF");
        auto* spin = h.child<kc::ui::SpeedMaskSpinBox>("speedMaskValueSpin");
        auto* unit = h.child<QComboBox>("speedMaskUnitCombo");
        QVERIFY(!spin->isEnabled());
        QVERIFY(!unit->isEnabled());

        // OFF holds neither number nor unit, so switching on starts from the smallest number and
        // the first unit, 1KM.
        h.choose("speedMaskModeCombo", "ON");
        QCOMPARE(h.value(ConfigKey::SpeedMask), QStringLiteral("1KM"));
        QVERIFY(spin->isEnabled());

        struct Step {
            const char* typed;
            const char* stored;
            const char* shown;
        };
        // The steps run in order on the same box. 250 is held at the limit of 200, 2.5 is rounded
        // up to 3, an emptied box falls back to 1, and 45 passes unchanged.
        for (const Step& step : {Step{"250", "200KM", "200"}, Step{"2.5", "3KM", "3"}, Step{"", "1KM", "1"},
                                 Step{"45", "45KM", "45"}}) {
            spin->setFocus();
            // With everything selected, typed text replaces the old number, and for the empty step
            // a single Delete clears the box.
            spin->selectAll();
            if (*step.typed)
                QTest::keyClicks(spin, QString::fromLatin1(step.typed));
            else
                QTest::keyClick(spin, Qt::Key_Delete);
            QCOMPARE(h.value(ConfigKey::SpeedMask), QString::fromLatin1(step.stored));
            QCOMPARE(spin->text(), QString::fromLatin1(step.shown));
        }

        // Emptying the box by hand shows 1; the next digit replaces it rather than following it.
        spin->setFocus();
        // Starts from 45: the first Backspace leaves 4, the second empties the box, and it shows
        // 1. Typing 7 then gives 7 and not 17.
        QTest::keyClick(spin, Qt::Key_End);
        QTest::keyClick(spin, Qt::Key_Backspace);
        QTest::keyClick(spin, Qt::Key_Backspace);
        QCOMPARE(spin->text(), QStringLiteral("1"));
        QTest::keyClicks(spin, QStringLiteral("7"));
        QCOMPARE(h.value(ConfigKey::SpeedMask), QStringLiteral("7KM"));
        // The same again with two digits: the 4 replaces the 1 that stands in for an empty box,
        // and the 5 follows it, giving 45.
        QTest::keyClick(spin, Qt::Key_Backspace);
        QTest::keyClicks(spin, QStringLiteral("45"));
        QCOMPARE(h.value(ConfigKey::SpeedMask), QStringLiteral("45KM"));

        // A change of unit relabels the number without converting it: 45KM becomes 45MI.
        h.choose("speedMaskUnitCombo", "MI");
        QCOMPARE(h.value(ConfigKey::SpeedMask), QStringLiteral("45MI"));
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(h.value(ConfigKey::SpeedMask), QStringLiteral("46MI"));

        // The stored OFF has no room for 46MI, so the greyed controls go back to 1 and KM instead
        // of remembering what was there.
        h.choose("speedMaskModeCombo", "OFF");
        QCOMPARE(h.value(ConfigKey::SpeedMask), QStringLiteral("OFF"));
        QVERIFY(!spin->isEnabled());
        QVERIFY(!unit->isEnabled());
        QCOMPARE(spin->value(), 1);
        QCOMPARE(unit->currentText(), QStringLiteral("KM"));
    }

    // Checks the two arrangements of the mode, number and unit controls: side by side in a wide
    // form, and the mode alone above the other two in a narrow one.
    void speedMaskRow_wrapsWhenNarrow() {
        Harness h;
        auto* mode = h.child<QComboBox>("speedMaskModeCombo");
        auto* amount = h.child<QSpinBox>("speedMaskValueSpin");
        auto* unit = h.child<QComboBox>("speedMaskUnitCombo");
        h.form.resize(640, 1400);
        // Lets the pending layout events run, so that the positions read below belong to the new
        // size.
        QCoreApplication::processEvents();
        QCOMPARE(amount->width(), 88);
        QCOMPARE(unit->width(), 72);
        QCOMPARE(mode->y(), amount->y());
        // The mode takes what the fixed parts leave of the 420 pixels: 420 - 88 - 72 - 16 = 244,
        // where 16 is the two gaps of 8.
        QCOMPARE(mode->width(), 420 - 88 - 72 - 2 * 8);
        // QRect::right() is the last pixel inside the rectangle, one less than x plus width, hence
        // the + 1.
        QCOMPARE(unit->geometry().right() - mode->x() + 1, 420);
        // Even with the mode at 140, the three controls and their gaps need 140 + 88 + 72 + 16 =
        // 316 pixels, more than this whole form has.
        h.form.resize(300, 1400);
        QCoreApplication::processEvents();
        QVERIFY(amount->y() > mode->y() + mode->height());
        QCOMPARE(unit->y(), amount->y());
        QVERIFY(mode->width() >= 140);
    }

    void speedMask_loadedInvalidValueShowsNearestParts_data() {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<int>("amount");
        QTest::newRow("over limit") << "500KM" << 200;
        QTest::newRow("garbage") << "ABC" << 1;
    }
    // A bad speed mask from a loaded configuration is shown as near as the controls can manage,
    // with an error, but is not corrected behind the user's back.
    void speedMask_loadedInvalidValueShowsNearestParts() {
        QFETCH(QString, loaded);
        QFETCH(int, amount);
        Harness h;
        // Connected after the Harness has loaded its defaults, so it sees only what follows.
        QSignalSpy spy(&h.form, &kc::ui::ConfigForm::fieldChanged);
        h.set(ConfigKey::SpeedMask, qPrintable(loaded));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(h.child<QComboBox>("speedMaskModeCombo")->currentText(),
                 QStringLiteral("On \u2014 set threshold"));
        QCOMPARE(h.child<QSpinBox>("speedMaskValueSpin")->value(), amount);
        QCOMPARE(h.child<QComboBox>("speedMaskUnitCombo")->currentText(), QStringLiteral("KM"));
        QCOMPARE(h.text("SpeedMaskError"), QStringLiteral("Use OFF or 1\u2013200 KM/MI."));
        // The model still holds the loaded text although the number box shows something else.
        // Saving without an edit would therefore keep it.
        QCOMPARE(h.value(ConfigKey::SpeedMask), loaded);

        // The first edit writes what the controls show, which makes the value valid: 500KM becomes
        // 200MI and ABC becomes 1MI.
        h.choose("speedMaskUnitCombo", "MI");
        QCOMPARE(h.value(ConfigKey::SpeedMask), QStringLiteral("%1MI").arg(amount));
        QVERIFY(!h.shown("SpeedMaskError"));
    }

    // Each help text has its own open or closed state, kept by the form and not by the model.
    void helpButtons_toggleOnlyTheirOwnLongHelp() {
        Harness h;
        auto* wakeHelp = h.child<QPushButton>("WakeHelpButton");
        QTest::mouseClick(h.child<QPushButton>("TimeZoneHelpButton"), Qt::LeftButton);
        QVERIFY(h.shown("TimeZoneLongHelp"));
        QCOMPARE(h.text("TimeZoneLongHelp"),
                 QStringLiteral("UTC offsets from -12:00 to +14:00 (including half/quarter hours). Ignored "
                                "for GPX and NMEA."));
        QTest::mouseClick(wakeHelp, Qt::LeftButton); // works on a disabled field too
        QVERIFY(h.shown("WakeLongHelp"));
        QTest::mouseClick(h.child<QPushButton>("TimeZoneHelpButton"), Qt::LeftButton);
        QVERIFY(!h.shown("TimeZoneLongHelp"));
        QVERIFY(h.shown("WakeLongHelp"));
        for (const char* other :
             {"MotionDetectionModeLongHelp", "FormatLongHelp", "SpeedMaskLongHelp", "DurationLongHelp"})
            QVERIFY(!h.shown(other));
        // A redisplay keeps the toggles.
        h.set(ConfigKey::Format, "CSV");
        QVERIFY(h.shown("WakeLongHelp"));
        QCOMPARE(h.edits, 0);
    }

    // The window builds the form's first screen at once and the rest a field at a time after its first frame:
    // what it ends with is the form built whole, widget for widget, in the same order, with the same state.
    void builtInSteps_endsAsTheWholeForm() {
        const kc::model::DeviceModule& module = kc::model::getDeviceModule();
        ConfigModel model = module.getDefaultModel();
        // These values give the comparison something to find: the schedule disables motion
        // detection with a reason, and "7:5" puts an error on a field that is built late.
        model.set(ConfigKey::Schedule, "ON");
        model.set(ConfigKey::Wake, "7:5");
        const auto issues = module.validate(model);
        kc::ui::ConfigForm whole(module);
        whole.display(model, issues);
        kc::ui::ConfigForm stepped(module, nullptr, kc::ui::ConfigForm::Build::ScreenFirst);
        // Displayed while half of the fields are missing, so display() has to pass over the ones
        // not yet built.
        stepped.display(model, issues);
        stepped.resize(640, 1400);
        stepped.show();

        QVERIFY(!stepped.isComplete());
        for (ConfigKey key : {ConfigKey::TimeZone, ConfigKey::MotionDetectionMode, ConfigKey::Format,
                              ConfigKey::Fusion, ConfigKey::LogMode})
            QVERIFY(stepped.frame(key));
        // frame() gives null for a field that is still to be built. These five are the ones the
        // loop below has to add.
        for (ConfigKey key : {ConfigKey::SpeedMask, ConfigKey::OneTrackPerDay, ConfigKey::Schedule,
                              ConfigKey::Wake, ConfigKey::Duration})
            QVERIFY(!stepped.frame(key));
        int steps = 0;
        // The limit of 20 keeps a form that never completes from hanging the run; the comparison
        // with 5 then fails instead.
        while (!stepped.isComplete() && steps < 20) {
            stepped.buildNextField();
            // A new field starts without the model's values, so the form is displayed again after
            // each step.
            stepped.display(model, issues);
            ++steps;
        }
        QCOMPARE(steps, 5);
        stepped.buildNextField(); // nothing left: changes nothing

        // Writes one line per widget, parents before their children and siblings in the order they
        // were added, so a widget added late in the wrong place shows up. Visibility is taken
        // relative to the form because the whole form is never put on screen.
        const auto describe = [](const QWidget& form) {
            QStringList tree;
            for (const QWidget* w : form.findChildren<QWidget*>()) {
                const auto* label = qobject_cast<const QLabel*>(w);
                tree << QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()),
                                 w->isVisibleTo(&form) ? QStringLiteral("shown") : QStringLiteral("hidden"),
                                 w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                                 label ? label->text() : QString());
            }
            return tree;
        };
        QCOMPARE(describe(stepped), describe(whole));
        // The form's and the sections' layouts hold the same items in the same order: sections, frames, gaps.
        for (const char* name : {"", "settingsSection", "recordSection", "scheduleSection"}) {
            const auto holder = [name](QWidget& form) {
                return *name ? form.findChild<QWidget*>(QString::fromLatin1(name)) : &form;
            };
            QLayout* a = holder(whole)->layout();
            QLayout* b = holder(stepped)->layout();
            // Equal counts are needed before the loop, as it reads both layouts at the same index.
            // An item without a widget is written as a gap.
            QCOMPARE(b->count(), a->count());
            for (int i = 0; i < a->count(); ++i)
                QCOMPARE(
                    b->itemAt(i)->widget() ? b->itemAt(i)->widget()->objectName() : QStringLiteral("gap"),
                    a->itemAt(i)->widget() ? a->itemAt(i)->widget()->objectName() : QStringLiteral("gap"));
        }
        // Built into a form already on the screen, the new fields show at once.
        QVERIFY(stepped.frame(ConfigKey::Duration)->isVisible());
    }

    // Spells out the visible structure in full, so that a moved field, a changed label or a
    // reordered option fails here.
    void layout_ordersSectionsFieldsAndOptions() {
        Harness h;
        struct Section {
            const char* name;
            const char* heading;
            const char* intro;
            QStringList fields; // frame key and label, in order
        };
        const Section sections[] = {
            {"settings",
             "Settings",
             "Time zone and motion-related behavior.",
             {"TimeZone:Time zone", "MotionDetectionMode:Motion detection"}},
            {"record",
             "Record",
             "What to save and how often to log points.",
             {"Format:File format", "Fusion:Fusion content", "LogMode:Logging mode", "SpeedMask:Speed mask",
              "OneTrackPerDay:One track per day"}},
            {"schedule",
             "Schedule",
             "Unattended wake-and-run schedule.",
             {"Schedule:Scheduled power-on", "Wake:Wake time", "Duration:Duration"}},
        };
        QWidget* previous = nullptr;
        for (const Section& section : sections) {
            auto* box = h.child<QFrame>(qPrintable(QString::fromLatin1(section.name) + "Section"));
            if (previous)
                QVERIFY(box->y() > previous->y());
            previous = box;
            QCOMPARE(h.text(qPrintable(QString::fromLatin1(section.name) + "Heading")),
                     QString::fromLatin1(section.heading));
            QCOMPARE(h.text(qPrintable(QString::fromLatin1(section.name) + "Intro")),
                     QString::fromLatin1(section.intro));
            QStringList shown;
            // Walks the layout rather than the child list, since the layout decides the order on
            // screen. The heading and intro are no FieldFrame and are passed over. TimeZoneFrame,
            // for example, becomes "TimeZone:Time zone".
            for (int i = 0; i < box->layout()->count(); ++i)
                if (auto* frame = qobject_cast<kc::ui::FieldFrame*>(box->layout()->itemAt(i)->widget())) {
                    const QString key = frame->objectName().chopped(5); // "<key>Frame"
                    const QString label = h.text(qPrintable(key + "Label"));
                    shown << key + ":" + label;
                    QCOMPARE(h.child<QPushButton>(qPrintable(key + "HelpButton"))->accessibleName(),
                             "Help for " + label);
                }
            QCOMPARE(shown, section.fields);
        }

        // Each option drop-down: the value stored and the text shown, in order.
        const std::pair<const char*, QStringList> combos[] = {
            {"motionDetectionModeCombo", {"OFF:Off (OFF)", "L:Low (L)", "M:Medium (M)", "H:High (H)"}},
            {"formatCombo",
             {"FUSION:FUSION \u2014 Kalvorne fusion track", "CSV:CSV \u2014 spreadsheet text",
              "GPX:GPX \u2014 interchange track", "NMEA:NMEA \u2014 raw sentences"}},
            {"fusionCombo",
             {"GNSS:GNSS \u2014 positioning only", "GNSS+IMU:GNSS+IMU \u2014 positioning and inertial",
              "IMU:IMU \u2014 IMU only (GNSS off)"}},
            {"oneTrackPerDayCombo",
             {"OFF:Off \u2014 new file each power-on", "ON:On \u2014 one file per day"}},
            {"scheduleCombo", {"OFF:Off (OFF)", "ON:On (ON)"}},
            {"speedMaskModeCombo", {"OFF:Off (OFF)", "ON:On \u2014 set threshold"}},
            {"speedMaskUnitCombo", {"KM:KM", "MI:MI"}},
        };
        // The part before the first colon is the entry's data, which is what ends up in the model;
        // the rest is the text the user reads.
        for (const auto& [name, expected] : combos) {
            auto* combo = h.child<QComboBox>(name);
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemData(i).toString() + ":" + combo->itemText(i);
            QCOMPARE(items, expected);
        }

        // The logging modes under their five headings.
        auto* logMode = h.child<kc::ui::LogModeCombo>("logModeCombo");
        QStringList groups;
        // A heading opens a new group and the modes after it are added to that group. The first
        // entry has to be a heading, because groups.last() needs a group to add to.
        for (int i = 0; i < logMode->count(); ++i) {
            if (logMode->isHeading(i))
                groups << logMode->itemText(i) + ":";
            else
                groups.last() += logMode->itemText(i) + " ";
        }
        // Checked before the groups are read by index, so a missing heading ends the test here.
        QCOMPARE(groups.size(), 5);
        QCOMPARE(groups[0], QStringLiteral("By update rate:1Hz "));
        QCOMPARE(groups[1], QStringLiteral("By distance (metric):5m 10m 20m 50m 100m "));
        QCOMPARE(groups[2], QStringLiteral("By distance (imperial):20ft 50ft 100ft 200ft 500ft "));
        QCOMPARE(groups[3], QStringLiteral("Short time interval:5s 10s "));
        QString longInterval = QStringLiteral("Long time interval:");
        for (int m = 1; m <= 59; ++m)
            longInterval += QString::number(m) + "min ";
        for (int hour = 1; hour <= 24; ++hour)
            longInterval += QString::number(hour) + "h ";
        QCOMPARE(groups[4], longInterval);
    }

    void wheel_overAnUnfocusedControlIsLeftToTheForm_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("drop-down") << "formatCombo";
        QTest::newRow("log mode") << "logModeCombo";
        QTest::newRow("speed mask number") << "speedMaskValueSpin";
    }
    // Scrolling the form with the wheel must not change a setting that happens to pass under the
    // pointer. The rows cover a plain drop-down, the logging mode combo and the number box.
    void wheel_overAnUnfocusedControlIsLeftToTheForm() {
        QFETCH(QString, control);
        const kc::model::DeviceModule& module = kc::model::getDeviceModule();
        QScrollArea area;
        // Made with new because the scroll area takes ownership in setWidget() and deletes the
        // form with itself.
        auto* form = new kc::ui::ConfigForm(module);
        ConfigModel model = module.getDefaultModel();
        // The number must have room to go down: at 1 it is at its minimum, and the focused wheel
        // step below could not change it.
        model.set(ConfigKey::SpeedMask, "5KM");
        form->display(model, module.validate(model));
        int edits = 0;
        // Edits are only counted here. No change rule runs and nothing is displayed again.
        QObject::connect(form, &kc::ui::ConfigForm::fieldChanged, form, [&edits] { ++edits; });
        area.setWidget(form);
        area.setWidgetResizable(true);
        area.resize(640, 300);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        auto* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget);
        area.ensureWidgetVisible(widget);
        const auto shown = [widget] {
            if (auto* combo = qobject_cast<QComboBox*>(widget))
                return combo->currentText();
            return qobject_cast<QSpinBox*>(widget)->text();
        };
        // True when the control took the wheel. Qt passes an ignored wheel on to the scroll area around the
        // form only for the system's own events, so this checks that it was ignored.
        const auto wheelDown = [widget] {
            const QPointF at = QRectF(widget->rect()).center();
            QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(widget, &event);
            return event.isAccepted();
        };
        QCOMPARE(widget->focusPolicy(), Qt::StrongFocus); // the wheel gives no focus
        // Takes the focus away from the control for certain, so that the first wheel step meets an
        // unfocused one.
        area.setFocus();
        const QString before = shown();
        QVERIFY(!wheelDown());
        QCOMPARE(shown(), before);
        QCOMPARE(edits, 0);
        // Focused by click or Tab, the control takes the wheel.
        widget->setFocus();
        QVERIFY(widget->hasFocus());
        QVERIFY(wheelDown());
        QVERIFY(shown() != before);
        // One notch is one edit; a control that reported its change twice would fail here.
        QCOMPARE(edits, 1);
    }

    // Headings sit in the list as entries, so code, keys and stored values could all land on one.
    // Each of these ways is tried.
    void logModeCombo_neverRestsOnAHeading() {
        Harness h;
        auto* combo = h.child<kc::ui::LogModeCombo>("logModeCombo");
        QVERIFY(combo->isHeading(0));
        QCOMPARE(combo->itemText(0), QStringLiteral("By update rate"));
        QVERIFY(!(combo->model()->flags(combo->model()->index(0, 0)) & Qt::ItemIsSelectable));

        int headings = 0;
        for (int i = 0; i < combo->count(); ++i) {
            if (!combo->isHeading(i))
                continue;
            ++headings;
            // Asking for a heading must select the mode right after it, so no heading may stand
            // last or directly before another one.
            combo->setCurrentIndex(i);
            QVERIFY2(!combo->isHeading(combo->currentIndex()), qPrintable(combo->itemText(i)));
            QCOMPARE(combo->currentIndex(), i + 1);
        }
        QCOMPARE(headings, 5);

        // Keyboard steps pass over headings, and every choice reaches the model as a logging mode.
        h.set(ConfigKey::LogMode, "100m");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(h.value(ConfigKey::LogMode), QStringLiteral("20ft"));
        // 1Hz is the first mode, with nothing but a heading above it, so Up has nowhere to go and
        // the value stays.
        h.set(ConfigKey::LogMode, "1Hz");
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(h.value(ConfigKey::LogMode), QStringLiteral("1Hz"));
        QVERIFY(!combo->isHeading(combo->currentIndex()));

        // The long-interval group runs 1min..59min, 1h..24h.
        const int first = combo->indexOfValue(QStringLiteral("1min"));
        QVERIFY(combo->isHeading(first - 1));
        QCOMPARE(combo->itemText(first - 1), QStringLiteral("Long time interval"));
        QCOMPARE(combo->itemText(combo->count() - 1), QStringLiteral("24h"));
        // From 1min to the end there are 59 minute entries and 24 hour entries, 83 in all, with no
        // further heading between them.
        QCOMPARE(combo->count() - first, 83);
    }

    // Loading must be silent even for values the form has no entry for, and must not tidy them up.
    void display_neverEmitsAndShowsUnknownValuesUnchanged() {
        Harness h;
        QSignalSpy spy(&h.form, &kc::ui::ConfigForm::fieldChanged);
        ConfigModel odd = h.model;
        odd.set(ConfigKey::TimeZone, "+1:00");
        odd.set(ConfigKey::LogMode, "10S");
        // A format in lower case still finds its entry, whereas the logging mode "10S" is not
        // taken for "10s".
        odd.set(ConfigKey::Format, "csv");
        odd.set(ConfigKey::Schedule, "MAYBE");
        odd.set(ConfigKey::SpeedMask, "");
        odd.set(ConfigKey::Wake, "late");
        h.load(odd);
        auto* tz = h.child<QComboBox>("timeZoneCombo");
        // With no matching entry the combo has index -1 and shows its placeholder, which holds the
        // raw value, so the user sees what the configuration really contains.
        QCOMPARE(tz->currentIndex(), -1);
        QCOMPARE(tz->placeholderText(), QStringLiteral("+1:00"));
        QCOMPARE(h.child<QComboBox>("logModeCombo")->currentIndex(), -1);
        QCOMPARE(h.child<QComboBox>("logModeCombo")->placeholderText(), QStringLiteral("10S"));
        QCOMPARE(h.child<QComboBox>("formatCombo")->currentText(),
                 QStringLiteral("CSV \u2014 spreadsheet text"));
        QCOMPARE(h.child<QComboBox>("scheduleCombo")->placeholderText(), QStringLiteral("MAYBE"));
        QCOMPARE(h.text("TimeZoneError"), QStringLiteral("Invalid time zone."));
        QCOMPARE(h.text("ScheduleError"), QStringLiteral("Invalid schedule value."));
        // Going back to good values has to clear the odd ones from the screen, again without
        // reporting an edit.
        h.load(h.module.getDefaultModel());
        QCOMPARE(tz->currentText(), QStringLiteral("+00:00"));
        QCOMPARE(spy.count(), 0);
        QVERIFY(h.model == h.module.getDefaultModel());

        // A disabled control takes no input.
        auto* wake = h.child<QLineEdit>("wakeEdit");
        // The defaults have the schedule off, so the wake field is disabled and Qt drops its key
        // events.
        QTest::keyClicks(wake, "99");
        QCOMPARE(spy.count(), 0);
        QCOMPARE(h.value(ConfigKey::Wake), QStringLiteral("08:00"));
    }
};

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(ConfigFormTest)
#include "config_form_test.moc"
