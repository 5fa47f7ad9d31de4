/*
 * Turns a POSIX TZ rule into a TIME_ZONE_INFORMATION. A POSIX date in month-week-weekday form with
 * a time within the day maps straight onto a Windows every-year date. Any other date is fitted by
 * trying months, weekdays and occurrences against the real change days of a span of years and
 * keeping the candidate that matches in the most years. Offsets in seconds become biases in whole
 * minutes with the sign flipped.
 */
#include "worldtime/windows_rule_fit.h"

#include "moment/calendar.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int SecondsPerDayInt = static_cast<int>(SecondsPerDay);
// In the Windows every-year form, occurrence 5 is the last such weekday of the month.
constexpr int LastOccurrence = 5;

SYSTEMTIME EveryYearDate(int month, int occurrence, int weekday, int secondsOfDay, int milliseconds = 0)
{
    SYSTEMTIME date;
    date.wMonth = static_cast<std::uint16_t>(month);
    date.wDay = static_cast<std::uint16_t>(occurrence);
    date.wDayOfWeek = static_cast<std::uint16_t>(weekday);
    date.wHour = static_cast<std::uint16_t>(secondsOfDay / 3600);
    date.wMinute = static_cast<std::uint16_t>(secondsOfDay / 60 % 60);
    date.wSecond = static_cast<std::uint16_t>(secondsOfDay % 60);
    date.wMilliseconds = static_cast<std::uint16_t>(milliseconds);
    return date;
}

// Division rounded toward minus infinity: FloorDiv(-3600, 86400) is -1, where -3600 / 86400 gives
// 0.
int FloorDiv(int a, int b)
{
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// The day on which the change falls in each year, its time moved into [0, 24 h).
std::vector<std::int64_t> ChangeDays(const TPosixDate& date, TYearSpan years)
{
    // A change at -1 h falls on the day before the rule's day, one at 25 h on the day after.
    const int dayShift = FloorDiv(date.time, SecondsPerDayInt);
    std::vector<std::int64_t> days;
    for (int year = years.First; year <= years.Last; ++year) {
        days.push_back(RuleDay(date, year) + dayShift);
    }
    return days;
}

int CountMatches(const SYSTEMTIME& candidate, const std::vector<std::int64_t>& days, TYearSpan years)
{
    int matches = 0;
    for (int year = years.First; year <= years.Last; ++year) {
        const int day = WeekdayOccurrence(year, candidate.wMonth, candidate.wDayOfWeek, candidate.wDay);
        // Each year whose candidate day equals the real change day adds one.
        matches += DayNumber(year, candidate.wMonth, day) == days[static_cast<std::size_t>(year - years.First)];
    }
    return matches;
}

std::vector<int> DistinctMonths(const std::vector<std::int64_t>& days)
{
    std::vector<int> months;
    for (const auto day : days) {
        const int month = CivilDate(day).Month;
        if (std::find(months.begin(), months.end(), month) == months.end()) {
            months.push_back(month);
        }
    }
    return months;
}

SYSTEMTIME BestFit(const TPosixDate& date, TYearSpan years)
{
    // The time of day within [0, 24 h): -3600 seconds becomes 82800, 23:00 of the day before.
    const int secondsOfDay = date.time - SecondsPerDayInt * FloorDiv(date.time, SecondsPerDayInt);
    const auto days = ChangeDays(date, years);
    const TCivilDate first = CivilDate(days.front());
    const int firstWeekday = WeekdayOf(days.front());
    // A fallback from the first year's month and weekday; with bestMatches at -1, the first
    // candidate always replaces it.
    SYSTEMTIME best = EveryYearDate(first.Month, LastOccurrence, firstWeekday, secondsOfDay);
    int bestMatches = -1;
    for (const int month : DistinctMonths(days)) {
        for (int i = 0; i < 7; ++i) {
            // The last occurrence is tried first and only a strictly higher count replaces the
            // best, so on a tie it wins over a numbered week, as earlier months and weekdays win
            // over later ones.
            for (const int occurrence : { LastOccurrence, 1, 2, 3, 4 }) {
                // Weekdays are tried from the first year's change weekday onward, wrapping past 6.
                const auto candidate = EveryYearDate(month, occurrence, (firstWeekday + i) % 7, secondsOfDay);
                const int matches = CountMatches(candidate, days, years);
                if (matches > bestMatches) {
                    best = candidate;
                    bestMatches = matches;
                }
            }
        }
    }
    return best;
}

int Minutes(int seconds)
{
    return static_cast<int>(std::lround(seconds / 60.0));
}

} // namespace

SYSTEMTIME WindowsDateFromPosix(const TPosixDate& date, TYearSpan fitYears)
{
    if (date.form == TPosixDate::Form::MonthWeekDay) {
        if (date.time >= 0 && date.time < SecondsPerDayInt) {
            return EveryYearDate(date.month, date.week, date.weekday, date.time);
        }
        if (date.time == SecondsPerDayInt) {
            // A change at 24:00 is written as 23:59:59.999 of the same day, as the date's hour
            // field stops at 23.
            return EveryYearDate(date.month, date.week, date.weekday, SecondsPerDayInt - 1, 999);
        }
    }
    // With no years to fit against, a value-initialised date is returned.
    if (fitYears.IsEmpty()) {
        return {};
    }
    return BestFit(date, fitYears);
}

TIME_ZONE_INFORMATION WindowsRuleFromPosix(const TPosixTz& tz, TYearSpan fitYears)
{
    TIME_ZONE_INFORMATION info;
    // stdOffset 3600 seconds gives Bias -60.
    info.Bias = -Minutes(tz.stdOffset);
    if (!tz.hasDst) {
        return info;
    }
    // When the daylight offset is behind standard, the two swap roles: Bias takes the smaller
    // offset, DaylightBias the positive difference negated, and the start and end dates change
    // places. Example: std 3600, dst 0 gives Bias 0, DaylightBias -60, DaylightDate from tz.end.
    const bool negativeSaving = tz.dstOffset < tz.stdOffset;
    const int winter = negativeSaving ? tz.dstOffset : tz.stdOffset;
    const int summer = negativeSaving ? tz.stdOffset : tz.dstOffset;
    info.Bias = -Minutes(winter);
    info.DaylightBias = -Minutes(summer - winter);
    info.DaylightDate = WindowsDateFromPosix(negativeSaving ? tz.end : tz.start, fitYears);
    info.StandardDate = WindowsDateFromPosix(negativeSaving ? tz.start : tz.end, fitYears);
    return info;
}
