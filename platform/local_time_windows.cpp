/*
 * Gets local calendar fields from the 64-bit runtime call, which reports failure by a nonzero
 * result.
 */
#include "platform/local_time.h"

namespace kc::platform {

std::optional<std::tm> localCalendar(std::int64_t unixSeconds) {
    const auto time = static_cast<__time64_t>(unixSeconds);
    std::tm calendar{};
    if (_localtime64_s(&calendar, &time) != 0) {
        return std::nullopt;
    }
    return calendar;
}

} // namespace kc::platform
