/*
 * Turns a span of local dates into the UTC instants where each day begins, and sums work per day
 * and project. DayStartsMs builds the boundaries through TZoneOffsets, one more value than there
 * are days. SplitByDay clips each session to those boundaries and walks the days it touches,
 * starting from a binary search. Overlaps is the half-open test the export command and the report
 * window use to pick whole sessions.
 */
#include "reports/day_split.h"

#include "moment/date_time.h"
#include "reports/zone_offsets.h"

#include <algorithm>

std::int64_t WallMsOfDate(QDate date)
{
    // The result counts milliseconds on the local clock, not UTC. For example, 2 January 1970 is
    // Julian day 2440589, giving 1 × 86 400 000; UtcMsOfWall then turns that into an instant.
    constexpr qint64 UnixEpochJulianDay = 2440588;
    return (date.toJulianDay() - UnixEpochJulianDay) * MsPerDay;
}

std::vector<std::int64_t> DayStartsMs(const TReportSpan& span, const QTimeZone& zone)
{
    std::vector<std::int64_t> starts;
    // An invalid or reversed span yields no boundaries, and SplitByDay then returns a report with
    // no days.
    if (!span.first.isValid() || !span.last.isValid() || span.last < span.first) {
        return starts;
    }
    // daysTo is one less than the number of dates, so adding 2 covers every date plus the closing
    // boundary.
    starts.reserve(static_cast<std::size_t>(span.first.daysTo(span.last)) + 2);
    TZoneOffsets offsets(zone);
    // The loop runs to the day after last, so that its start closes the last day. A span of 3
    // dates gives 4 values.
    for (QDate day = span.first; day <= span.last.addDays(1); day = day.addDays(1)) {
        starts.push_back(offsets.UtcMsOfWall(WallMsOfDate(day)));
    }
    return starts;
}

bool Overlaps(const TWorkSessionRecord& session, std::int64_t fromMs, std::int64_t toMs)
{
    // The general test below would drop an empty session lying exactly at fromMs, because endMs >
    // fromMs fails there.
    if (session.startMs == session.endMs) {
        return session.startMs >= fromMs && session.startMs < toMs;
    }
    return session.startMs < toMs && session.endMs > fromMs;
}

TReport SplitByDay(const std::vector<TWorkSessionRecord>& sessions, const TReportSpan& span, const QTimeZone& zone)
{
    TReport report;
    report.span = span;
    const std::vector<std::int64_t> starts = DayStartsMs(span, zone);
    if (starts.size() < 2) {
        return report;
    }
    report.days.resize(starts.size() - 1);
    QDate date = span.first;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i, date = date.addDays(1)) {
        report.days[i].date = date;
        // Lengths come from consecutive boundaries, so a day with a daylight-saving change gets 23
        // or 25 hours here.
        report.days[i].lengthMs = starts[i + 1] - starts[i];
    }
    for (const TWorkSessionRecord& session : sessions) {
        // The session is clipped to the whole span. An empty result, whether the session lies
        // outside the span or has no length, adds nothing and is skipped.
        const std::int64_t from = std::max(session.startMs, starts.front());
        const std::int64_t to = std::min(session.endMs, starts.back());
        if (from >= to) {
            continue;
        }
        // the last day beginning at or before from
        std::size_t day
            = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), from) - starts.begin()) - 1;
        // Days are walked while they begin before the clipped end. Example: a session from 23:00
        // to 01:00 gives one hour to each of the two days.
        for (; day + 1 < starts.size() && starts[day] < to; ++day) {
            // This is the overlap of [from, to) with [starts[day], starts[day + 1]); it is zero
            // only at a boundary that touches the session.
            const std::int64_t part = std::min(to, starts[day + 1]) - std::max(from, starts[day]);
            if (part > 0) {
                report.days[day].projects[session.project] += part;
                report.days[day].totalMs += part;
                report.projects[session.project] += part;
                report.totalMs += part;
            }
        }
    }
    return report;
}
