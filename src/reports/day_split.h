#pragma once

#include "reports/report_span.h"
#include "reports/work_sessions.h"

#include <QTimeZone>

#include <cstdint>
#include <map>
#include <vector>

// One local date of a report. Lengths in milliseconds.
struct TReportDay
{
    QDate date;
    std::int64_t lengthMs = 0; // 23, 24 or 25 hours on a day of a daylight-saving change
    std::map<QString, std::int64_t> projects; // worked per project, only those with work that day
    std::int64_t totalMs = 0;
};

// The work of a span, split by local day in zone. Only the parts of sessions inside the span count.
struct TReport
{
    TReportSpan span;
    std::vector<TReportDay> days; // every date of the span, in order
    std::map<QString, std::int64_t> projects;
    std::int64_t totalMs = 0;
};

// The instants where the span's days begin in zone, and one more where the last ends: days + 1 values. A day
// whose midnight is skipped begins at the first moment it has.
std::vector<std::int64_t> DayStartsMs(const TReportSpan& span, const QTimeZone& zone);

// Midnight at the start of a date on any clock, in milliseconds since 1970 on that clock.
std::int64_t WallMsOfDate(QDate date);

// Splits sessions over the span's local days; a session crossing midnight counts on each day for its part.
TReport SplitByDay(const std::vector<TWorkSessionRecord>& sessions, const TReportSpan& span, const QTimeZone& zone);

// Whether a session overlaps the span's instants [fromMs, toMs); an empty session counts when it lies inside.
bool Overlaps(const TWorkSessionRecord& session, std::int64_t fromMs, std::int64_t toMs);
