/*
 * Turns a SYSTEMTIME daylight-saving rule into the moment it takes effect in a given year, counted
 * on the local clock the rule is written for, and builds a zone's yearly daylight period from its
 * two rules. A nonzero wYear makes the rule a fixed date of that one year only; otherwise wDay, 1
 * to 5, and wDayOfWeek select a weekday occurrence of the month through WeekdayOccurrence.
 */
#include "worldtime/transition_time.h"

#include "moment/calendar.h"

namespace {

constexpr int LastOccurrence = 5;

bool ValidTimeOfDay(const SYSTEMTIME& rule)
{
    return rule.wHour < 24 && rule.wMinute < 60 && rule.wSecond < 60 && rule.wMilliseconds < 1000;
}

std::int64_t TimeOfDayMs(const SYSTEMTIME& rule)
{
    // For example 02:30:00.000 gives ((2 * 60 + 30) * 60 + 0) * 1000 = 9,000,000 ms.
    return ((rule.wHour * 60 + rule.wMinute) * 60 + rule.wSecond) * 1000 + rule.wMilliseconds;
}

std::int64_t UnixMs(int year, int month, int day, const SYSTEMTIME& rule)
{
    const std::int64_t unixDay = DayNumber(year, month, day) - UnixEpochDay;
    return unixDay * MsPerDay + TimeOfDayMs(rule);
}

} // namespace

std::optional<std::int64_t> TransitionMs(const SYSTEMTIME& rule, int year)
{
    if (rule.wMonth == 0 || rule.wMonth > 12 || !ValidTimeOfDay(rule)) {
        return std::nullopt;
    }
    if (rule.wYear != 0) {
        if (rule.wYear != year || rule.wDay < 1 || rule.wDay > DaysInMonth(year, rule.wMonth)) {
            return std::nullopt;
        }
        return UnixMs(year, rule.wMonth, rule.wDay, rule);
    }
    if (rule.wDay < 1 || rule.wDay > LastOccurrence || rule.wDayOfWeek > 6) {
        return std::nullopt;
    }
    const int day = WeekdayOccurrence(year, rule.wMonth, rule.wDayOfWeek, rule.wDay);
    return UnixMs(year, rule.wMonth, day, rule);
}

std::optional<double> TransitionTime(const SYSTEMTIME& rule, int year)
{
    const auto ms = TransitionMs(rule, year);
    return ms ? std::optional<double>(TDateTime::FromUnixMs(*ms).Days()) : std::nullopt;
}

std::optional<TDaylightPeriod> DaylightRule(const TIME_ZONE_INFORMATION& zoneInfo, int year)
{
    // A zero month in either rule means the zone keeps no daylight time, so no period is built.
    if (zoneInfo.StandardDate.wMonth == 0 || zoneInfo.DaylightDate.wMonth == 0) {
        return std::nullopt;
    }
    const auto start = TransitionMs(zoneInfo.DaylightDate, year);
    const auto end = TransitionMs(zoneInfo.StandardDate, year);
    if (!start || !end) {
        return std::nullopt;
    }
    return TDaylightPeriod { *start, *end, zoneInfo.Bias + zoneInfo.StandardBias,
        zoneInfo.Bias + zoneInfo.DaylightBias };
}
