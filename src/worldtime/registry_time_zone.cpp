/*
 * Holds one zone's default rule and its rules for single years, and converts between UTC and zone
 * time with them. The constructor sorts the inputs and builds a cache over the checked years whose
 * callback asks this zone's RuleForYear. UTCToZoneTime uses that cache inside the cached years and
 * converts with the year's rule elsewhere. ResolveZoneTime tries every offset the neighbouring
 * years' rules can give and keeps those that UTCToZoneTime confirms.
 */
#include "worldtime/registry_time_zone.h"

#include "moment/calendar.h"
#include "worldtime/zone_conversion.h"

#include "worldtime/transition_time.h"

#include <algorithm>
#include <cmath>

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
    // The cache is built in the body, after all members are set, because its callback reads
    // m_yearRules and m_zoneInfo through RuleForYear.
    m_cache
        = TUtcYearCache([this](int year) -> const TIME_ZONE_INFORMATION& { return RuleForYear(year); }, m_checkedYears);
}

const TIME_ZONE_INFORMATION& TRegistryTimeZone::RuleForYear(int year) const
{
    const auto found = std::find_if(
        m_yearRules.begin(), m_yearRules.end(), [year](const TYearRule& rule) { return rule.Year == year; });
    // A year with no rule of its own falls back to ZoneInfo.
    return found != m_yearRules.end() ? found->ZoneInfo : m_zoneInfo;
}

double UTCToZoneTime(const TRegistryTimeZone& zone, double utc)
{
    if (zone.m_cache.Covers(utc)) {
        return zone.m_cache.ToZoneTime(utc);
    }
    // Outside the cached years, the rule is chosen by the calendar year of the UTC instant.
    return UTCToZoneTime(zone.RuleForYear(YearOf(utc)), utc);
}

namespace {

// The offsets (minutes, Windows sign) a year's rule can give, standard first.
void AddOffsets(const TIME_ZONE_INFORMATION& rule, int year, std::vector<int>& offsets)
{
    // Each offset is kept once, in the order it is first seen.
    const auto add = [&offsets](int offset) {
        if (std::find(offsets.begin(), offsets.end(), offset) == offsets.end()) {
            offsets.push_back(offset);
        }
    };
    if (const auto period = DaylightRule(rule, year)) {
        add(period->StdOffset);
        add(period->DltOffset);
    } else {
        add(rule.Bias);
    }
}

// Whether the zone's offset in force at a UTC date-time is the given one.
bool OffsetAt(const TRegistryTimeZone& zone, double utc, int offset)
{
    // UTC minus zone time gives the bias in days; multiplying by 1440 and rounding gives minutes.
    // A zone one hour ahead gives -1/24 day, which is -60.
    return std::lround((utc - UTCToZoneTime(zone, utc)) * MinutesPerDay) == offset;
}

bool IsDaylightOffset(const TRegistryTimeZone& zone, double utc, int offset)
{
    const int year = YearOf(utc);
    const auto period = DaylightRule(zone.RuleForYear(year), year);
    // An offset counts as daylight only if it is the year's daylight offset and differs from the
    // standard one, so a period with equal offsets reads as standard.
    return period && offset == period->DltOffset && offset != period->StdOffset;
}

} // namespace

TResolvedZoneTime ResolveZoneTime(const TRegistryTimeZone& zone, double local)
{
    // Every offset that the rules of the local year and its neighbours give (the UTC year can differ from it), each
    // kept when the zone really has that offset at the UTC time it gives.
    const int year = YearOf(local);
    std::vector<int> offsets;
    // A local time near New Year can be a UTC instant of the neighbouring year, whose rule may
    // differ.
    for (int y = year - 1; y <= year + 1; ++y) {
        AddOffsets(zone.RuleForYear(y), y, offsets);
    }
    std::vector<TZoneTimeReading> readings;
    for (const int offset : offsets) {
        // With the Windows sign, UTC = local + bias: local 12:00 with offset -60 gives UTC 11:00.
        const double utc = local + offset / MinutesPerDay;
        // Only offsets that convert back to themselves count, so a local time skipped by a change
        // gets no reading.
        if (OffsetAt(zone, utc, offset)) {
            readings.push_back({ utc, IsDaylightOffset(zone, utc, offset) });
        }
    }
    std::sort(readings.begin(), readings.end(),
        [](const TZoneTimeReading& a, const TZoneTimeReading& b) { return a.Utc < b.Utc; });
    if (readings.empty()) {
        // The default result is what ZoneTimeToUTC reads as skipped.
        return {};
    }
    if (readings.size() == 1) {
        return { TLocalTimeKind::Unique, readings.front(), readings.front() };
    }
    // When more than one reading is confirmed, only the earliest and the latest by UTC are kept.
    return { TLocalTimeKind::Repeated, readings.front(), readings.back() };
}

double ZoneTimeToUTC(const TRegistryTimeZone& zone, double local)
{
    return ResolveZoneTime(zone, local).StandardOrZero();
}
