#pragma once

#include "worldtime/time_zone_information.h"

// Zone rules written the Windows way, for the rule and conversion tests. For a yearly rule wDay is the
// occurrence of the weekday in the month (5 = the last); for a one-year rule it is the day of the month.
inline SYSTEMTIME Rule(
    int month, int occurrence, int weekday, int hour = 2, int minute = 0, int second = 0, int ms = 0, int year = 0)
{
    SYSTEMTIME rule;
    rule.wYear = static_cast<std::uint16_t>(year);
    rule.wMonth = static_cast<std::uint16_t>(month);
    rule.wDay = static_cast<std::uint16_t>(occurrence);
    rule.wDayOfWeek = static_cast<std::uint16_t>(weekday);
    rule.wHour = static_cast<std::uint16_t>(hour);
    rule.wMinute = static_cast<std::uint16_t>(minute);
    rule.wSecond = static_cast<std::uint16_t>(second);
    rule.wMilliseconds = static_cast<std::uint16_t>(ms);
    return rule;
}

inline SYSTEMTIME EveryYear(int month, int occurrence, int weekday, int hour, int minute = 0)
{
    return Rule(month, occurrence, weekday, hour, minute);
}

inline SYSTEMTIME OneYear(int year, int month, int day, int hour)
{
    return Rule(month, day, 0, hour, 0, 0, 0, year);
}

inline TIME_ZONE_INFORMATION Zone(int bias, int daylightBias, SYSTEMTIME daylightDate, SYSTEMTIME standardDate)
{
    TIME_ZONE_INFORMATION info;
    info.Bias = bias;
    info.DaylightBias = daylightBias;
    info.DaylightDate = daylightDate;
    info.StandardDate = standardDate;
    return info;
}

// UTC+1, daylight time from the last Sunday of March 02:00 to the last Sunday of October 03:00.
inline TIME_ZONE_INFORMATION CentralEurope()
{
    return Zone(-60, -60, EveryYear(3, 5, 0, 2), EveryYear(10, 5, 0, 3));
}

// UTC+10, daylight time from the first Sunday of October 02:00 to the first Sunday of April 03:00.
inline TIME_ZONE_INFORMATION EasternAustralia()
{
    return Zone(-600, -60, EveryYear(10, 1, 0, 2), EveryYear(4, 1, 0, 3));
}

// UTC+1 in summer as standard time, UTC+0 in winter as daylight time, clocks change at 01:00 UTC.
inline TIME_ZONE_INFORMATION NegativeSaving()
{
    return Zone(-60, 60, EveryYear(10, 5, 0, 2), EveryYear(3, 5, 0, 1));
}
