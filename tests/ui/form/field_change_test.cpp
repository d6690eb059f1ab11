/*
 * Runs applyFieldChange over a table of single edits and checks the model it returns, the notice
 * flag, and that its input model is left alone. Both models of a row are built by modelWith from
 * the defaults, so a row names just the values that matter to it. In these rows, switching
 * Schedule on is the one edit that reaches other keys: it turns motion detection off and fills an
 * empty Wake or Duration.
 */
#include "model/device_module.h"

#include <QTest>

using kc::model::ConfigKey;
using kc::model::ConfigModel;

namespace {

struct Override {
    ConfigKey key;
    const char* value;
};

// Keys not listed keep their default. Expected models lean on this: where a row leaves out
// MotionDetectionMode, the default must equal what the schedule rule writes when it turns motion
// off.
ConfigModel modelWith(std::initializer_list<Override> overrides) {
    ConfigModel model = kc::model::getDefaultModel();
    for (const auto& o : overrides)
        model.set(o.key, o.value);
    return model;
}

} // namespace

// Test columns and QFETCH need both types registered as metatypes, and the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(ConfigModel)
Q_DECLARE_METATYPE(ConfigKey)

class FieldChangeTest : public QObject {
    Q_OBJECT
private slots:
    void applyFieldChange_followsScheduleRule_data() {
        QTest::addColumn<ConfigModel>("current");
        QTest::addColumn<ConfigKey>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<ConfigModel>("expected");
        QTest::addColumn<bool>("notice");

        QTest::newRow("schedule on with motion M: motion off, times filled, notice")
            << modelWith(
                   {{ConfigKey::MotionDetectionMode, "M"}, {ConfigKey::Wake, ""}, {ConfigKey::Duration, ""}})
            << ConfigKey::Schedule << "ON"
            << modelWith(
                   {{ConfigKey::Schedule, "ON"}, {ConfigKey::Wake, "08:00"}, {ConfigKey::Duration, "01:00"}})
            << true;
        // The stored text keeps its lower case; just the comparison ignores it.
        QTest::newRow("schedule on in lower case counts as on")
            << modelWith(
                   {{ConfigKey::MotionDetectionMode, "h"}, {ConfigKey::Wake, ""}, {ConfigKey::Duration, ""}})
            << ConfigKey::Schedule << "on"
            << modelWith(
                   {{ConfigKey::Schedule, "on"}, {ConfigKey::Wake, "08:00"}, {ConfigKey::Duration, "01:00"}})
            << true;
        // A motion value that already reads as off is left as typed, in lower case.
        QTest::newRow("motion already off: no notice")
            << modelWith({{ConfigKey::MotionDetectionMode, "off"}}) << ConfigKey::Schedule << "ON"
            << modelWith({{ConfigKey::MotionDetectionMode, "off"}, {ConfigKey::Schedule, "ON"}}) << false;
        QTest::newRow("invalid motion value is turned off with a notice")
            << modelWith({{ConfigKey::MotionDetectionMode, "X"}}) << ConfigKey::Schedule << "ON"
            << modelWith({{ConfigKey::Schedule, "ON"}}) << true;
        // Empty means zero characters here: a space or a tab counts as filled in, so no default
        // time replaces it.
        QTest::newRow("white-space wake and duration stay")
            << modelWith({{ConfigKey::Wake, " "}, {ConfigKey::Duration, "\t"}}) << ConfigKey::Schedule << "ON"
            << modelWith({{ConfigKey::Schedule, "ON"}, {ConfigKey::Wake, " "}, {ConfigKey::Duration, "\t"}})
            << false;
        QTest::newRow("typed times are kept")
            << modelWith({{ConfigKey::Wake, "7:5"}, {ConfigKey::Duration, "25:00"}}) << ConfigKey::Schedule
            << "ON"
            << modelWith(
                   {{ConfigKey::Schedule, "ON"}, {ConfigKey::Wake, "7:5"}, {ConfigKey::Duration, "25:00"}})
            << false;
        // The expected model names no Schedule, so this row also needs the default to be "OFF".
        QTest::newRow("schedule off changes nothing else")
            << modelWith({{ConfigKey::Schedule, "ON"}, {ConfigKey::Wake, ""}, {ConfigKey::Duration, "1:00"}})
            << ConfigKey::Schedule << "OFF"
            << modelWith({{ConfigKey::Wake, ""}, {ConfigKey::Duration, "1:00"}}) << false;
        QTest::newRow("other keys only set their own value, unstripped")
            << modelWith({{ConfigKey::MotionDetectionMode, "M"}, {ConfigKey::Wake, ""}}) << ConfigKey::Wake
            << " 7:15 " << modelWith({{ConfigKey::MotionDetectionMode, "M"}, {ConfigKey::Wake, " 7:15 "}})
            << false;
        QTest::newRow("motion detection may be set while schedule is on")
            << modelWith({{ConfigKey::Schedule, "ON"}}) << ConfigKey::MotionDetectionMode << "H"
            << modelWith({{ConfigKey::Schedule, "ON"}, {ConfigKey::MotionDetectionMode, "H"}}) << false;
        // Guards the check on the key: testing the value alone would switch motion off here and
        // fill Wake.
        QTest::newRow("ON for another key is no schedule")
            << modelWith({{ConfigKey::MotionDetectionMode, "M"}, {ConfigKey::Wake, ""}})
            << ConfigKey::OneTrackPerDay << "ON"
            << modelWith({{ConfigKey::MotionDetectionMode, "M"},
                          {ConfigKey::Wake, ""},
                          {ConfigKey::OneTrackPerDay, "ON"}})
            << false;
    }

    void applyFieldChange_followsScheduleRule() {
        QFETCH(ConfigModel, current);
        QFETCH(ConfigKey, key);
        QFETCH(QString, value);
        QFETCH(ConfigModel, expected);
        QFETCH(bool, notice);

        const ConfigModel before = current;
        const auto change = kc::model::applyFieldChange(current, key, value.toStdString());
        // Walks kAllConfigKeys rather than the keys the row names, so a stray write to an
        // unrelated key fails too.
        for (ConfigKey k : kc::model::kAllConfigKeys)
            QCOMPARE(change.model.get(k), expected.get(k));
        QCOMPARE(change.motionDetectionTurnedOff, notice);
        QVERIFY(current == before);
    }
};

QTEST_GUILESS_MAIN(FieldChangeTest)
#include "field_change_test.moc"
