#pragma once

#include "worldtime/time_zone_information.h"
#include "worldtime/year_span.h"

#include <functional>
#include <vector>

// The UTC instants at which daylight time starts and ends, kept for a span of years so that converting a UTC
// date-time of those years takes a few comparisons. Gives exactly what UTCToZoneTime gives with each year's rule.
class TUtcYearCache
{
public:
    using RuleOfYear = std::function<const TIME_ZONE_INFORMATION&(int year)>;

    TUtcYearCache() = default;
    TUtcYearCache(const RuleOfYear& ruleOfYear, TYearSpan years);

    bool Covers(double utc) const { return !m_years.empty() && utc >= m_starts.front() && utc < m_starts.back(); }

    // The local date-time of a UTC date-time that the cache covers.
    double ToZoneTime(double utc) const;

private:
    // The year's one stretch [from, to) in UTC whose shift differs from the rest of the year: daylight time, or
    // standard time when daylight time spans the turn of the year.
    struct TYear
    {
        double from = 0;
        double to = 0;
        double insideShift = 0; // days to subtract from UTC inside the stretch
        double outsideShift = 0; // and outside it; both Bias in a year without daylight time
    };

    std::vector<double> m_starts; // where each year begins, and the year after the last
    std::vector<TYear> m_years;
};
