#pragma once

#include <cstdint>
#include <optional>

#include <QString>

namespace kc::ui {

// The answer of read_device_state: what the drive holds of the hand-off to the device.
struct DeviceState {
    bool present = false;
    QString path;
    bool configPending = false; // CONFIG.TXT is still at the root: the device has not read it yet
    std::optional<QString> configText;
    std::optional<QString> infoText;
    std::optional<std::int64_t> infoModifiedAt; // seconds since 1970 (UTC)

    // The device took the settings: it deleted CONFIG.TXT and wrote INFO.TXT.
    bool taken() const { return present && !configPending && (infoText || infoModifiedAt); }

    bool operator==(const DeviceState&) const = default;
};

} // namespace kc::ui
