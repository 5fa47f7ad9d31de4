/*
 * Builds, for each year of a span, the one UTC stretch whose offset differs from the rest of the
 * year, and converts UTC to local time by finding the year and testing that stretch. m_starts
 * holds each year's first day plus the first day after the span, one entry more than m_years.
 * ToZoneTime requires Covers(utc) to be true.
 */
#include "worldtime/utc_year_cache.h"

#include "moment/calendar.h"
#include "worldtime/transition_time.h"
#include "worldtime/zone_conversion.h"

#include <algorithm>

TUtcYearCache::TUtcYearCache(const RuleOfYear& ruleOfYear, TYearSpan years)
{
    for (int year = years.First; year <= years.Last; ++year) {
        const TIME_ZONE_INFORMATION& rule = ruleOfYear(year);
        TYear cached;
        if (const auto period = DaylightRule(rule, year)) {
            const double start = period->StartUtc();
            const double end = period->EndUtc();
            // Offsets are in minutes and date-times in days, so dividing by MinutesPerDay gives
            // the days to subtract; -60 minutes becomes -1/24 day.
            const double standardShift = period->StdOffset / MinutesPerDay;
            const double daylightShift = period->DltOffset / MinutesPerDay;
            // The same tests as InDaylightAtUtc, turned into one stretch.
            const bool inside = start < end;
            // When daylight time ends before it starts in UTC, it spans the turn of the year, and
            // the stretch kept is the standard time from end to start.
            cached = inside ? TYear { start, end, daylightShift, standardShift }
                            : TYear { end, start, standardShift, daylightShift };
        } else {
            const double bias = rule.Bias / MinutesPerDay;
            // An empty stretch, so the bias applies as the shift outside it.
            cached = TYear { 0, 0, bias, bias };
        }
        m_years.push_back(cached);
        m_starts.push_back(static_cast<double>(DayNumber(year, 1, 1)));
    }
    if (!m_years.empty()) {
        m_starts.push_back(static_cast<double>(DayNumber(years.Last + 1, 1, 1)));
    }
}

double TUtcYearCache::ToZoneTime(double utc) const
{
    const auto last = m_years.size() - 1;
    // The year index is estimated from the days since the first start divided by 365.2425 and
    // clamped to the last year; the two loops then step it to the right year. Example: 730.6 days
    // in gives 2. Covers keeps index + 1 within m_starts.
    auto index = std::min(static_cast<std::size_t>((utc - m_starts.front()) * (1 / 365.2425)), last);
    while (utc < m_starts[index]) {
        --index;
    }
    while (utc >= m_starts[index + 1]) {
        ++index;
    }
    const TYear& year = m_years[index];
    return SnapToMidnight(utc - (Within(utc, year.from, year.to) ? year.insideShift : year.outsideShift));
}
