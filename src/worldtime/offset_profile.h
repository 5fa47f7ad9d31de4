#pragma once

#include "worldtime/time_zone_information.h"

#include <cstdint>
#include <vector>

class TTzTimeline;

// A zone's UTC offset over one UTC calendar year, as pieces in time order: each piece holds from its start to
// the next piece's start (or the end of the year). Times are milliseconds since 1970, offsets seconds east of UTC.
struct TOffsetPiece
{
    std::int64_t from = 0;
    int offset = 0;
};

struct TOffsetProfile
{
    std::int64_t begin = 0;
    std::int64_t end = 0;
    std::vector<TOffsetPiece> pieces; // the first starts at begin

    int OffsetAt(std::int64_t ms) const;
};

// The offsets the tz database gives over a UTC year.
TOffsetProfile DatabaseProfile(const TTzTimeline& timeline, int year);

// The offsets a rule gives over a UTC year, as UTCToZoneTime applies it (to the millisecond).
TOffsetProfile RuleProfile(const TIME_ZONE_INFORMATION& rule, int year);

// Milliseconds of the year in which two profiles of that year differ.
std::int64_t Disagreement(const TOffsetProfile& a, const TOffsetProfile& b);
