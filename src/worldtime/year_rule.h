#pragma once

#include "worldtime/time_zone_information.h"

// A rule that stands in for a zone's own rule in one year, the way Windows keeps a zone's changing rules: a
// complete set of offsets and dates, whose dates are one-year dates (wYear = Year) or absent (no daylight time).
struct TYearRule
{
    int Year = 0;
    TIME_ZONE_INFORMATION ZoneInfo;

    friend bool operator==(const TYearRule&, const TYearRule&) = default;
};
