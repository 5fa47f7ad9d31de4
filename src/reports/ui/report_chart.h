#pragma once

#include "reports/day_split.h"

#include <QLocale>
#include <QString>

class QChart;

// A day's category in the chart: "Sun 29", and "Sun 29 (23 h)" on a day that is not 24 hours long.
QString DayCategory(const TReportDay& day, const QLocale& locale);

// Hours, as the chart shows them, of milliseconds worked.
double HoursOf(std::int64_t ms);

// Replaces what the chart shows with the report: a stacked bar per day, one bar set per project (in the order of
// report.projects), the days as categories and hours on the value axis; no legend.
void FillReportChart(QChart& chart, const TReport& report, const QLocale& locale);
