#include "worldtime/zone_conversion.h"

#include "platform/clock.h"
#include "worldtime/calendar.h"
#include "worldtime/transition_time.h"

namespace {

// The local time t of a year with daylight time, read against the repeated and the skipped stretch.
double LocalToUtc(const TDaylightPeriod& period, double t)
{
    const double stdUtc = t + period.StdOffset / MinutesPerDay;
    const double shift = (period.StdOffset - period.DltOffset) / MinutesPerDay;
    const bool clockGoesForward = period.DltOffset < period.StdOffset;
    const double start = period.Start();
    const double end = period.End();
    const double repeatedFrom = clockGoesForward ? end - shift : start + shift;
    const double repeatedTo = clockGoesForward ? end : start;
    const double skippedFrom = clockGoesForward ? start : end;
    const double skippedTo = clockGoesForward ? start + shift : end - shift;
    if (Within(t, repeatedFrom, repeatedTo)) {
        return stdUtc;
    }
    if (Within(t, skippedFrom, skippedTo)) {
        return 0;
    }
    const bool daylight = start < end ? Within(t, start, end) : !Within(t, end, start);
    return daylight ? t + period.DltOffset / MinutesPerDay : stdUtc;
}

} // namespace

double UTCToZoneTime(const TIME_ZONE_INFORMATION& zoneInfo, double utc)
{
    const auto period = DaylightRule(zoneInfo, YearOf(utc));
    if (!period) {
        return utc - zoneInfo.Bias / MinutesPerDay;
    }
    const int offset
        = InDaylightAtUtc(utc, period->StartUtc(), period->EndUtc()) ? period->DltOffset : period->StdOffset;
    return utc - offset / MinutesPerDay;
}

double ZoneTimeToUTC(const TIME_ZONE_INFORMATION& zoneInfo, double local)
{
    const auto period = DaylightRule(zoneInfo, YearOf(local));
    if (!period) {
        return local + zoneInfo.Bias / MinutesPerDay;
    }
    return LocalToUtc(*period, local);
}

double NowAsUTC(const Clock& clock)
{
    return clock.UtcNow();
}
