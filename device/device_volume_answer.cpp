/*
 * Decodes the JSON answers that toAnswer encodes back into DeviceVolumeStatus and DeviceState.
 * Both decoders first fetch each member through helpers that check its type, then test all results
 * together, so a single bad member refuses the whole answer and no half-filled struct gets out.
 */
#include "device/device_volume_answer.h"

#include <cstdint>
#include <string>

namespace kc::device {

namespace {

// A member that may be null: absent or null is none (the outer optional is set), a string its text; any
// other value leaves the outer optional empty.
std::optional<std::optional<std::string>> nullableText(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::optional<std::string>();
    if (!it->is_string())
        return std::nullopt;
    return std::optional<std::string>(it->get<std::string>());
}

// Unlike nullableText, an absent or null member is a refusal here, and so is a number such as 1.
std::optional<bool> boolean(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

} // namespace

std::optional<DeviceVolumeStatus> volumeStatusFromAnswer(const nlohmann::json& value) {
    if (!value.is_object())
        return std::nullopt;
    const auto present = boolean(value, "present");
    const auto ambiguous = boolean(value, "ambiguous");
    const auto count = value.find("matchCount");
    const auto path = nullableText(value, "path");
    const auto label = nullableText(value, "label");
    // The range is tested on 64 bits before the narrowing below: 4294967296 would otherwise turn
    // into a count of 0. The test for a missing member comes before count is dereferenced.
    if (!present || !ambiguous || !path || !label || count == value.end() || !count->is_number_integer() ||
        count->get<std::int64_t>() < 0 || count->get<std::int64_t>() > UINT32_MAX)
        return std::nullopt;
    return DeviceVolumeStatus{.present = *present,
                              .path = *path,
                              .label = *label,
                              .matchCount = count->get<std::uint32_t>(),
                              .ambiguous = *ambiguous};
}

std::optional<DeviceState> deviceStateFromAnswer(const nlohmann::json& value) {
    if (!value.is_object())
        return std::nullopt;
    const auto present = boolean(value, "present");
    const auto pending = boolean(value, "configPending");
    const auto path = nullableText(value, "path");
    const auto config = nullableText(value, "configText");
    const auto info = nullableText(value, "infoText");
    // The time travels as text, so a JSON number in this place refuses the answer.
    const auto modified = nullableText(value, "infoModifiedAt");
    if (!present || !pending || !path || !config || !info || !modified)
        return std::nullopt;
    DeviceState state{.present = *present,
                      .path = *path,
                      .configPending = *pending,
                      .configText = *config,
                      .infoText = *info,
                      .infoModifiedAt = std::nullopt};
    // A null or absent time skips this block and stays empty. At most 18 digits are let through,
    // and 999999999999999999 still fits a 64-bit integer, so std::stoll can neither overflow nor
    // meet a character it cannot read.
    if (const std::optional<std::string>& seconds = *modified) {
        // Decimal digits of whole seconds, as toAnswer writes them.
        if (seconds->empty() || seconds->size() > 18 ||
            seconds->find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        state.infoModifiedAt = std::stoll(*seconds);
    }
    return state;
}

} // namespace kc::device
