#include "ui/form/field_dictionary.h"

#include "model/device_module.h"

#include <array>

namespace kc::ui {

using kc::model::ConfigKey;

namespace {

std::array<FieldInfo, kc::model::kConfigKeyCount> buildDictionary() {
    std::array<FieldInfo, kc::model::kConfigKeyCount> d;
    auto at = [&d](ConfigKey key) -> FieldInfo& {
        return d[static_cast<std::size_t>(key)];
    };

    at(ConfigKey::TimeZone) = {
        QStringLiteral("Time zone"),
        QStringLiteral("Time zone for track timestamps. Applies to FUSION and CSV only."),
        QStringLiteral(
            "UTC offsets from -12:00 to +14:00 (including half/quarter hours). Ignored for GPX and NMEA."),
        {}};
    at(ConfigKey::MotionDetectionMode) = {
        QStringLiteral("Motion detection"),
        QStringLiteral("Sensitivity for motion-aware recording behavior."),
        QStringLiteral("Off disables motion detection. L/M/H set low/medium/high sensitivity. Cannot be used "
                       "together with scheduled power-on (Schedule=ON has priority on Q-4800). Exact "
                       "power-saving behavior depends on firmware."),
        {{QStringLiteral("OFF"), QStringLiteral("Off (OFF)")},
         {QStringLiteral("L"), QStringLiteral("Low (L)")},
         {QStringLiteral("M"), QStringLiteral("Medium (M)")},
         {QStringLiteral("H"), QStringLiteral("High (H)")}}};
    at(ConfigKey::Format) = {
        QStringLiteral("File format"),
        QStringLiteral("File format used when the device saves tracks."),
        QStringLiteral(
            "FUSION is Kalvorne fusion track and works with Fusion content. CSV suits spreadsheets. "
            "GPX is for interchange. NMEA stores raw sentences."),
        {{QStringLiteral("FUSION"), QStringLiteral("FUSION \u2014 Kalvorne fusion track")},
         {QStringLiteral("CSV"), QStringLiteral("CSV \u2014 spreadsheet text")},
         {QStringLiteral("GPX"), QStringLiteral("GPX \u2014 interchange track")},
         {QStringLiteral("NMEA"), QStringLiteral("NMEA \u2014 raw sentences")}}};
    at(ConfigKey::Fusion) = {
        QStringLiteral("Fusion content"),
        QStringLiteral("What to record in FUSION format: GNSS, IMU, or both."),
        QStringLiteral(
            "IMU-only is continuous and ignores Logging mode. Not used when Format is not FUSION."),
        {{QStringLiteral("GNSS"), QStringLiteral("GNSS \u2014 positioning only")},
         {QStringLiteral("GNSS+IMU"), QStringLiteral("GNSS+IMU \u2014 positioning and inertial")},
         {QStringLiteral("IMU"), QStringLiteral("IMU \u2014 IMU only (GNSS off)")}}};
    at(ConfigKey::LogMode) = {
        QStringLiteral("Logging mode"),
        QStringLiteral("When to write a point: by rate, distance, or time."),
        QStringLiteral(
            "Use 1Hz for dense tracks. Distance modes thin points by travel. Long intervals (>=1 min) "
            "reduce file size for patrols."),
        {}};
    at(ConfigKey::SpeedMask) = {
        QStringLiteral("Speed mask"),
        QStringLiteral("Ignore movement below this speed (or Off)."),
        QStringLiteral("OFF disables the speed gate. Otherwise set 1\u2013200 with unit KM or MI (per device "
                       "docs). Useful for vehicles to skip parking noise."),
        {}};
    at(ConfigKey::OneTrackPerDay) = {
        QStringLiteral("One track per day"),
        QStringLiteral("One file per day vs a new file each power-on."),
        QStringLiteral("OFF creates a new file each power-on. ON merges the same day into one track/file."),
        {{QStringLiteral("OFF"), QStringLiteral("Off \u2014 new file each power-on")},
         {QStringLiteral("ON"), QStringLiteral("On \u2014 one file per day")}}};
    at(ConfigKey::Schedule) = {
        QStringLiteral("Scheduled power-on"),
        QStringLiteral("Wake and run automatically on a daily schedule."),
        QStringLiteral(
            "When On, set wake time and duration below. Useful for unattended daily patrols. Enabling "
            "Schedule turns off motion detection (hardware priority)."),
        {{QStringLiteral("OFF"), QStringLiteral("Off (OFF)")},
         {QStringLiteral("ON"), QStringLiteral("On (ON)")}}};
    at(ConfigKey::Wake) = {
        QStringLiteral("Wake time"),
        QStringLiteral("Time of day to wake the device (24-hour)."),
        QStringLiteral(
            "Valid range 00:00\u201323:59. Default 08:00. Values like 1:69 or 24:00 are rejected."),
        {}};
    at(ConfigKey::Duration) = {
        QStringLiteral("Duration"),
        QStringLiteral("How long to keep working after wake."),
        QStringLiteral(
            "Valid range 00:00\u201323:59. Vendor default is 01:00. Used only when scheduled power-on "
            "is On."),
        {}};
    return d;
}

QStringList toQStringList(auto values) {
    QStringList out;
    for (std::string_view v : values)
        out << QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
    return out;
}

} // namespace

const FieldInfo& fieldInfo(ConfigKey key) {
    static const auto dictionary = buildDictionary();
    return dictionary[static_cast<std::size_t>(key)];
}

const SectionIntros& sectionIntros() {
    static const SectionIntros intros{
        QStringLiteral("Time zone and motion-related behavior."),
        QStringLiteral("What to save and how often to log points."),
        QStringLiteral("Unattended wake-and-run schedule."),
    };
    return intros;
}

const std::vector<LoggingModeGroup>& loggingModeGroups() {
    static const std::vector<LoggingModeGroup> groups = [] {
        // The model's logging modes in its order, grouped by their unit.
        std::vector<LoggingModeGroup> grouped = {
            {QStringLiteral("By update rate"), {}},         {QStringLiteral("By distance (metric)"), {}},
            {QStringLiteral("By distance (imperial)"), {}}, {QStringLiteral("Short time interval"), {}},
            {QStringLiteral("Long time interval"), {}},
        };
        enum Group { Rate, Metric, Imperial, Short, Long };
        for (const QString& mode : toQStringList(kc::model::logModes())) {
            const Group group = mode.endsWith(QLatin1String("Hz"))    ? Rate
                                : mode.endsWith(QLatin1String("min")) ? Long
                                : mode.endsWith(QLatin1String("ft"))  ? Imperial
                                : mode.endsWith(QLatin1Char('m'))     ? Metric
                                : mode.endsWith(QLatin1Char('s'))     ? Short
                                                                      : Long;
            grouped[group].values << mode;
        }
        return grouped;
    }();
    return groups;
}

} // namespace kc::ui
