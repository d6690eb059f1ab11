/*
 * Checks the verdicts on a model's values: the list of issues from validate, the two parsers for
 * times and speed masks, and the reasons why a field does not apply. Most checks are tables of a
 * model and its exact expected result. The two halves are linked, since validate skips a field
 * that the format, the Fusion content or the schedule makes irrelevant. Messages are compared word
 * for word, so a changed text has to be changed here too.
 */
#include "model/device_module.h"
#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kc::model {
namespace {

using test::modelWith;
using K = ConfigKey;

// Reasons expected from fieldDisabledReason. They are separate from the messages of validate,
// which stay silent about a field that is merely unused.
const std::string kFusionUnused = "Fusion content is not used for this format.";
const std::string kLogModeIgnored = "Logging mode is ignored (continuous IMU recording).";
const std::string kMotionBlocked =
    "Turn off scheduled power-on to use motion detection. Schedule has priority on Q-4800.";
const std::string kScheduleOff = "Enable scheduled power-on to set wake time and duration.";

// Shortens the table for errors; the one Info issue is built by hand where it is needed.
ValidationIssue err(K key, std::string message) {
    return {key, IssueLevel::Error, std::move(message)};
}

struct ValidateCase {
    const char* name;
    ConfigModel model;
    // The order counts, because the vectors are compared element by element.
    std::vector<ValidationIssue> issues;
};

TEST(Validation, validate_reportsEachCheckWithItsKeyLevelAndMessage) {
    // Expected for GPX and NMEA in any letter case, but not for CSV. An empty zone gives the error
    // alone, while "junk" gives the error and, at the end of the list, this note.
    const ValidationIssue info{K::TimeZone, IssueLevel::Info, "Time zone has no effect for this format."};
    // Some checks depend on others. Fusion is tested only when the format is FUSION, so "bad"
    // passes under csv or XML. LogMode is skipped once Fusion reads as IMU in any case, even
    // though "imu" is itself an error, because Fusion values must match exactly. Wake, Duration
    // and the clash with motion detection are tested only when Schedule is ON in any case; MAYBE
    // yields its own error and nothing more. An invalid motion mode under a schedule is reported
    // twice, as invalid and as not Off.
    const std::vector<ValidateCase> cases = {
        {"defaults", getDefaultModel(), {}},
        {"tz not exact", modelWith({{K::TimeZone, "+1:00"}}), {err(K::TimeZone, "Invalid time zone.")}},
        {"tz minus zero", modelWith({{K::TimeZone, "-00:00"}}), {err(K::TimeZone, "Invalid time zone.")}},
        {"tz padded", modelWith({{K::TimeZone, " +01:00"}}), {err(K::TimeZone, "Invalid time zone.")}},
        {"motion lower case", modelWith({{K::MotionDetectionMode, "h"}}), {}},
        {"motion invalid",
         modelWith({{K::MotionDetectionMode, "X"}}),
         {err(K::MotionDetectionMode, "Invalid motion detection mode.")}},
        {"motion not trimmed",
         modelWith({{K::MotionDetectionMode, "H "}}),
         {err(K::MotionDetectionMode, "Invalid motion detection mode.")}},
        {"format invalid, fusion untested, logmode tested",
         modelWith({{K::Format, "XML"}, {K::Fusion, "bad"}, {K::LogMode, "bad"}}),
         {err(K::Format, "Invalid file format."), err(K::LogMode, "Invalid logging mode.")}},
        {"fusion invalid under FUSION",
         modelWith({{K::Fusion, "gnss"}}),
         {err(K::Fusion, "Invalid Fusion content.")}},
        {"fusion invalid under csv", modelWith({{K::Format, "csv"}, {K::Fusion, "bad"}}), {}},
        {"fusion lower imu skips logmode",
         modelWith({{K::Fusion, "imu"}, {K::LogMode, "bad"}}),
         {err(K::Fusion, "Invalid Fusion content.")}},
        {"imu only ignores logmode", modelWith({{K::Fusion, "IMU"}, {K::LogMode, ""}}), {}},
        {"logmode exact", modelWith({{K::LogMode, "1hz"}}), {err(K::LogMode, "Invalid logging mode.")}},
        {"speed mask", modelWith({{K::SpeedMask, "30 KM"}}), {err(K::SpeedMask, "Use OFF or 1–200 KM/MI.")}},
        {"one track",
         modelWith({{K::OneTrackPerDay, "yes"}}),
         {err(K::OneTrackPerDay, "Invalid one-track-per-day value.")}},
        {"one track lower", modelWith({{K::OneTrackPerDay, "on"}}), {}},
        {"schedule maybe skips 9 to 11",
         modelWith({{K::Schedule, "MAYBE"}, {K::Wake, ""}, {K::MotionDetectionMode, "H"}}),
         {err(K::Schedule, "Invalid schedule value.")}},
        {"schedule off ignores times", modelWith({{K::Wake, ""}, {K::Duration, "99:99"}}), {}},
        {"scheduled times",
         modelWith({{K::Schedule, "on"}, {K::Wake, "24:00"}, {K::Duration, "1:5"}}),
         {err(K::Wake, "Wake time must be HH:MM (00:00–23:59)."),
          err(K::Duration, "Duration must be HH:MM (00:00–23:59).")}},
        {"scheduled time with a line break",
         modelWith({{K::Schedule, "ON"}, {K::Wake, "\r\n07:15"}}),
         {err(K::Wake, "Wake time must be HH:MM (00:00–23:59).")}},
        {"scheduled with motion",
         modelWith({{K::Schedule, "ON"}, {K::MotionDetectionMode, "l"}}),
         {err(K::MotionDetectionMode, "Motion detection must be Off while scheduled power-on is On.")}},
        {"scheduled with invalid motion",
         modelWith({{K::Schedule, "ON"}, {K::MotionDetectionMode, "X"}}),
         {err(K::MotionDetectionMode, "Invalid motion detection mode."),
          err(K::MotionDetectionMode, "Motion detection must be Off while scheduled power-on is On.")}},
        {"gpx informs", modelWith({{K::Format, "GPX"}}), {info}},
        {"nmea lower informs",
         modelWith({{K::Format, "nmea"}, {K::TimeZone, "junk"}}),
         {err(K::TimeZone, "Invalid time zone."), info}},
        {"gpx empty zone",
         modelWith({{K::Format, "GPX"}, {K::TimeZone, ""}}),
         {err(K::TimeZone, "Invalid time zone.")}},
        {"csv does not inform", modelWith({{K::Format, "CSV"}}), {}},
        {"all checks in order",
         modelWith({{K::TimeZone, "x"},
                    {K::MotionDetectionMode, "x"},
                    {K::Format, "x"},
                    {K::LogMode, "x"},
                    {K::SpeedMask, "x"},
                    {K::OneTrackPerDay, "x"},
                    {K::Schedule, "x"}}),
         {err(K::TimeZone, "Invalid time zone."),
          err(K::MotionDetectionMode, "Invalid motion detection mode."),
          err(K::Format, "Invalid file format."), err(K::LogMode, "Invalid logging mode."),
          err(K::SpeedMask, "Use OFF or 1–200 KM/MI."),
          err(K::OneTrackPerDay, "Invalid one-track-per-day value."),
          err(K::Schedule, "Invalid schedule value.")}},
        {"scheduled fusion gpx order",
         modelWith({{K::Format, "gpx"},
                    {K::Schedule, "ON"},
                    {K::Wake, "x"},
                    {K::Duration, "x"},
                    {K::MotionDetectionMode, "M"},
                    {K::SpeedMask, "0KM"}}),
         {err(K::SpeedMask, "Use OFF or 1–200 KM/MI."),
          err(K::Wake, "Wake time must be HH:MM (00:00–23:59)."),
          err(K::Duration, "Duration must be HH:MM (00:00–23:59)."),
          err(K::MotionDetectionMode, "Motion detection must be Off while scheduled power-on is On."), info}},
    };
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept to show that validation reports problems without correcting the model, even where
        // schedule priority is broken.
        const ConfigModel before = c.model;
        const std::vector<ValidationIssue> issues = validate(c.model);
        EXPECT_EQ(issues, c.issues);
        EXPECT_EQ(c.model, before);
    }
}

TEST(Validation, hasErrors_countsErrorsNotInfos) {
    const ValidationIssue info{K::TimeZone, IssueLevel::Info, "Time zone has no effect for this format."};
    EXPECT_FALSE(hasErrors({}));
    EXPECT_FALSE(hasErrors(std::vector{info}));
    EXPECT_TRUE(hasErrors(std::vector{info, err(K::Format, "Invalid file format.")}));
    // GPX with a valid zone yields just the Info note, which must not count as an error.
    EXPECT_FALSE(hasErrors(validate(modelWith({{K::Format, "GPX"}, {K::TimeZone, "+05:30"}}))));
}

TEST(Validation, isValidTimeOfDay_acceptsOnlyHourColonTwoDigitMinutes) {
    // The hour may have one digit or two, the minutes need exactly two. Surrounding spaces are
    // accepted, including U+00A0 and U+2028.
    for (const std::string_view ok :
         {"0:00", "7:15", "07:15", "23:59", " 08:00 ", "19:00", "\u00A09:05\u2028"}) {
        EXPECT_TRUE(isValidTimeOfDay(ok)) << ok;
    }
    // CR and LF are refused at either end although trimText would remove them: the settings text
    // holds one value per line, and a break inside a value would split it. U+0085 is outside the
    // trimmed set, and the full-width digit U+FF11 shows that digits must be ASCII.
    for (const std::string_view bad :
         {"24:00", "1:69", "7:5", "007:15", "12:60", "-1:00", "12.30", "", "30:00", "1:000", ":30", "12:3a",
          "\uFF11:00", "12:00\u0085", "7:15am", "\n08:00", "08:00\r", "\u00A09:05\n", "7:15\r\n"}) {
        EXPECT_FALSE(isValidTimeOfDay(bad)) << bad;
    }
}

TEST(Validation, isValidSpeedMask_acceptsOffOrOneTo200WithUnit) {
    // Leading zeros are allowed, so 007mi counts as 7. The last entry is o followed by the
    // ligature U+FB00, which upper-cases to FF, so the word is OFF after full case mapping.
    for (const std::string_view ok :
         {"OFF", "off", "oFf", "1KM", "200MI", "007mi", "45Km", "1mI", "o\uFB00"}) {
        EXPECT_TRUE(isValidSpeedMask(ok)) << ok;
    }
    // Nothing is trimmed here, unlike for times. 000MI is 0 and 201KM is one above the limit. The
    // dotless ı in 30mı is refused although upper-casing would turn it into I, so units must not
    // be matched through toUpper.
    for (const std::string_view bad : {" OFF", "OFF ", "0KM", "201KM", "1000KM", "30 KM", "30KMH", "KM", "",
                                       "000MI", "30mı", "+30KM", "30K", "\uFF13KM"}) {
        EXPECT_FALSE(isValidSpeedMask(bad)) << bad;
    }
}

struct ApplicabilityCase {
    ConfigModel model;
    // A name rather than a ConfigKey, so that the table can also hold names that match no key.
    std::string_view key;
    // Empty means that the field applies.
    std::optional<std::string> reason;
};

TEST(Validation, fieldApplicability_followsFormatFusionAndSchedule) {
    // An unknown format such as XML counts as not FUSION, so Fusion is unused. IMU silences
    // LogMode only while the format is FUSION; under GPX the leftover value has no effect. MAYBE
    // is not ON: it leaves motion detection free and the times disabled. Names are matched
    // exactly, and an unknown one gives no reason, which is why "fusion" under CSV counts as
    // enabled while "Fusion" does not.
    const std::vector<ApplicabilityCase> cases = {
        {getDefaultModel(), "Fusion", std::nullopt},
        {modelWith({{K::Format, "fusion"}}), "Fusion", std::nullopt},
        {modelWith({{K::Format, "CSV"}}), "Fusion", kFusionUnused},
        {modelWith({{K::Format, "XML"}}), "Fusion", kFusionUnused},
        {modelWith({{K::Fusion, "imu"}}), "LogMode", kLogModeIgnored},
        {modelWith({{K::Fusion, "GNSS+IMU"}}), "LogMode", std::nullopt},
        {modelWith({{K::Format, "GPX"}, {K::Fusion, "IMU"}}), "LogMode", std::nullopt},
        {modelWith({{K::Schedule, "on"}}), "MotionDetectionMode", kMotionBlocked},
        {modelWith({{K::Schedule, "MAYBE"}}), "MotionDetectionMode", std::nullopt},
        {getDefaultModel(), "Wake", kScheduleOff},
        {getDefaultModel(), "Duration", kScheduleOff},
        {modelWith({{K::Schedule, "MAYBE"}}), "Wake", kScheduleOff},
        {modelWith({{K::Schedule, "On"}}), "Wake", std::nullopt},
        {modelWith({{K::Schedule, "ON"}}), "Duration", std::nullopt},
        {modelWith({{K::Format, "CSV"}, {K::Schedule, "ON"}}), "TimeZone", std::nullopt},
        {modelWith({{K::Format, "CSV"}, {K::Schedule, "ON"}}), "SpeedMask", std::nullopt},
        {modelWith({{K::Format, "CSV"}}), "Format", std::nullopt},
        {modelWith({{K::Schedule, "ON"}}), "OneTrackPerDay", std::nullopt},
        {modelWith({{K::Schedule, "ON"}}), "Schedule", std::nullopt},
        {modelWith({{K::Format, "CSV"}}), "fusion", std::nullopt},
        {getDefaultModel(), "Brightness", std::nullopt},
        {getDefaultModel(), "", std::nullopt},
    };
    const DeviceModule& module = getDeviceModule();
    for (const ApplicabilityCase& c : cases) {
        // The cases have no name of their own, so the key and the serialized model identify a
        // failing one.
        SCOPED_TRACE(std::string(c.key) + " / " + serialize(c.model));
        EXPECT_EQ(module.fieldDisabledReason(c.model, c.key), c.reason);
        // Reason and enabled state must be two views of one rule: a field is enabled exactly when
        // there is no reason against it.
        EXPECT_EQ(module.isFieldEnabled(c.model, c.key), !c.reason.has_value());
    }
}

} // namespace
} // namespace kc::model
