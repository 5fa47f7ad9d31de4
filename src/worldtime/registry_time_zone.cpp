#include "worldtime/registry_time_zone.h"

#include "worldtime/calendar.h"
#include "worldtime/zone_conversion.h"

#include <algorithm>

TRegistryTimeZone::TRegistryTimeZone(QString keyName, QString displayName, const TIME_ZONE_INFORMATION& zoneInfo,
    std::vector<TYearRule> yearRules, std::vector<int> inexactYears, TYearSpan checkedYears)
    : m_keyName(std::move(keyName))
    , m_displayName(std::move(displayName))
    , m_zoneInfo(zoneInfo)
    , m_yearRules(std::move(yearRules))
    , m_inexactYears(std::move(inexactYears))
    , m_checkedYears(checkedYears)
{
    std::sort(
        m_yearRules.begin(), m_yearRules.end(), [](const TYearRule& a, const TYearRule& b) { return a.Year < b.Year; });
    std::sort(m_inexactYears.begin(), m_inexactYears.end());
    m_cache
        = TUtcYearCache([this](int year) -> const TIME_ZONE_INFORMATION& { return RuleForYear(year); }, m_checkedYears);
}

const TIME_ZONE_INFORMATION& TRegistryTimeZone::RuleForYear(int year) const
{
    const auto found = std::find_if(
        m_yearRules.begin(), m_yearRules.end(), [year](const TYearRule& rule) { return rule.Year == year; });
    return found != m_yearRules.end() ? found->ZoneInfo : m_zoneInfo;
}

double UTCToZoneTime(const TRegistryTimeZone& zone, double utc)
{
    if (zone.m_cache.Covers(utc)) {
        return zone.m_cache.ToZoneTime(utc);
    }
    return UTCToZoneTime(zone.RuleForYear(YearOf(utc)), utc);
}

double ZoneTimeToUTC(const TRegistryTimeZone& zone, double local)
{
    return ZoneTimeToUTC(zone.RuleForYear(YearOf(local)), local);
}
