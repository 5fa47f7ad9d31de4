/*
 * Computes the date spans of the report's fixed choices from today's date and the week's first
 * day.
 */
#include "reports/report_span.h"

namespace {

QDate WeekStart(QDate day, Qt::DayOfWeek firstDay)
{
    // 0..6 days back to the week's first day
    const int back = (day.dayOfWeek() - static_cast<int>(firstDay) + 7) % 7;
    return day.addDays(-back);
}

TReportSpan MonthOf(QDate day)
{
    const QDate first(day.year(), day.month(), 1);
    // The first of the next month minus one day gives the right last day for months of 28 to 31
    // days.
    return TReportSpan { first, first.addMonths(1).addDays(-1) };
}

} // namespace

TReportSpan SpanOf(TSpanKind kind, QDate today, Qt::DayOfWeek firstDay)
{
    switch (kind) {
    case TSpanKind::ThisWeek: {
        const QDate start = WeekStart(today, firstDay);
        return TReportSpan { start, start.addDays(6) };
    }
    case TSpanKind::LastWeek: {
        const QDate start = WeekStart(today, firstDay).addDays(-7);
        return TReportSpan { start, start.addDays(6) };
    }
    case TSpanKind::ThisMonth:
        return MonthOf(today);
    case TSpanKind::LastMonth:
        // The day before this month's first lies in last month; in January that is December of the
        // previous year.
        return MonthOf(QDate(today.year(), today.month(), 1).addDays(-1));
    }
    // Reached only for a value outside the enumerators.
    return MonthOf(today);
}
