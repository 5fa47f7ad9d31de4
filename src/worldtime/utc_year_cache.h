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
    struct TYear
    {
        double daylightStart = 0; // UTC
        double daylightEnd = 0; // UTC
        double standardShift = 0; // days to subtract from UTC in standard time, or all year without daylight time
        double daylightShift = 0;
        bool hasDaylight = false;
    };

    std::vector<double> m_starts; // where each year begins, and the year after the last
    std::vector<TYear> m_years;
};
