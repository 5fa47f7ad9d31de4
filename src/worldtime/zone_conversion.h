#pragma once

#include "moment/date_time.h"
#include "worldtime/time_zone_information.h"

#include <cmath>

class Clock;

// Conversions between UTC and a zone's local time by the zone's own rules, on the program's date-time (days
// since 30 December 1899). The year whose rules apply is the calendar year of the date-time converted.

// A lower bound counts as reached from 0.1 ms below it, so a transition instant itself belongs to the period it
// starts.
constexpr double BoundTolerance = 1.0 / (10.0 * MsPerDay);

// An upper bound counts as reached from this far below it (8.64 us, a few units in the last place of a date-time):
// date-times of the same instant built in different ways differ in their last bits.
constexpr double RoundingTolerance = 1e-10;

inline bool Reached(double t, double bound)
{
    return bound - t < BoundTolerance;
}

// Whether t lies in [from, to) with the tolerances above.
inline bool Within(double t, double from, double to)
{
    return Reached(t, from) & (to - t >= RoundingTolerance); // no branch: the outcome is unpredictable
}

// Whether a UTC instant lies in daylight time, given the year's start and end of daylight time in UTC.
// A start after the end means daylight time spans the turn of the year.
inline bool InDaylightAtUtc(double utc, double start, double end)
{
    return start < end ? Within(utc, start, end) : !Within(utc, end, start);
}

// A date-time within rounding distance of midnight is midnight: a local time computed as UTC minus an offset can
// come out a hair below the day it belongs to, and the day decides which year's rule applies.
inline double SnapToMidnight(double days)
{
    const double midnight = std::floor(days + 0.5);
    return std::abs(days - midnight) < RoundingTolerance ? midnight : days;
}

double UTCToZoneTime(const TIME_ZONE_INFORMATION& zoneInfo, double utc);

// What a local time is in UTC: once (unique), never (skipped by a change forward) or twice (repeated by a change
// back; both readings, the earlier first).
enum class TLocalTimeKind
{
    Unique,
    Skipped,
    Repeated
};

struct TZoneTimeReading
{
    double Utc = 0;
    bool Daylight = false;
};

struct TResolvedZoneTime
{
    TLocalTimeKind Kind = TLocalTimeKind::Skipped;
    TZoneTimeReading First; // Unique and Repeated
    TZoneTimeReading Second; // Repeated only: the later reading

    // The adapter's answer: 0 for a skipped time, the standard-time reading of a repeated one.
    double StandardOrZero() const;
};

TResolvedZoneTime ResolveZoneTime(const TIME_ZONE_INFORMATION& zoneInfo, double local);

// ResolveZoneTime read the simple way: a local time that occurs twice is read as standard time; one that never
// occurs gives 0.
double ZoneTimeToUTC(const TIME_ZONE_INFORMATION& zoneInfo, double local);

// The current moment in UTC. It is taken from the clock's UTC reading, not derived from the local time, which
// repeats for an hour when daylight time ends.
double NowAsUTC(const Clock& clock);
