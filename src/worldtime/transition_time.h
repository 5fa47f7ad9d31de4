#pragma once

#include "moment/calendar.h"
#include "worldtime/time_zone_information.h"

#include <cstdint>
#include <optional>

// The date-time of one daylight-saving transition in a year, on the local clock the rule is written for, or none
// (no rule, an occurrence other than 1 to 5, a one-year rule of another year, an impossible date or time).
std::optional<double> TransitionTime(const SYSTEMTIME& rule, int year);

// The same moment in milliseconds since 1970 on that local clock.
std::optional<std::int64_t> TransitionMs(const SYSTEMTIME& rule, int year);

// A year in which a zone has daylight time: both transitions on their local clocks, both offsets in minutes.
struct TDaylightPeriod
{
    std::int64_t StartMs = 0; // DaylightDate, on the local standard clock, milliseconds since 1970
    std::int64_t EndMs = 0; // StandardDate, on the local daylight clock
    int StdOffset = 0; // Bias + StandardBias
    int DltOffset = 0; // Bias + DaylightBias

    double Start() const { return TDateTime::FromUnixMs(StartMs).Days(); }
    double End() const { return TDateTime::FromUnixMs(EndMs).Days(); }
    // Both transitions in UTC.
    std::int64_t StartUtcMs() const { return StartMs + StdOffset * MsPerMinute; }
    std::int64_t EndUtcMs() const { return EndMs + DltOffset * MsPerMinute; }
    double StartUtc() const { return TDateTime::FromUnixMs(StartUtcMs()).Days(); }
    double EndUtc() const { return TDateTime::FromUnixMs(EndUtcMs()).Days(); }
};

// The zone's daylight period in a year, or none when both of its transitions do not occur in that year.
std::optional<TDaylightPeriod> DaylightRule(const TIME_ZONE_INFORMATION& zoneInfo, int year);
