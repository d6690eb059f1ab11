/*
 * Pins the fixed data of the device module: its identity, its defaults, the names of its keys and
 * the sets of values a form can offer. The defaults are followed from the model through serialize
 * into text and back through parse, so a changed default must be matched in both the model test
 * and the text test. Sets and key names are compared in order as well as by content, because
 * callers get them as ordered lists.
 */
#include "model/device_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kc::model {
namespace {

TEST(DeviceModule, identity_isQ4800) {
    const DeviceModule& module = getDeviceModule();
    EXPECT_EQ(module.id, "q4800");
    EXPECT_EQ(module.displayName, "Q-4800");
    EXPECT_EQ(module.volumeLabel, "Q-4800");
    EXPECT_EQ(module.configFileName, "CONFIG.TXT");
    // Comparing addresses shows that repeated calls hand out one shared object, not equal copies.
    EXPECT_EQ(&module, &getDeviceModule());
}

TEST(DeviceModule, getDefaultModel_holdsDefaultsAndHandsOutIndependentCopies) {
    const DeviceModule& module = getDeviceModule();
    ConfigModel first = module.getDefaultModel();
    // Wake and Duration hold real defaults here although Schedule is OFF; the default text below
    // leaves both lines out.
    const std::vector<std::pair<ConfigKey, std::string>> expected = {
        {ConfigKey::TimeZone, "+00:00"},    {ConfigKey::MotionDetectionMode, "OFF"},
        {ConfigKey::Format, "FUSION"},      {ConfigKey::Fusion, "GNSS"},
        {ConfigKey::LogMode, "1Hz"},        {ConfigKey::SpeedMask, "1KM"},
        {ConfigKey::OneTrackPerDay, "OFF"}, {ConfigKey::Schedule, "OFF"},
        {ConfigKey::Wake, "08:00"},         {ConfigKey::Duration, "01:00"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(first.get(key), value) << keyName(key);
    }
    // The change goes into a copy. If getDefaultModel gave out shared state, +05:30 would show up
    // in the next call and in later tests.
    first.set(ConfigKey::TimeZone, "+05:30");
    EXPECT_EQ(module.getDefaultModel().get(ConfigKey::TimeZone), "+00:00");
    EXPECT_EQ(module.getDefaultModel(), module.getDefaultModel());
}

TEST(DeviceModule, getDefaultText_isSerializedDefaultModelAndParsesBackCleanly) {
    const DeviceModule& module = getDeviceModule();
    const std::string text = module.getDefaultText();
    // No Wake or Duration line appears, since Schedule=OFF disables them. Parsing this text must
    // still give the default model, without a warning for the two absent keys.
    EXPECT_EQ(text,
              "[SETTINGS]\nTimeZone=+00:00\nMotionDetectionMode=OFF\n\n[RECORD]\nFormat=FUSION\n"
              "Fusion=GNSS\nLogMode=1Hz\nSpeedMask=1KM\nOneTrackPerDay=OFF\n\n[SCHEDULE]\nSchedule=OFF\n");
    EXPECT_EQ(module.serialize(module.getDefaultModel()), text);
    const ParseResult parsed = module.parse(text);
    EXPECT_EQ(parsed.model, module.getDefaultModel());
    EXPECT_TRUE(parsed.warnings.empty());
    EXPECT_TRUE(module.validate(module.getDefaultModel()).empty());
}

TEST(DeviceModule, keyNames_roundTripExactlyAndInOrder) {
    const std::vector<std::string_view> names = {
        "TimeZone",  "MotionDetectionMode", "Format",   "Fusion", "LogMode",
        "SpeedMask", "OneTrackPerDay",      "Schedule", "Wake",   "Duration"};
    // Must be an ASSERT: the loop uses one index for both lists, and a shorter key list would be
    // read past its end.
    ASSERT_EQ(names.size(), kAllConfigKeys.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(keyName(kAllConfigKeys[i]), names[i]);
        EXPECT_EQ(keyFromName(names[i]), kAllConfigKeys[i]);
    }
    // This lookup is exact about case and gives an empty optional for an unknown name, unlike
    // canonicalKey, which accepts TIMEZONE.
    EXPECT_FALSE(keyFromName("timezone"));
    EXPECT_FALSE(keyFromName(""));
}

TEST(ValueSets, logModes_are96InFormOrder) {
    // The positions follow from the blocks: index 0 to 12 runs from 1Hz to 10s, 13 to 71 holds the
    // 59 minute values, and 72 to 95 the 24 hour values, which makes 13 + 59 + 24 = 96.
    const auto modes = logModes();
    ASSERT_EQ(modes.size(), 96u);
    EXPECT_EQ(modes.front(), "1Hz");
    EXPECT_EQ(modes[12], "10s");
    EXPECT_EQ(modes[13], "1min");
    EXPECT_EQ(modes[71], "59min");
    EXPECT_EQ(modes[72], "1h");
    EXPECT_EQ(modes.back(), "24h");
    // One hour is spelled 1h, so the minutes stop at 59; leading zeros and other letter case are
    // not in the set either.
    for (const std::string_view absent : {"60min", "0min", "25h", "01min", "1hz"}) {
        EXPECT_EQ(std::ranges::find(modes, absent), modes.end()) << absent;
    }
}

TEST(ValueSets, timeZones_are42FromMinus12ToPlus14) {
    const auto zones = timeZones();
    ASSERT_EQ(zones.size(), 42u);
    EXPECT_EQ(zones.front(), "-12:00");
    EXPECT_EQ(zones.back(), "+14:00");
    EXPECT_NE(std::ranges::find(zones, "+00:00"), zones.end());
    EXPECT_NE(std::ranges::find(zones, "+05:45"), zones.end());
    // Zones are matched as exact strings: zero offset has the single spelling +00:00, and the hour
    // needs two digits.
    for (const std::string_view absent : {"-00:00", "+5:30", "+00:30"}) {
        EXPECT_EQ(std::ranges::find(zones, absent), zones.end()) << absent;
    }
}

TEST(ValueSets, smallSets_inFormOrder) {
    using V = std::vector<std::string_view>;
    // std::span has no operator==, so the values are copied into a vector, whose comparison also
    // checks their order.
    const auto asVector = [](std::span<const std::string_view> s) {
        return V(s.begin(), s.end());
    };
    EXPECT_EQ(asVector(motionDetectionModes()), (V{"OFF", "L", "M", "H"}));
    EXPECT_EQ(asVector(formats()), (V{"FUSION", "CSV", "GPX", "NMEA"}));
    EXPECT_EQ(asVector(fusionContents()), (V{"GNSS", "GNSS+IMU", "IMU"}));
    EXPECT_EQ(asVector(oneTrackPerDayValues()), (V{"OFF", "ON"}));
    EXPECT_EQ(asVector(scheduleValues()), (V{"OFF", "ON"}));
    EXPECT_EQ(asVector(speedMaskUnits()), (V{"KM", "MI"}));
}

} // namespace
} // namespace kc::model
