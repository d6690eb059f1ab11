/*
 * Asks the same question about a field in two ways and requires equal answers, over a small set of
 * models in which different rules take effect. Applicability is compared by key and by name, then
 * with the lines that serialize writes; letter case is compared with what validate accepts; and an
 * edit that turns the schedule on is compared with parsing the same settings from text. A rule
 * changed in one of these paths alone makes a test here fail.
 */
#include "model/device_module.h"
#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The rules between fields are asked in several places (the form, the edit rule, reading, writing and
// validation); these tests hold those places to one answer.
namespace kc::model {
namespace {

using test::modelWith;
using K = ConfigKey;

// Between them these models disable every field that can be disabled.
std::vector<ConfigModel> ruleModels() {
    // The defaults disable Wake and Duration, csv disables Fusion, imu disables LogMode, and
    // Schedule on disables MotionDetectionMode. The last model uses unknown values: XML still
    // disables Fusion, while MAYBE neither enables the times nor blocks motion detection.
    return {
        getDefaultModel(),
        modelWith({{K::Format, "csv"}}),
        modelWith({{K::Fusion, "imu"}}),
        modelWith({{K::Schedule, "on"}, {K::MotionDetectionMode, "M"}}),
        modelWith({{K::Format, "XML"}, {K::Schedule, "MAYBE"}}),
    };
}

TEST(FieldRules, applicability_byKeyByNameAndAlwaysEnabledAgree) {
    const DeviceModule& module = getDeviceModule();
    for (const K key : kAllConfigKeys) {
        SCOPED_TRACE(keyName(key));
        bool everDisabled = false;
        for (const ConfigModel& model : ruleModels()) {
            const bool enabled = module.isFieldEnabled(model, key);
            EXPECT_EQ(enabled, module.isFieldEnabled(model, keyName(key)));
            EXPECT_EQ(module.fieldDisabledReason(model, key),
                      module.fieldDisabledReason(model, keyName(key)));
            EXPECT_EQ(module.fieldDisabledReason(model, key).has_value(), !enabled);
            everDisabled = everDisabled || !enabled;
        }
        // Depends on ruleModels being complete. A new rule that disables another field needs a
        // model there, or that field looks as if it were never disabled.
        EXPECT_EQ(module.isAlwaysEnabled(key), !everDisabled);
    }
}

TEST(FieldRules, serialize_writesExactlyTheFieldsThatApplyAndMotionDetection) {
    for (const ConfigModel& model : ruleModels()) {
        const std::string text = serialize(model);
        SCOPED_TRACE(text);
        ConfigModel written = model;
        // The expectation is taken after schedule priority is applied, on a copy, so that the
        // original model stays as it was serialized.
        enforceSchedulePriority(written);
        for (const K key : kAllConfigKeys) {
            // The line break and the equals sign tie the match to a whole key at the start of a
            // line. The first key is found too, because a section header stands before it.
            const bool hasLine = text.find("\n" + std::string(keyName(key)) + "=") != std::string::npos;
            // MotionDetectionMode keeps its line even when the schedule disables it.
            EXPECT_EQ(hasLine, key == K::MotionDetectionMode || isFieldEnabled(written, key)) << keyName(key);
        }
    }
}

TEST(FieldRules, comparesUpperCased_isHowValidationComparesTheValue) {
    // Each field with a value set, holding its default in small letters.
    const std::vector<K> keys = {K::MotionDetectionMode, K::Format,  K::Fusion, K::LogMode,
                                 K::OneTrackPerDay,      K::Schedule};
    for (const K key : keys) {
        // One field is changed at a time: "off" for OneTrackPerDay passes, while "1hz" for LogMode
        // is an error.
        const ConfigModel model = modelWith({{key, toLower(getDefaultModel().get(key))}});
        const std::vector<ValidationIssue> issues = validate(model);
        const bool accepted =
            std::ranges::none_of(issues, [key](const ValidationIssue& issue) { return issue.key == key; });
        EXPECT_EQ(accepted, comparesUpperCased(key)) << keyName(key);
    }
    // These two would not fit the loop: "+00:00" has no letters to change, and "1km" is a valid
    // mask although the function returns false.
    EXPECT_FALSE(comparesUpperCased(K::TimeZone));
    EXPECT_FALSE(comparesUpperCased(K::SpeedMask));
}

TEST(FieldRules, turningScheduleOn_agreesWithReadingTheSameSettings) {
    for (const char* motion : {"OFF", "off", "L", "m", "X", ""}) {
        SCOPED_TRACE(motion);
        const ConfigModel current = modelWith({{K::MotionDetectionMode, motion}});
        const FieldChange change = applyFieldChange(current, K::Schedule, "ON");
        // The default text ends inside the schedule section with Schedule=OFF, so the appended
        // line lands in the same section and the later value has to win.
        const ParseResult read =
            parse(serialize(modelWith({{K::MotionDetectionMode, motion}})) + "Schedule=ON\n");
        // Just the edited side is upper-cased: an edit may keep "off" as typed, but a value that
        // was read must already be in capitals.
        EXPECT_EQ(toUpper(change.model.get(K::MotionDetectionMode)), read.model.get(K::MotionDetectionMode));
        const bool warned =
            std::ranges::find(read.warnings, std::string(kSchedulePriorityWarning)) != read.warnings.end();
        EXPECT_EQ(change.motionDetectionTurnedOff, warned);
        // Matched by message, since an invalid mode such as X is reported under the same key.
        EXPECT_TRUE(std::ranges::none_of(validate(change.model), [](const ValidationIssue& issue) {
            return issue.message == "Motion detection must be Off while scheduled power-on is On.";
        }));
    }
}

} // namespace
} // namespace kc::model
