#pragma once

#include "worldtime/time_zone_information.h"

class Clock;

// Conversions between UTC and a zone's local time by the zone's own rules, on the program's date-time (days
// since 30 December 1899). The year whose rules apply is the calendar year of the date-time converted.

// A lower bound counts as reached from 0.1 ms below it, so a transition instant itself belongs to the new period.
constexpr double BoundTolerance = 1.0 / 864000000.0;

inline bool Reached(double t, double bound)
{
    return bound - t < BoundTolerance;
}

// Whether a UTC instant lies in daylight time, given the year's start and end of daylight time in UTC.
// A start after the end means daylight time spans the turn of the year.
inline bool InDaylightAtUtc(double utc, double start, double end)
{
    if (start < end) {
        return Reached(utc, start) && utc < end;
    }
    return !(Reached(utc, end) && utc < start);
}

double UTCToZoneTime(const TIME_ZONE_INFORMATION& zoneInfo, double utc);

// A local time that occurs twice is read as standard time; one that never occurs gives 0.
double ZoneTimeToUTC(const TIME_ZONE_INFORMATION& zoneInfo, double local);

// The current moment in UTC. It is taken from the clock's UTC reading, not derived from the local time, which
// repeats for an hour when daylight time ends.
double NowAsUTC(const Clock& clock);
