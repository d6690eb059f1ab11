/*
 * Exercises the reading and writing of the settings text: parse turns text into a ConfigModel plus
 * warnings, serialize turns a model back into text, and the normalising helpers are also called
 * directly. Expected models start from the defaults, so a parse that disturbs an unnamed key fails
 * the comparison. Reading is lenient and reports odd lines as warnings, whereas writing is strict
 * about which lines appear and leaves values as held. The later tests chain the two directions to
 * show that a written text reads back without warnings. Each test builds its own inputs, so their
 * order does not matter.
 */
#include "model/device_module.h"
#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kc::model {
namespace {

using namespace std::string_literals;
using test::modelWith;
using Strings = std::vector<std::string>;

// Compared as a whole string, so any change to the parser's wording has to be made here too.
constexpr const char* kPriorityWarning =
    "Motion detection was turned off because scheduled power-on has priority (Schedule=ON).";

// The end follows the last line as well, so the result closes with a line break. An empty entry
// becomes a blank line, which is how the expected texts below separate their sections.
std::string joinLines(const Strings& lines, std::string_view end) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

// Follows one text through the whole chain. MotionDetectionMode=h is missing from the expected
// model because Schedule=on forces it back to OFF, its default, and format=fusion is missing
// because it equals the default. Of the two SpeedMask lines the later one stays, as 45MI.
TEST(ConfigText, parseWorkedExample_readsLenientlyAndWarnsInOrder) {
    const Strings lines = {"; comment",
                           "[SETTINGS]",
                           "timezone = 5:30",
                           "MotionDetectionMode=h",
                           "[RECORD]",
                           "format=fusion",
                           "Fusion= gnss + imu ",
                           "LogMode=10s",
                           "SpeedMask=30 km",
                           "SpeedMask=45 mi",
                           "[SCHEDULE]",
                           "Schedule=on",
                           "Wake=7:15",
                           "Brightness=3",
                           "noequals",
                           "=x"};
    const ParseResult result = parse("\uFEFF" + joinLines(lines, "\r\n"));

    EXPECT_EQ(result.model, modelWith({{ConfigKey::TimeZone, "+05:30"},
                                       {ConfigKey::Fusion, "GNSS+IMU"},
                                       {ConfigKey::LogMode, "10s"},
                                       {ConfigKey::SpeedMask, "45MI"},
                                       {ConfigKey::Schedule, "ON"},
                                       {ConfigKey::Wake, "7:15"}}));
    // Line warnings come in text order. The priority warning concerns the finished model and so
    // stands last, although the Schedule line precedes the unknown key.
    EXPECT_EQ(result.warnings, (Strings{"Unknown key: Brightness", "Ignored line: noequals",
                                        "Ignored line: =x", kPriorityWarning}));
    EXPECT_TRUE(validate(result.model).empty());
    // OneTrackPerDay and Duration were set by no line, yet they are written with their defaults.
    // LogMode appears because Fusion is GNSS+IMU and not plain IMU.
    EXPECT_EQ(serialize(result.model), joinLines({"[SETTINGS]", "TimeZone=+05:30", "MotionDetectionMode=OFF",
                                                  "", "[RECORD]", "Format=FUSION", "Fusion=GNSS+IMU",
                                                  "LogMode=10s", "SpeedMask=45MI", "OneTrackPerDay=OFF", "",
                                                  "[SCHEDULE]", "Schedule=ON", "Wake=7:15", "Duration=01:00"},
                                                 "\n"));
}

// Motion H together with Schedule ON is written as OFF, while the caller's model must keep H.
// LogMode=10s is held but not written, since Format is FUSION and Fusion is IMU.
TEST(ConfigText, serializeWorkedExample_appliesPriorityToACopyAndLeavesOutUnusedLines) {
    const ConfigModel model = modelWith({{ConfigKey::TimeZone, "+01:00"},
                                         {ConfigKey::MotionDetectionMode, "H"},
                                         {ConfigKey::Fusion, "IMU"},
                                         {ConfigKey::LogMode, "10s"},
                                         {ConfigKey::SpeedMask, "30KM"},
                                         {ConfigKey::OneTrackPerDay, "ON"},
                                         {ConfigKey::Schedule, "ON"},
                                         {ConfigKey::Wake, "06:30"},
                                         {ConfigKey::Duration, "02:00"}});
    const ConfigModel before = model;
    EXPECT_EQ(serialize(model),
              joinLines({"[SETTINGS]", "TimeZone=+01:00", "MotionDetectionMode=OFF", "", "[RECORD]",
                         "Format=FUSION", "Fusion=IMU", "SpeedMask=30KM", "OneTrackPerDay=ON", "",
                         "[SCHEDULE]", "Schedule=ON", "Wake=06:30", "Duration=02:00"},
                        "\n"));
    EXPECT_EQ(model, before);
}

// One line given to parse without a line break, and what it must leave behind.
struct LineCase {
    std::string line;
    std::optional<std::pair<ConfigKey, std::string>> stored; // none: the model stays default
    Strings warnings;
};

// The key ends at the first equals sign, so wake=a=b stores A=B. A semicolon opens a comment only
// at the start of a line; after a value it belongs to the value. LogMode keeps its case except for
// 1HZ, which becomes 1Hz. Trimming takes U+00A0, U+3000, U+2028 and U+2029 but leaves U+0085.
// Bytes that are not valid UTF-8 pass through unchanged, and the s suffix keeps the text after an
// embedded NUL.
TEST(ConfigText, parseSingleLine_storesNormalisedValueOrWarns) {
    const std::vector<LineCase> cases = {
        {"TIMEZONE=+01:00", {{ConfigKey::TimeZone, "+01:00"}}, {}},
        {"timezone=+01:00", {{ConfigKey::TimeZone, "+01:00"}}, {}},
        {"Time Zone=+01:00", std::nullopt, {"Unknown key: Time Zone"}},
        {"  Brightness  = 3", std::nullopt, {"Unknown key: Brightness"}},
        {"Time_Zone=+01:00", std::nullopt, {"Unknown key: Time_Zone"}},
        {"[SETTINGS", std::nullopt, {"Ignored line: [SETTINGS"}},
        {"SETTINGS]", std::nullopt, {"Ignored line: SETTINGS]"}},
        {"[ anything ]", std::nullopt, {}},
        {"[Format=CSV]", std::nullopt, {}},
        {"#x=1", std::nullopt, {}},
        {";x=1", std::nullopt, {}},
        {"  ;Format=CSV", std::nullopt, {}},
        {"TimeZone", std::nullopt, {"Ignored line: TimeZone"}},
        {"=5", std::nullopt, {"Ignored line: =5"}},
        {" \t=5 ", std::nullopt, {"Ignored line: =5"}},
        {"TimeZone=", {{ConfigKey::TimeZone, ""}}, {}},
        {"TimeZone=+01:00 ; note", {{ConfigKey::TimeZone, "+01:00 ; NOTE"}}, {}},
        {"LogMode=1HZ", {{ConfigKey::LogMode, "1Hz"}}, {}},
        {"LogMode=10S", {{ConfigKey::LogMode, "10S"}}, {}},
        {"LogMode=5Min", {{ConfigKey::LogMode, "5Min"}}, {}},
        {"Fusion=imu", {{ConfigKey::Fusion, "IMU"}}, {}},
        {"Fusion=gnss+imu", {{ConfigKey::Fusion, "GNSS+IMU"}}, {}},
        {"Fusion=IMU/GNSS", {{ConfigKey::Fusion, "GNSS+IMU"}}, {}},
        {"Fusion=gnssimu", {{ConfigKey::Fusion, "GNSS+IMU"}}, {}},
        {"Fusion=gps", {{ConfigKey::Fusion, "GPS"}}, {}},
        {"Wake=8:00am", {{ConfigKey::Wake, "8:00AM"}}, {}},
        {"Wake= 7:15 ", {{ConfigKey::Wake, "7:15"}}, {}},
        {"wake=a=b", {{ConfigKey::Wake, "A=B"}}, {}},
        {"format = csv", {{ConfigKey::Format, "CSV"}}, {}},
        {"OneTrackPerDay=on", {{ConfigKey::OneTrackPerDay, "ON"}}, {}},
        {"Duration=straße", {{ConfigKey::Duration, "STRASSE"}}, {}},
        {"SpeedMask=30 km", {{ConfigKey::SpeedMask, "30KM"}}, {}},
        {"\u00A0Format=csv\u3000", {{ConfigKey::Format, "CSV"}}, {}},
        {"Format=\u2028csv\u2029", {{ConfigKey::Format, "CSV"}}, {}},
        {"Format=csv\u0085", {{ConfigKey::Format, "CSV\u0085"}}, {}},
        {"Format=c\0sv"s, {{ConfigKey::Format, "C\0SV"s}}, {}},
        {"Format=\xC3(\xFF", {{ConfigKey::Format, "\xC3(\xFF"}}, {}},
        {"F\xFFormat=csv", std::nullopt, {"Unknown key: F\xFFormat"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const ParseResult result = parse(c.line);
        // Begins with the defaults and changes at most one key, so a line that also altered
        // another setting would be caught.
        ConfigModel expected = getDefaultModel();
        if (c.stored) {
            expected.set(c.stored->first, c.stored->second);
        }
        EXPECT_EQ(result.model, expected);
        EXPECT_EQ(result.warnings, c.warnings);
    }
}

// Lines that are empty or hold only white space are passed over in silence, unlike text without an
// equals sign, which earns an "Ignored line" warning.
TEST(ConfigText, parseEmptyOrMarkOnly_givesDefaultsWithoutWarnings) {
    for (const std::string& text : {""s, "\uFEFF"s, "\n"s, "\r\n\r\n"s, " \t\r"s, "\uFEFF\r\n"s}) {
        const ParseResult result = parse(text);
        EXPECT_EQ(result.model, getDefaultModel());
        EXPECT_TRUE(result.warnings.empty());
    }
}

// What counts is whether some line named a known key, not whether its value is usable: an empty
// Format or Wake=7 is enough to make the answer false.
TEST(ConfigText, setsNoSetting_onlyWhenNoLineSetsOneOfTheTen) {
    struct Case {
        std::string text;
        bool nothing;
    };
    // The binary case is split after \x7F because a hex escape takes every hex digit that follows
    // and would swallow the E. The s suffix applies to the joined literal, so the NUL bytes stay
    // in the text.
    const Case cases[] = {
        {"", true},
        {"\uFEFF\r\n", true},
        {"; comment\n# other\n[SETTINGS]\n", true},
        {"my-laptop\n", true},                 // /etc/hostname
        {"Brightness=3\nVolume=high\n", true}, // another device's settings
        {"\x7F"
         "ELF\x02\x01\x01\0\0\0=\x01"s,
         true}, // binary that happens to be UTF-8
        {"Format=GPX\n", false},
        {"format = gpx", false},
        {"Brightness=3\nWake=7\n", false}, // an unknown line beside a setting, even an invalid one
        {"Format=\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(setsNoSetting(parse(c.text)), c.nothing);
    }
}

TEST(ConfigText, parseLineEnds_crLfLoneLfAndLoneCrSplitAlike) {
    const Strings lines = {"Format=csv", "bad line", "LogMode=5m", "Schedule=on", "other", "Wake=6:00"};
    const ParseResult reference = parse(joinLines(lines, "\n"));
    EXPECT_EQ(reference.model.get(ConfigKey::Format), "CSV");
    EXPECT_EQ(reference.model.get(ConfigKey::LogMode), "5m");
    EXPECT_EQ(reference.warnings, (Strings{"Ignored line: bad line", "Ignored line: other"}));
    for (const std::string_view end : {"\r\n", "\r"}) {
        const ParseResult result = parse(joinLines(lines, end));
        EXPECT_EQ(result.model, reference.model);
        EXPECT_EQ(result.warnings, reference.warnings);
    }
    // Breaks may be mixed within one text. After Schedule=on, \n ends the line and \r ends an
    // empty one; after other, \r ends the line and \r\n counts as one break ending another empty
    // line. Empty lines warn about nothing, so the result equals the reference.
    const ParseResult mixed =
        parse("Format=csv\r\nbad line\rLogMode=5m\nSchedule=on\n\rother\r\r\nWake=6:00");
    EXPECT_EQ(mixed.model, reference.model);
    EXPECT_EQ(mixed.warnings, reference.warnings);
}

// Headings do not scope the keys below them: Format is accepted under [SCHEDULE] and under an
// unknown heading, and the last of the three values wins. Neither the repeats nor the unknown
// heading cause a warning.
TEST(ConfigText, parseRepeatsAndSections_lastWinsAnywhere) {
    const ParseResult result = parse("Format=csv\n[SCHEDULE]\nFORMAT=gpx\n[nonsense]\nformat=nmea\n");
    EXPECT_EQ(result.model.get(ConfigKey::Format), "NMEA");
    EXPECT_TRUE(result.warnings.empty());
}

TEST(ConfigText, parseOnlyLeadingMarkIsDropped_otherMarksAreTrimmed) {
    EXPECT_EQ(parse("\uFEFF\uFEFFFormat=csv").model.get(ConfigKey::Format), "CSV");
    EXPECT_EQ(parse("\nFormat=\uFEFFcsv\uFEFF").model.get(ConfigKey::Format), "CSV");
}

// The rule runs on the finished model, so its warning follows that of the noise line, which comes
// after Schedule. It is silent when motion is already off and when Schedule holds anything but ON.
TEST(ConfigText, parseSchedulePriority_warnsOnceAtTheEnd) {
    const ParseResult on = parse("MotionDetectionMode=l\nSchedule=On\nnoise");
    EXPECT_EQ(on.model.get(ConfigKey::MotionDetectionMode), "OFF");
    EXPECT_EQ(on.warnings, (Strings{"Ignored line: noise", kPriorityWarning}));

    const ParseResult alreadyOff = parse("MotionDetectionMode=off\nSchedule=on");
    EXPECT_EQ(alreadyOff.model.get(ConfigKey::MotionDetectionMode), "OFF");
    EXPECT_TRUE(alreadyOff.warnings.empty());

    const ParseResult notOn = parse("MotionDetectionMode=H\nSchedule=maybe");
    EXPECT_EQ(notOn.model.get(ConfigKey::MotionDetectionMode), "H");
    EXPECT_TRUE(notOn.warnings.empty());
}

// The return value tells whether the model was changed. Both values are compared without regard to
// case, and any motion value other than off gives way, even the meaningless x. An existing "off"
// is not rewritten to capitals. Nothing is trimmed here, so " ON" does not count as scheduled.
TEST(ConfigText, enforceSchedulePriority_changesOnlyWhenScheduledWithMotion) {
    struct Case {
        std::string schedule, motion;
        bool changed;
        std::string motionAfter;
    };
    for (const Case& c : std::vector<Case>{{"ON", "H", true, "OFF"},
                                           {"on", "x", true, "OFF"},
                                           {"ON", "off", false, "off"},
                                           {"OFF", "H", false, "H"},
                                           {" ON", "H", false, "H"}}) {
        ConfigModel model =
            modelWith({{ConfigKey::Schedule, c.schedule}, {ConfigKey::MotionDetectionMode, c.motion}});
        EXPECT_EQ(enforceSchedulePriority(model), c.changed) << c.schedule << "/" << c.motion;
        EXPECT_EQ(model.get(ConfigKey::MotionDetectionMode), c.motionAfter);
    }
}

// U+0130 and the full-width T resemble letters of TimeZone but must not match. The name with a
// trailing space fails too, so trimming has to happen before the lookup, as parse does for "format
// = csv".
TEST(ConfigText, canonicalKey_matchesTheTenNamesInAnyCaseOnly) {
    EXPECT_EQ(canonicalKey("onetrackperday"), ConfigKey::OneTrackPerDay);
    EXPECT_EQ(canonicalKey("MOTIONDETECTIONMODE"), ConfigKey::MotionDetectionMode);
    EXPECT_EQ(canonicalKey("dUrAtIoN"), ConfigKey::Duration);
    for (const std::string_view other :
         {"", "TZ", "Time Zone", "one_track_per_day", "T\u0130MEZONE", "\uFF34imeZone", "TimeZone "}) {
        EXPECT_FALSE(canonicalKey(other)) << other;
    }
}

// An optional sign, one or two digits, a colon and two digits get a sign and a two-digit hour:
// 5:30 becomes +05:30. Only the shape counts, so 99:99 becomes +99:99 and is not rejected here.
// Anything else, such as +5:3 with its single minute digit, is merely upper-cased.
TEST(ConfigText, normalizeTimeZone_padsShapedOffsetsAndUpperCasesTheRest) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"5:30", "+05:30"},   {"-3:30", "-03:30"},    {"+14:00", "+14:00"},       {"-0:00", "-00:00"},
        {"99:99", "+99:99"},  {"utc", "UTC"},         {"+5:3", "+5:3"},           {"123:00", "123:00"},
        {"+-5:30", "+-5:30"}, {"+05:30x", "+05:30X"}, {"\uFF15:30", "\uFF15:30"}, {"", ""},
        {"5.30", "5.30"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(normalizeTimeZone(input), expected) << input;
    }
}

TEST(ConfigText, normalizeSpeedMask_joinsNumberAndUnit) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"off", "OFF"},
        {"30 km", "30KM"},
        {"030mi", "030MI"},
        {"1000KM", "1000KM"},
        {"30kmh", "30KMH"},
        {"30\t Km", "30KM"},
        {"30\u00A0mI", "30MI"},
        {"km", "KM"},
        {"-5km", "-5KM"},
        {"3 0km", "3 0KM"},
        {"30\u0085km", "30\u0085KM"},
        {"\uFB00", "FF"},
        {"o\uFB00", "OFF"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(normalizeSpeedMask(input), expected) << input;
    }
}

// Fusion is written only for the FUSION format. LogMode is left out only when the format is FUSION
// and Fusion is IMU, so CSV with IMU still has it. Wake and Duration need Schedule ON in any case,
// and are then written even if empty or malformed.
TEST(ConfigText, serializeConditionalLines_followFormatFusionAndSchedule) {
    struct Case {
        ConfigModel model;
        bool fusionLine, logModeLine, scheduleLines;
    };
    const std::vector<Case> cases = {
        {modelWith({{ConfigKey::Format, "CSV"}, {ConfigKey::Fusion, "IMU"}}), false, true, false},
        {modelWith({{ConfigKey::Format, "FUSION"}, {ConfigKey::Fusion, "IMU"}}), true, false, false},
        {modelWith({{ConfigKey::Format, "fusion"}, {ConfigKey::Fusion, "imu"}}), true, false, false},
        {modelWith({{ConfigKey::Format, "XML"}}), false, true, false},
        {modelWith({{ConfigKey::Schedule, "on"}, {ConfigKey::Wake, ""}, {ConfigKey::Duration, " x "}}), true,
         true, true},
        {modelWith({{ConfigKey::Schedule, "OFF"}, {ConfigKey::Wake, "bad"}}), true, true, false},
    };
    for (const Case& c : cases) {
        const std::string text = serialize(c.model);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find("\nFusion=") != std::string::npos, c.fusionLine);
        EXPECT_EQ(text.find("\nLogMode=") != std::string::npos, c.logModeLine);
        const std::string tail = "\nWake=" + c.model.get(ConfigKey::Wake) +
                                 "\nDuration=" + c.model.get(ConfigKey::Duration) + "\n";
        EXPECT_EQ(text.ends_with(tail), c.scheduleLines);
        // A failed ends_with would also fit Wake lines standing elsewhere in the text, so their
        // absence is checked separately.
        EXPECT_EQ(text.find("\nWake=") != std::string::npos, c.scheduleLines);
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_TRUE(text.ends_with("\n") && !text.ends_with("\n\n"));
    }
}

// Normalising belongs to parse alone: a model filled by other means is written with its spaces and
// case intact. "On" still counts as scheduled, so Wake follows it.
TEST(ConfigText, serializeValues_areWrittenAsHeld) {
    const ConfigModel model = modelWith({{ConfigKey::TimeZone, " utc "},
                                         {ConfigKey::SpeedMask, "30 km"},
                                         {ConfigKey::Schedule, "On"},
                                         {ConfigKey::Wake, "7:15"}});
    const std::string text = serialize(model);
    EXPECT_NE(text.find("\nTimeZone= utc \n"), std::string::npos);
    EXPECT_NE(text.find("\nSpeedMask=30 km\n"), std::string::npos);
    EXPECT_NE(text.find("\nSchedule=On\nWake=7:15\n"), std::string::npos);
}

// A value whose line serialize leaves out comes back as the default. With GPX the IMU choice is
// lost, with FUSION and IMU the LogMode is lost, and without a schedule both Wake and Duration are
// lost.
TEST(ConfigText, roundTrip_canonicalModelsComeBackExceptLeftOutLines) {
    struct Case {
        ConfigModel model;
        ConfigModel readBack;
    };
    const ConfigModel scheduled = modelWith({{ConfigKey::TimeZone, "-09:30"},
                                             {ConfigKey::Fusion, "GNSS+IMU"},
                                             {ConfigKey::LogMode, "24h"},
                                             {ConfigKey::SpeedMask, "OFF"},
                                             {ConfigKey::Schedule, "ON"},
                                             {ConfigKey::Wake, "7:05"},
                                             {ConfigKey::Duration, "23:59"}});
    const std::vector<Case> cases = {
        {getDefaultModel(), getDefaultModel()},
        {scheduled, scheduled},
        {modelWith(
             {{ConfigKey::Format, "GPX"}, {ConfigKey::Fusion, "IMU"}, {ConfigKey::MotionDetectionMode, "M"}}),
         modelWith({{ConfigKey::Format, "GPX"}, {ConfigKey::MotionDetectionMode, "M"}})},
        {modelWith({{ConfigKey::Fusion, "IMU"}, {ConfigKey::LogMode, "5s"}}),
         modelWith({{ConfigKey::Fusion, "IMU"}})},
        {modelWith({{ConfigKey::Wake, "09:00"}, {ConfigKey::Duration, "00:30"}}), getDefaultModel()},
    };
    for (const Case& c : cases) {
        const ParseResult result = parse(serialize(c.model));
        EXPECT_EQ(result.model, c.readBack) << serialize(c.model);
        EXPECT_TRUE(result.warnings.empty());
    }
}

// One pass must reach a fixed point. The first text may warn, but its rewrite may not: unknown
// lines are gone and motion is already written as OFF beside Schedule=ON, so the priority rule has
// nothing left to change.
TEST(ConfigText, rewrite_isStableForMessyInput) {
    const std::vector<std::string> inputs = {
        "\uFEFF# x\r\nformat = gpx\rfusion=imu\nSchedule=ON\nMotionDetectionMode=h\nwake= 8:00pm "
        "\nduration=\n",
        "Format=f\u00FCsion\nTimeZone=\xE2\x80\xA8 utc\nSpeedMask=030 "
        "mi\nSpeedMask=oFF\nLogMode=1hZ\nx\n=y\n[z",
        "Format=\xC3\nFusion=\xFF gnss \xE2\x80\nWake=\0\n"s,
    };
    for (const std::string& input : inputs) {
        const std::string once = serialize(parse(input).model);
        const ParseResult again = parse(once);
        EXPECT_TRUE(again.warnings.empty()) << once;
        EXPECT_EQ(serialize(again.model), once);
    }
}

// Each run is 1 << 20, or 1,048,576, characters long. Work that nests per character or per line
// could exhaust the stack here, so keep the parser iterative.
TEST(ConfigText, parseLargeInputs_handledWhole) {
    const std::string longValue(1 << 20, 'a');
    const ParseResult longLine = parse("Wake=" + longValue + "\r\nFormat=csv");
    EXPECT_EQ(longLine.model.get(ConfigKey::Wake), std::string(1 << 20, 'A'));
    EXPECT_EQ(longLine.model.get(ConfigKey::Format), "CSV");

    const ParseResult manyBreaks =
        parse(std::string(1 << 20, '\r') + "Format=csv" + std::string(1 << 20, '\n'));
    EXPECT_EQ(manyBreaks.model.get(ConfigKey::Format), "CSV");
    EXPECT_TRUE(manyBreaks.warnings.empty());

    const std::string spaces(1 << 20, ' ');
    const ParseResult padded = parse(spaces + "Format" + spaces + "=" + spaces + "gpx" + spaces);
    EXPECT_EQ(padded.model.get(ConfigKey::Format), "GPX");

    std::string noise;
    for (int i = 0; i < 20000; ++i) {
        noise += "junk\r";
    }
    // Identical lines each get their own warning; the list is neither merged nor capped.
    EXPECT_EQ(parse(noise).warnings.size(), 20000u);
}

} // namespace
} // namespace kc::model
