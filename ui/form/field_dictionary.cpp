/*
 * Supplies the form's translated labels, help texts and drop-down choices, and sorts the model's
 * logging modes under headings. Each accessor builds its data on its first call, keeps it in a
 * function-local static and returns a reference that stays valid until the program ends. The texts
 * are translated during that first call, so the translation has to be installed before any of the
 * accessors is used; one installed later does not change what is already built. The setting texts
 * are found by the integer value of their ConfigKey, while the logging modes come from the model
 * and are sorted by their suffix.
 */
#include "ui/form/field_dictionary.h"

#include "model/device_module.h"

#include <array>

#include <QCoreApplication>

namespace kc::ui {

using kc::model::ConfigKey;

namespace {

// The form's texts, in the language of the installed translation (English without one).
struct Words {
    // Gives Words a static tr() whose translation context is FieldDictionary. Translation files
    // look the texts up under that name, so changing it would bring back the English texts.
    Q_DECLARE_TR_FUNCTIONS(FieldDictionary)
};

// Fills one slot for each key. A key that gets no assignment here keeps empty texts and no
// options, and nothing reports it, so a new ConfigKey needs its own entry.
std::array<FieldInfo, kc::model::kConfigKeyCount> buildDictionary() {
    std::array<FieldInfo, kc::model::kConfigKeyCount> d;
    // Uses the enum value as the array index without a range check, as fieldInfo() does. The keys
    // must therefore stay numbered from 0 to kConfigKeyCount - 1.
    auto at = [&d](ConfigKey key) -> FieldInfo& {
        return d[static_cast<std::size_t>(key)];
    };

    at(ConfigKey::TimeZone) = {
        Words::tr("Time zone"),
        Words::tr("Time zone for track timestamps. Applies to FUSION and CSV only."),
        Words::tr(
            "UTC offsets from -12:00 to +14:00 (including half/quarter hours). Ignored for GPX and NMEA."),
        {}};
    // In each option the first string is the value stored in the model and stays untranslated;
    // only the second is passed through tr(). Translating or respelling the first would break the
    // match with the model's value.
    at(ConfigKey::MotionDetectionMode) = {
        Words::tr("Motion detection"),
        Words::tr("Sensitivity for motion-aware recording behavior."),
        Words::tr("Off disables motion detection. L/M/H set low/medium/high sensitivity. Cannot be used "
                  "together with scheduled power-on (Schedule=ON has priority on Q-4800). Exact "
                  "power-saving behavior depends on firmware."),
        {{QStringLiteral("OFF"), Words::tr("Off (OFF)")},
         {QStringLiteral("L"), Words::tr("Low (L)")},
         {QStringLiteral("M"), Words::tr("Medium (M)")},
         {QStringLiteral("H"), Words::tr("High (H)")}}};
    at(ConfigKey::Format) = {
        Words::tr("File format"),
        Words::tr("File format used when the device saves tracks."),
        Words::tr("FUSION is Kalvorne fusion track and works with Fusion content. CSV suits spreadsheets. "
                  "GPX is for interchange. NMEA stores raw sentences."),
        {{QStringLiteral("FUSION"), Words::tr("FUSION \u2014 Kalvorne fusion track")},
         {QStringLiteral("CSV"), Words::tr("CSV \u2014 spreadsheet text")},
         {QStringLiteral("GPX"), Words::tr("GPX \u2014 interchange track")},
         {QStringLiteral("NMEA"), Words::tr("NMEA \u2014 raw sentences")}}};
    at(ConfigKey::Fusion) = {
        Words::tr("Fusion content"),
        Words::tr("What to record in FUSION format: GNSS, IMU, or both."),
        Words::tr("IMU-only is continuous and ignores Logging mode. Not used when Format is not FUSION."),
        {{QStringLiteral("GNSS"), Words::tr("GNSS \u2014 positioning only")},
         {QStringLiteral("GNSS+IMU"), Words::tr("GNSS+IMU \u2014 positioning and inertial")},
         {QStringLiteral("IMU"), Words::tr("IMU \u2014 IMU only (GNSS off)")}}};
    // No options here, because loggingModeGroups() provides this field's choices with their
    // headings.
    at(ConfigKey::LogMode) = {
        Words::tr("Logging mode"),
        Words::tr("When to write a point: by rate, distance, or time."),
        Words::tr("Use 1Hz for dense tracks. Distance modes thin points by travel. Long intervals (>=1 min) "
                  "reduce file size for patrols."),
        {}};
    // The limits in this help are plain text, whereas the control takes its range from
    // kSpeedMaskMin and kSpeedMaskMax. A changed range has to be edited here as well, and in the
    // translations.
    at(ConfigKey::SpeedMask) = {Words::tr("Speed mask"),
                                Words::tr("Ignore movement below this speed (or Off)."),
                                Words::tr("OFF disables the speed gate. Otherwise set 1\u2013"
                                          "200 with unit KM or MI (per device "
                                          "docs). Useful for vehicles to skip parking noise."),
                                {}};
    at(ConfigKey::OneTrackPerDay) = {
        Words::tr("One track per day"),
        Words::tr("One file per day vs a new file each power-on."),
        Words::tr("OFF creates a new file each power-on. ON merges the same day into one track/file."),
        {{QStringLiteral("OFF"), Words::tr("Off \u2014 new file each power-on")},
         {QStringLiteral("ON"), Words::tr("On \u2014 one file per day")}}};
    at(ConfigKey::Schedule) = {
        Words::tr("Scheduled power-on"),
        Words::tr("Wake and run automatically on a daily schedule."),
        Words::tr("When On, set wake time and duration below. Useful for unattended daily patrols. Enabling "
                  "Schedule turns off motion detection (hardware priority)."),
        {{QStringLiteral("OFF"), Words::tr("Off (OFF)")}, {QStringLiteral("ON"), Words::tr("On (ON)")}}};
    at(ConfigKey::Wake) = {Words::tr("Wake time"),
                           Words::tr("Time of day to wake the device (24-hour)."),
                           Words::tr("Valid range 00:00\u2013"
                                     "23:59. Default 08:00. Values like 1:69 or 24:00 are rejected."),
                           {}};
    at(ConfigKey::Duration) = {Words::tr("Duration"),
                               Words::tr("How long to keep working after wake."),
                               Words::tr("Valid range 00:00\u2013"
                                         "23:59. Vendor default is 01:00. Used only when scheduled power-on "
                                         "is On."),
                               {}};
    return d;
}

// Copies the characters into QStrings of their own, so the result does not depend on how long the
// views stay valid. The size is passed along because a string_view need not end in a null
// character.
QStringList toQStringList(auto values) {
    QStringList out;
    for (std::string_view v : values)
        out << QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
    return out;
}

} // namespace

const FieldInfo& fieldInfo(ConfigKey key) {
    // Initialised once, even if several threads make the first call together.
    static const auto dictionary = buildDictionary();
    return dictionary[static_cast<std::size_t>(key)];
}

const SectionIntros& sectionIntros() {
    // Filled by position, so the texts must keep the order of the members of SectionIntros:
    // settings, record, schedule.
    static const SectionIntros intros{
        Words::tr("Time zone and motion-related behavior."),
        Words::tr("What to save and how often to log points."),
        Words::tr("Unattended wake-and-run schedule."),
    };
    return intros;
}

const std::vector<LoggingModeGroup>& loggingModeGroups() {
    static const std::vector<LoggingModeGroup> groups = [] {
        // The model's logging modes in its order, grouped by their unit.
        std::vector<LoggingModeGroup> grouped = {
            {Words::tr("By update rate"), {}},         {Words::tr("By distance (metric)"), {}},
            {Words::tr("By distance (imperial)"), {}}, {Words::tr("Short time interval"), {}},
            {Words::tr("Long time interval"), {}},
        };
        // These values index the list above, so the enumerators and the headings must stay in the
        // same order.
        enum Group { Rate, Metric, Imperial, Short, Long };
        for (const QString& mode : toQStringList(kc::model::logModes())) {
            // The tested suffixes end in different letters, so none can hide another: 1min ends in
            // n and is not taken for metres, while 10m is. The comparison is case-sensitive, and a
            // mode with none of the suffixes lands under the long intervals instead of being
            // dropped.
            const Group group = mode.endsWith(QLatin1String("Hz"))    ? Rate
                                : mode.endsWith(QLatin1String("min")) ? Long
                                : mode.endsWith(QLatin1String("ft"))  ? Imperial
                                : mode.endsWith(QLatin1Char('m'))     ? Metric
                                : mode.endsWith(QLatin1Char('s'))     ? Short
                                                                      : Long;
            // Appending keeps the model's order within each group. A group that receives no mode
            // still stays in the list with its heading.
            grouped[group].values << mode;
        }
        return grouped;
    }();
    return groups;
}

} // namespace kc::ui
