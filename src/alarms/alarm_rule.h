#pragma once

#include "config/alarm_records.h"
#include "moment/date_time.h"
#include "moment/weekdays.h"

#include <cstdint>
#include <functional>
#include <optional>

// The days a preset stands for; Custom and Once have none of their own (an empty set).
TWeekdays PresetDays(TAlarmKind kind);

// Reads all seven flags; an unreadable one counts as false.
TWeekdays ReadDaysOrNone(const TXMLDaysType& days);

// Local wall time in whole milliseconds since 30 December 1899; the due rule compares in this unit, so "less than
// one second" is exact.
using TWallMs = std::int64_t;
inline TWallMs WallMsOf(double dateTime)
{
    return TDateTime(dateTime).WallMs();
}
inline double DateTimeOfWallMs(TWallMs ms)
{
    return TDateTime::FromWallMs(ms).Days();
}

// When a check looks for due alarms: the moment of the test, and the span since the previous check that a late
// tick or a forward jump of the clock would otherwise skip, [from, to).
struct TDueTest
{
    TWallMs now = 0;
    std::optional<TWallMs> missedFrom; // with to = now; none on the first check after the start
};

// The moment a once alarm at time is due for, if it is due in this test: within one second of now, or inside the
// missed span.
std::optional<TWallMs> OnceDueMoment(TWallMs time, const TDueTest& test);

// The moment a regular alarm with this time of day is due for: today's moment within one second of now (the
// fractions of the day compared without wrap at midnight), or a moment inside the missed span; each only on a day
// whose flag dayFlag(weekday) gives. The flag is asked only for a day whose time matches.
std::optional<TWallMs> RegularDueMoment(TWallMs time, const TDueTest& test, const std::function<bool(int)>& dayFlag);
