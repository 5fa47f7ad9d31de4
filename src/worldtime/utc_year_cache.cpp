#include "worldtime/utc_year_cache.h"

#include "worldtime/calendar.h"
#include "worldtime/transition_time.h"
#include "worldtime/zone_conversion.h"

#include <algorithm>

TUtcYearCache::TUtcYearCache(const RuleOfYear& ruleOfYear, TYearSpan years)
{
    for (int year = years.First; year <= years.Last; ++year) {
        const TIME_ZONE_INFORMATION& rule = ruleOfYear(year);
        TYear cached;
        if (const auto period = DaylightRule(rule, year)) {
            cached.hasDaylight = true;
            cached.daylightStart = period->StartUtc();
            cached.daylightEnd = period->EndUtc();
            cached.standardShift = period->StdOffset / MinutesPerDay;
            cached.daylightShift = period->DltOffset / MinutesPerDay;
        } else {
            cached.standardShift = rule.Bias / MinutesPerDay;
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
    auto index = std::min(static_cast<std::size_t>((utc - m_starts.front()) * (1 / 365.2425)), last);
    while (utc < m_starts[index]) {
        --index;
    }
    while (utc >= m_starts[index + 1]) {
        ++index;
    }
    const TYear& year = m_years[index];
    if (!year.hasDaylight) {
        return utc - year.standardShift;
    }
    return utc - (InDaylightAtUtc(utc, year.daylightStart, year.daylightEnd) ? year.daylightShift : year.standardShift);
}
