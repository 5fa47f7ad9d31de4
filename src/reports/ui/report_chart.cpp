/*
 * Draws a TReport as a stacked bar chart in a QChart, with one category per day, one bar set per
 * project and hours on the value axis. FillReportChart removes everything the chart had before, so
 * it can run on every refresh. The report window then reads the bar set colours, in
 * report.projects order, for its totals table.
 */
#include "reports/ui/report_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {
constexpr std::int64_t HourMs = 60 * 60 * 1000;
}

QString DayCategory(const TReportDay& day, const QLocale& locale)
{
    QString text = QStringLiteral("%1 %2").arg(
        locale.dayName(day.date.dayOfWeek(), QLocale::ShortFormat), QString::number(day.date.day()));
    // A day that is not 24 hours long shows its length in whole hours, truncated by the integer
    // division.
    if (day.lengthMs != 24 * HourMs) {
        text += QStringLiteral(" (%1 h)").arg(day.lengthMs / HourMs);
    }
    return text;
}

double HoursOf(std::int64_t ms)
{
    return static_cast<double>(ms) / static_cast<double>(HourMs);
}

void FillReportChart(QChart& chart, const TReport& report, const QLocale& locale)
{
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis; // the chart gives up its ownership on removal
    }

    auto* series = new QStackedBarSeries(&chart);
    // Bar sets follow the sorted key order of report.projects, which is also the row order of the
    // window's totals table.
    for (const auto& [project, totalMs] : report.projects) {
        auto* set = new QBarSet(project, series);
        QList<qreal> values;
        values.reserve(static_cast<qsizetype>(report.days.size()));
        for (const TReportDay& day : report.days) {
            const auto found = day.projects.find(project);
            // A day without work on the project gets 0, so every set has one value per category.
            values.append(found == day.projects.end() ? 0.0 : HoursOf(found->second));
        }
        set->append(values);
        series->append(set);
    }
    chart.addSeries(series);
    // The totals table beside the chart names the projects in plain text with their colours; the chart's own
    // legend would read a title as rich text.
    chart.legend()->hide();

    QStringList categories;
    double highest = 0;
    for (const TReportDay& day : report.days) {
        categories.append(DayCategory(day, locale));
        // The highest daily total, not any single project's total, sets the top of the axis.
        highest = std::max(highest, HoursOf(day.totalMs));
    }
    auto* days = new QBarCategoryAxis;
    days->append(categories);
    chart.addAxis(days, Qt::AlignBottom);
    series->attachAxis(days);
    auto* hours = new QValueAxis;
    // The top is rounded up to a whole hour and is at least 1, so an empty report still gets an
    // axis. For example, 7.2 hours gives 8.
    hours->setRange(0, std::max(1.0, std::ceil(highest)));
    hours->setLabelFormat(QStringLiteral("%.0f h"));
    chart.addAxis(hours, Qt::AlignLeft);
    series->attachAxis(hours);
}
