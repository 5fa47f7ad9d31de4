#pragma once

#include <QDate>

// A span of whole local dates, first to last inclusive.
struct TReportSpan
{
    QDate first;
    QDate last;
    bool operator==(const TReportSpan&) const = default;
};

enum class TSpanKind
{
    ThisWeek,
    LastWeek,
    ThisMonth,
    LastMonth,
};

// The span of kind around today; weeks begin on firstDay (the locale's QLocale::firstDayOfWeek()).
TReportSpan SpanOf(TSpanKind kind, QDate today, Qt::DayOfWeek firstDay);
