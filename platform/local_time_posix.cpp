/*
 * Gets local calendar fields from localtime_r, which fills the caller's own tm instead of shared
 * static storage.
 */
#include "platform/local_time.h"

namespace kc::platform {

std::optional<std::tm> localCalendar(std::int64_t unixSeconds) {
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm calendar{};
    if (::localtime_r(&time, &calendar) == nullptr) {
        return std::nullopt;
    }
    return calendar;
}

} // namespace kc::platform
