#pragma once

#include "worldtime/time_zone_information.h"
#include "worldtime/utc_year_cache.h"
#include "worldtime/year_rule.h"
#include "worldtime/year_span.h"
#include "worldtime/zone_conversion.h"

#include <QString>

#include <vector>

// One time zone of the table, identified by its KeyName. Besides ZoneInfo it may carry rules for single years;
// a zone without them converts by ZoneInfo alone.
class TRegistryTimeZone
{
public:
    // yearRules: at most one per year. checkedYears: the years the source compared with the tz database; their
    // transitions are kept ready for fast conversion.
    TRegistryTimeZone(QString keyName, QString displayName, const TIME_ZONE_INFORMATION& zoneInfo,
        std::vector<TYearRule> yearRules = {}, std::vector<int> inexactYears = {}, TYearSpan checkedYears = {});

    const QString& KeyName() const { return m_keyName; }
    const QString& DisplayName() const { return m_displayName; }
    const TIME_ZONE_INFORMATION& ZoneInfo() const { return m_zoneInfo; }

    // In ascending year order.
    const std::vector<TYearRule>& YearRules() const { return m_yearRules; }
    // Years with more changes than one rule can express; their rule is the closest one.
    const std::vector<int>& InexactYears() const { return m_inexactYears; }
    TYearSpan CheckedYears() const { return m_checkedYears; }

    // The rule that converts date-times of a year: that year's own rule, else ZoneInfo.
    const TIME_ZONE_INFORMATION& RuleForYear(int year) const;

private:
    friend double UTCToZoneTime(const TRegistryTimeZone& zone, double utc);

    QString m_keyName;
    QString m_displayName;
    TIME_ZONE_INFORMATION m_zoneInfo;
    std::vector<TYearRule> m_yearRules;
    std::vector<int> m_inexactYears;
    TYearSpan m_checkedYears;
    TUtcYearCache m_cache;
};

// The conversions of zone_conversion.h with the zone's rule for the year converted.
double UTCToZoneTime(const TRegistryTimeZone& zone, double utc);

// A local time checked against UTCToZoneTime of the zone, so that a change of rule at New Year is a transition
// only where the offset really changes: a daylight stretch that runs across the turn of the year is continuous.
TResolvedZoneTime ResolveZoneTime(const TRegistryTimeZone& zone, double local);
// ResolveZoneTime read the simple way: skipped gives 0, repeated the standard-time reading.
double ZoneTimeToUTC(const TRegistryTimeZone& zone, double local);
