/*
 * Holds the defaults and the single device descriptor. The default model is also what parse starts
 * from, so a value changed here changes what a missing key reads as.
 */
#include "model/device_module.h"

namespace kc::model {

ConfigModel getDefaultModel() {
    ConfigModel model;
    model.set(ConfigKey::TimeZone, "+00:00");
    model.set(ConfigKey::MotionDetectionMode, "OFF");
    model.set(ConfigKey::Format, "FUSION");
    model.set(ConfigKey::Fusion, "GNSS");
    model.set(ConfigKey::LogMode, "1Hz");
    model.set(ConfigKey::SpeedMask, "1KM");
    model.set(ConfigKey::OneTrackPerDay, "OFF");
    model.set(ConfigKey::Schedule, "OFF");
    model.set(ConfigKey::Wake, "08:00");
    model.set(ConfigKey::Duration, "01:00");
    return model;
}

// A separate literal that must be kept in step with getDefaultModel. Wake and Duration are absent;
// parsing fills them with 08:00 and 01:00.
std::string getDefaultText() {
    return "[SETTINGS]\n"
           "TimeZone=+00:00\n"
           "MotionDetectionMode=OFF\n"
           "\n"
           "[RECORD]\n"
           "Format=FUSION\n"
           "Fusion=GNSS\n"
           "LogMode=1Hz\n"
           "SpeedMask=1KM\n"
           "OneTrackPerDay=OFF\n"
           "\n"
           "[SCHEDULE]\n"
           "Schedule=OFF\n";
}

// A static constant, so the reference stays valid until the program ends.
const DeviceModule& getDeviceModule() noexcept {
    static constexpr DeviceModule kQ4800{
        .id = kQ4800Id,
        .displayName = kQ4800DisplayName,
        .volumeLabel = kQ4800VolumeLabel,
        .configFileName = kQ4800ConfigFileName,
    };
    return kQ4800;
}

} // namespace kc::model
