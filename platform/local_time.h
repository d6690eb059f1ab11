#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace kc::platform {

// The calendar time in the computer's time zone of a time in seconds since 1970; nullopt where the
// system cannot tell it.
std::optional<std::tm> localCalendar(std::int64_t unixSeconds);

// A UTC time written "2026-05-17T09:30:00Z" as the computer's local time with its offset from UTC,
// "2026-05-17 11:30:00 +02:00"; any other text comes back unchanged.
std::string localTimeText(std::string_view utcText);

} // namespace kc::platform
