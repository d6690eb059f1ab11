/*
 * Rewrites a fixed-layout UTC timestamp as local wall-clock text with its offset. The text must
 * pass a shape check and then a range check before it becomes seconds since 1970 and goes to
 * localCalendar. No offset is asked of the system: the local fields go back through secondsOf, and
 * the difference from the UTC seconds gives it.
 */
#include <chrono>
#include <cstdio>

#include "platform/local_time.h"

namespace kc::platform {

namespace {

// Indexes are not checked here, so the caller must know that at + count lies within text; the
// length test in localTimeText ensures it.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::int64_t secondsOf(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year(year) / month / day};
    return static_cast<std::int64_t>(date.time_since_epoch().count()) * 86400 + hour * 3600 + minute * 60 +
           second;
}

} // namespace

std::string localTimeText(std::string_view utcText) {
    // "YYYY-MM-DDTHH:MM:SSZ"
    if (utcText.size() != 20 || utcText[4] != '-' || utcText[7] != '-' || utcText[10] != 'T' ||
        utcText[13] != ':' || utcText[16] != ':' || utcText[19] != 'Z') {
        return std::string(utcText);
    }
    const auto year = digits(utcText, 0, 4);
    const auto month = digits(utcText, 5, 2);
    const auto day = digits(utcText, 8, 2);
    const auto hour = digits(utcText, 11, 2);
    const auto minute = digits(utcText, 14, 2);
    const auto second = digits(utcText, 17, 2);
    // Second 60 is let through for leap seconds; secondsOf carries it on, so 23:59:60 counts as
    // 00:00:00 of the next day.
    if (!year || !month || !day || !hour || !minute || !second || *month < 1 || *month > 12 || *day < 1 ||
        *day > 31 || *hour > 23 || *minute > 59 || *second > 60) {
        return std::string(utcText);
    }
    const std::int64_t utc = secondsOf(*year, *month, *day, *hour, *minute, *second);
    const auto local = localCalendar(utc);
    if (!local) {
        return std::string(utcText);
    }
    const std::int64_t shown = secondsOf(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                                         local->tm_hour, local->tm_min, local->tm_sec);
    // 09:30 UTC shown as 11:30 differs by 7200 seconds, which gives 120 minutes and prints as
    // +02:00.
    const std::int64_t offsetMinutes = (shown - utc) / 60;
    // The sign is printed apart, so -210 minutes becomes "-03:30" and not two negative parts.
    const std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %c%02lld:%02lld", local->tm_year + 1900,
                  local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min, local->tm_sec,
                  offsetMinutes < 0 ? '-' : '+', static_cast<long long>(magnitude / 60),
                  static_cast<long long>(magnitude % 60));
    return text;
}

} // namespace kc::platform
