/*
 * Converts between UTC and a zone's local time on a scale of days. Both directions ask
 * DaylightRule for the year's daylight period, and without one the plain Bias applies. UTC to
 * local picks the offset with InDaylightAtUtc. Local to UTC goes through LocalToUtc, which sorts
 * the time into unique, repeated or skipped, and ZoneTimeToUTC reduces that result to one number.
 */
#include "worldtime/zone_conversion.h"

#include "moment/calendar.h"
#include "platform/clock.h"
#include "worldtime/transition_time.h"

namespace {

TResolvedZoneTime Unique(double utc, bool daylight)
{
    return { TLocalTimeKind::Unique, { utc, daylight }, { utc, daylight } };
}

// The local time t of a year with daylight time, read against the repeated and the skipped stretch.
TResolvedZoneTime LocalToUtc(const TDaylightPeriod& period, double t)
{
    // Offsets are in minutes west, so adding them to a local time gives UTC: Bias 300 at local
    // noon is 17:00 UTC.
    const double stdUtc = t + period.StdOffset / MinutesPerDay;
    const double dltUtc = t + period.DltOffset / MinutesPerDay;
    const double shift = (period.StdOffset - period.DltOffset) / MinutesPerDay;
    // A smaller daylight offset means fewer minutes west, so the clock jumps forward when daylight
    // time starts. Negative daylight saving reverses this.
    const bool clockGoesForward = period.DltOffset < period.StdOffset;
    const double start = period.Start();
    const double end = period.End();
    // With StdOffset 0 and DltOffset -60, shift is one hour: the hour before End repeats and the
    // hour after Start is skipped.
    const double repeatedFrom = clockGoesForward ? end - shift : start + shift;
    const double repeatedTo = clockGoesForward ? end : start;
    const double skippedFrom = clockGoesForward ? start : end;
    const double skippedTo = clockGoesForward ? start + shift : end - shift;
    // Repeated times are tested before skipped ones and before the plain daylight test, so a
    // repeated time is never reported as unique.
    if (Within(t, repeatedFrom, repeatedTo)) {
        const TZoneTimeReading standard { stdUtc, false };
        const TZoneTimeReading daylight { dltUtc, true };
        // The earlier reading comes first. When the clock went forward at the start, the repeat
        // falls at the end, and there the daylight reading is the earlier one.
        return clockGoesForward ? TResolvedZoneTime { TLocalTimeKind::Repeated, daylight, standard }
                                : TResolvedZoneTime { TLocalTimeKind::Repeated, standard, daylight };
    }
    if (Within(t, skippedFrom, skippedTo)) {
        return {};
    }
    // When the start lies after the end, daylight time spans the turn of the year and is the
    // complement of [end, start).
    const bool daylight = start < end ? Within(t, start, end) : !Within(t, end, start);
    return daylight ? Unique(dltUtc, true) : Unique(stdUtc, false);
}

} // namespace

double UTCToZoneTime(const TIME_ZONE_INFORMATION& zoneInfo, double utc)
{
    // The year comes from the UTC date, so near New Year the UTC year's rule applies even when the
    // local date has already moved on.
    const auto period = DaylightRule(zoneInfo, YearOf(utc));
    if (!period) {
        // UTC minus Bias: Bias -60 at 23:00 UTC gives midnight of the next day.
        return SnapToMidnight(utc - zoneInfo.Bias / MinutesPerDay);
    }
    const int offset
        = InDaylightAtUtc(utc, period->StartUtc(), period->EndUtc()) ? period->DltOffset : period->StdOffset;
    return SnapToMidnight(utc - offset / MinutesPerDay);
}

double TResolvedZoneTime::StandardOrZero() const
{
    switch (Kind) {
    case TLocalTimeKind::Unique:
        return First.Utc;
    case TLocalTimeKind::Repeated:
        // The standard reading is whichever of the two is not flagged as daylight.
        return First.Daylight ? Second.Utc : First.Utc;
    case TLocalTimeKind::Skipped:
        break;
    }
    // A skipped time falls through to 0, which on this scale is 30 December 1899 rather than a
    // real instant.
    return 0;
}

TResolvedZoneTime ResolveZoneTime(const TIME_ZONE_INFORMATION& zoneInfo, double local)
{
    const auto period = DaylightRule(zoneInfo, YearOf(local));
    if (!period) {
        // Without daylight time, every local time is unique and is read as standard time.
        return Unique(local + zoneInfo.Bias / MinutesPerDay, false);
    }
    return LocalToUtc(*period, local);
}

double ZoneTimeToUTC(const TIME_ZONE_INFORMATION& zoneInfo, double local)
{
    return ResolveZoneTime(zoneInfo, local).StandardOrZero();
}

double NowAsUTC(const Clock& clock)
{
    return clock.UtcNow();
}
