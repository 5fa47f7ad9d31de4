/*
 * Checks the day numbering against QDate, with day 0 at 1899-12-30. DayNumber and CivilDate must
 * undo each other, and WeekdayOf must agree with QDate's weekday once Sunday is folded to 0.
 * Further tests pin the Gregorian leap rule, the month lengths and the exact instant at which
 * YearOf moves to the next year.
 */
#include "moment/calendar.h"

#include "worldtime/test_time.h"

#include <QDate>

#include <gtest/gtest.h>

#include "worldtime/case_name.h"

namespace {

struct TDateCase
{
    const char* name;
    int year;
    int month;
    int day;
};

class CalendarDates : public testing::TestWithParam<TDateCase>
{ };

TEST_P(CalendarDates, DayNumberAndBackAgreeWithQDate)
{
    const TDateCase& c = GetParam();
    const QDate date(c.year, c.month, c.day);
    // The expected number is the Julian-day distance from 1899-12-30. For example, 1970-01-01
    // gives 25569, and dates before day zero give negative numbers.
    const std::int64_t expected = date.toJulianDay() - QDate(1899, 12, 30).toJulianDay();
    EXPECT_EQ(DayNumber(c.year, c.month, c.day), expected);
    const TCivilDate back = CivilDate(expected);
    EXPECT_EQ(back.Year, c.year);
    EXPECT_EQ(back.Month, c.month);
    EXPECT_EQ(back.Day, c.day);
    // QDate's dayOfWeek runs from 1 (Monday) to 7 (Sunday). Taking it modulo 7 turns Sunday into 0
    // and leaves the other days as they are, which is the numbering WeekdayOf must give.
    EXPECT_EQ(WeekdayOf(expected), date.dayOfWeek() % 7);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, CalendarDates,
    testing::Values(TDateCase { "DayZeroIs1899_12_30", 1899, 12, 30 }, TDateCase { "BeforeDayZero", 1899, 1, 1 },
        TDateCase { "UnixEpoch", 1970, 1, 1 }, TDateCase { "LeapDayOf2000DivisibleBy400", 2000, 2, 29 },
        TDateCase { "MarchAfterCommonYear2100", 2100, 3, 1 }, TDateCase { "LeapDay2028", 2028, 2, 29 },
        TDateCase { "NewYearsEve2026", 2026, 12, 31 }, TDateCase { "FarFuture", 2400, 12, 31 }),
    CaseName());

TEST(Calendar, LeapYearsFollowTheGregorianRule)
{
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2026));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2028, 2), 29);
    EXPECT_EQ(DaysInMonth(2026, 4), 30);
}

TEST(Calendar, YearOfChangesExactlyAtMidnightOfNewYear)
{
    EXPECT_EQ(YearOf(DateTime(2027, 1, 1)), 2027);
    // One millisecond before midnight of New Year is still the old year, so YearOf must not round
    // a fraction of a day up.
    EXPECT_EQ(YearOf(DateTime(2027, 1, 1) - Millisecond), 2026);
    // Half a day before day zero is noon on 1899-12-29, so negative day numbers must still yield
    // year 1899.
    EXPECT_EQ(YearOf(-0.5), 1899);
}

} // namespace
