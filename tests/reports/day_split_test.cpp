/*
 * Tests how SplitByDay cuts work sessions at each Berlin local midnight of a span, totalling work
 * per day and per project. Each TSplitCase gives the span, the sessions, the expected length of
 * every date in milliseconds, the work counted on each date and the overall total. The shared test
 * also checks that the project totals add up to the overall total. The cases cover a midnight
 * crossing, both daylight-saving changes, clipping to the span, a running session and a span whose
 * last date is before its first. Further tests check DayStartsMs on a day whose midnight does not
 * exist, and SpanOf week and month spans for a given first weekday.
 */
#include "report_test_data.h"

#include "reports/day_split.h"

#include <gtest/gtest.h>

namespace {

// Milliseconds, the unit of every length and total in the report.
constexpr std::int64_t Hour = 3600000;
constexpr std::int64_t Minute = 60000;

struct TSplitCase
{
    const char* name;
    TReportSpan span;
    std::vector<TWorkSessionRecord> sessions;
    std::vector<std::int64_t> dayLengths; // per date of the span
    // Work counted on each date, in the same order as dayLengths.
    std::vector<std::int64_t> dayTotals;
    std::int64_t total;
};

class DaySplit : public testing::TestWithParam<TSplitCase>
{ };

TEST_P(DaySplit, CountsEachDayItsPart)
{
    const TSplitCase& c = GetParam();
    const TReport report = SplitByDay(c.sessions, c.span, Berlin());
    ASSERT_EQ(report.days.size(), c.dayLengths.size());
    for (std::size_t i = 0; i < report.days.size(); ++i) {
        // Days are consecutive dates starting at span.first, one entry per date.
        EXPECT_EQ(report.days[i].date, c.span.first.addDays(static_cast<qint64>(i)));
        EXPECT_EQ(report.days[i].lengthMs, c.dayLengths[i]) << "day " << i;
        EXPECT_EQ(report.days[i].totalMs, c.dayTotals[i]) << "day " << i;
    }
    EXPECT_EQ(report.totalMs, c.total);
    std::int64_t projects = 0;
    for (const auto& [project, ms] : report.projects) {
        projects += ms;
    }
    // The per-project sums must equal the overall total, so splitting a session at midnight
    // neither drops nor double-counts any part.
    EXPECT_EQ(projects, c.total);
}

const QDate Jan14(2026, 1, 14);
const QDate Jan15(2026, 1, 15);
const QDate Mar28(2026, 3, 28);
const QDate Mar29(2026, 3, 29);
const QDate Oct25(2026, 10, 25);
const QDate Oct26(2026, 10, 26);

// Every case runs under its own name field. In the first case, 23:00 to 01:30 gives one hour
// before midnight and 90 minutes after, 150 minutes in all.
INSTANTIATE_TEST_SUITE_P(Cases, DaySplit,
    testing::Values(TSplitCase { "AcrossMidnightCountsOnBothDays", { Jan14, Jan15 },
                        { Session("A", "2026-01-14T23:00:00", "2026-01-15T01:30:00") }, { 24 * Hour, 24 * Hour },
                        { Hour, 90 * Minute }, 150 * Minute },
        TSplitCase { "SpringChangeDayHas23Hours", { Mar28, Mar29 },
            // 23:00 to 04:00 on the wall clock is four hours of work: the hour after 02:00 never happens
            { Session("A", "2026-03-28T23:00:00", "2026-03-29T04:00:00") }, { 24 * Hour, 23 * Hour },
            { Hour, 3 * Hour }, 4 * Hour },
        TSplitCase { "AutumnChangeDayHas25Hours", { Oct25, Oct26 },
            // the whole 25-hour day and one hour of the next
            { Session("A", "2026-10-25T00:00:00", "2026-10-26T01:00:00") }, { 25 * Hour, 24 * Hour },
            { 25 * Hour, Hour }, 26 * Hour },
        TSplitCase { "ClippedToTheSpan", { Jan15, Jan15 },
            { Session("A", "2026-01-14T22:00:00", "2026-01-15T02:00:00"),
                Session("B", "2026-01-15T23:00:00", "2026-01-16T03:00:00"),
                Session("C", "2026-01-13T10:00:00", "2026-01-13T11:00:00") },
            { 24 * Hour }, { 3 * Hour }, 3 * Hour },
        TSplitCase { "RunningSessionCountsUpToNow", { Jan15, Jan15 },
            { Session("A", "2026-01-15T09:00:00", "2026-01-15T09:45:00", true) }, { 24 * Hour }, { 45 * Minute },
            45 * Minute },
        TSplitCase { "EmptySpanWhenLastBeforeFirst", { Jan15, Jan14 },
            { Session("A", "2026-01-15T09:00:00", "2026-01-15T10:00:00") }, {}, {}, 0 }),
    [](const testing::TestParamInfo<TSplitCase>& row) { return std::string(row.param.name); });

TEST(DaySplit, TotalsPerProjectAndDay)
{
    // A gets 1 hour on the first day and 2 on the second, 3 hours in all. B is split 30 minutes on
    // each side of midnight, 1 hour in all.
    const TReport report = SplitByDay({ Session("A", "2026-01-14T10:00:00", "2026-01-14T11:00:00"),
                                          Session("B", "2026-01-14T23:30:00", "2026-01-15T00:30:00"),
                                          Session("A", "2026-01-15T08:00:00", "2026-01-15T10:00:00") },
        { Jan14, Jan15 }, Berlin());
    const std::map<QString, std::int64_t> projects { { QStringLiteral("A"), 3 * Hour }, { QStringLiteral("B"), Hour } };
    EXPECT_EQ(report.projects, projects);
    const std::map<QString, std::int64_t> day2 { { QStringLiteral("A"), 2 * Hour },
        { QStringLiteral("B"), 30 * Minute } };
    EXPECT_EQ(report.days[1].projects, day2);
}

TEST(DaySplit, ADayWhoseMidnightIsSkippedBeginsAtItsFirstMoment)
{
    // Santiago moves its clocks from 00:00 to 01:00 on 6 September 2026
    const std::vector<std::int64_t> starts
        = DayStartsMs({ QDate(2026, 9, 6), QDate(2026, 9, 6) }, QTimeZone("America/Santiago"));
    // The first value is local 00:00 before the change, at UTC-4, which is the same instant as
    // local 01:00 after it. The second is the next midnight at UTC-3, so the day lasts 23 hours,
    // and one date yields two boundaries.
    const std::vector<std::int64_t> expected {
        QDateTime::fromString(QStringLiteral("2026-09-06T04:00:00Z"), Qt::ISODate).toMSecsSinceEpoch(),
        QDateTime::fromString(QStringLiteral("2026-09-07T03:00:00Z"), Qt::ISODate).toMSecsSinceEpoch(),
    };
    EXPECT_EQ(starts, expected);
}

struct TSpanCase
{
    const char* name;
    TSpanKind kind;
    Qt::DayOfWeek firstDay;
    QDate today;
    TReportSpan expected;
};

class Spans : public testing::TestWithParam<TSpanCase>
{ };

TEST_P(Spans, CoverTheirDates)
{
    // SpanOf takes the kind, the day to measure from and the weekday on which weeks begin.
    EXPECT_EQ(SpanOf(GetParam().kind, GetParam().today, GetParam().firstDay), GetParam().expected);
}

// 14 January 2026 is a Wednesday; 1 March 2026 a Sunday.
INSTANTIATE_TEST_SUITE_P(Cases, Spans,
    testing::Values(TSpanCase { "ThisWeekFromMonday", TSpanKind::ThisWeek, Qt::Monday, Jan14,
                        { { 2026, 1, 12 }, { 2026, 1, 18 } } },
        TSpanCase {
            "ThisWeekFromSunday", TSpanKind::ThisWeek, Qt::Sunday, Jan14, { { 2026, 1, 11 }, { 2026, 1, 17 } } },
        TSpanCase { "SundayStartsItsOwnWeek", TSpanKind::ThisWeek, Qt::Sunday, { 2026, 3, 1 },
            { { 2026, 3, 1 }, { 2026, 3, 7 } } },
        TSpanCase { "SundayEndsAMondayWeek", TSpanKind::ThisWeek, Qt::Monday, { 2026, 3, 1 },
            { { 2026, 2, 23 }, { 2026, 3, 1 } } },
        TSpanCase { "LastWeekFromMondayAcrossTheYear", TSpanKind::LastWeek, Qt::Monday, { 2026, 1, 5 },
            { { 2025, 12, 29 }, { 2026, 1, 4 } } },
        TSpanCase { "LastWeekFromSunday", TSpanKind::LastWeek, Qt::Sunday, Jan14, { { 2026, 1, 4 }, { 2026, 1, 10 } } },
        TSpanCase { "ThisMonthOfALeapFebruary", TSpanKind::ThisMonth, Qt::Monday, { 2028, 2, 29 },
            { { 2028, 2, 1 }, { 2028, 2, 29 } } },
        TSpanCase { "LastMonthAcrossTheYear", TSpanKind::LastMonth, Qt::Monday, { 2026, 1, 31 },
            { { 2025, 12, 1 }, { 2025, 12, 31 } } },
        TSpanCase { "LastMonthFromTheEndOfMarch", TSpanKind::LastMonth, Qt::Sunday, { 2026, 3, 31 },
            { { 2026, 2, 1 }, { 2026, 2, 28 } } }),
    [](const testing::TestParamInfo<TSpanCase>& row) { return std::string(row.param.name); });

} // namespace
