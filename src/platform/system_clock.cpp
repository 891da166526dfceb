/*
 * Converts between seconds since the epoch and local calendar parts through the C library, so
 * results follow the machine's time zone. The parser checks the date itself, because mktime would
 * quietly roll 30 February over into March.
 */
#include "platform/system_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

DateTime localPartsOf(double when) {
    // Held to some thirty million years either side of 1970, where the calendar still counts its years.
    constexpr double farthest = 1e15;
    // NaN becomes 0, and floor keeps moments before 1970 in the right second: -0.5 gives -1, where
    // a plain cast would give 0.
    const double held = std::isnan(when) ? 0 : std::clamp(std::floor(when), -farthest, farthest);
    std::time_t t = static_cast<std::time_t>(held);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

double momentOfLocalParts(const DateTime& p) {
    std::tm tm{};
    tm.tm_year = p.year - 1900;
    tm.tm_mon = p.month - 1;
    tm.tm_mday = p.day;
    tm.tm_hour = p.hour;
    tm.tm_min = p.minute;
    tm.tm_sec = p.second;
    // Lets mktime work out whether daylight saving time applies.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm));
}

bool parseLocalTime(const std::string& text, DateTime& p) {
    char tail = 0;
    // The %c matches only when something follows the seconds; the count is then 7 and the text is
    // refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &p.year, &p.month, &p.day, &p.hour, &p.minute,
                    &p.second, &tail) != 6)
        return false;
    // A day the calendar has (no 30 February), in the years a clock of this game can show.
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (p.year < 1970 || p.year > 9999 || p.month < 1 || p.month > 12) return false;
    const bool leap = (p.year % 4 == 0 && p.year % 100 != 0) || p.year % 400 == 0;
    const int days = monthDays[p.month - 1] + (p.month == 2 && leap ? 1 : 0);
    return p.day >= 1 && p.day <= days && p.hour >= 0 && p.hour <= 23 && p.minute >= 0 && p.minute <= 59 &&
           p.second >= 0 && p.second <= 59;
}

bool clockCanShow(double when) {
    // Worked out once, in the time zone in force at the first call.
    static const double first = momentOfLocalParts({1970, 1, 1, 0, 0, 0});
    static const double last = momentOfLocalParts({9999, 12, 31, 23, 59, 59});
    return when >= first && when <= last;
}

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
