/*
 * Converts between day numbers of the date-time count and Gregorian calendar dates through an
 * ordinal of days since 1 January of year 1. DayNumber adds the year, month and day offsets and
 * subtracts the ordinal of day 0; CivilDate adds that ordinal back, finds the year and walks
 * through the months. The weekday rules build on the same numbers, and every division is floored
 * so that negative day numbers follow the same calendar.
 */
#include "moment/calendar.h"

#include <cmath>

namespace {

// Days in the months before each month of a common year; DayNumber adds the leap day itself for
// the months after February.
constexpr int DaysBeforeMonth[12] = { 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334 };

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    // Rounds toward negative infinity where C++ division truncates toward zero: FloorDiv(-1, 4)
    // gives -1, not 0, so years before 1 count their leap days the same way.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 1 January of year 1 to 1 January of a year, on the proleptic Gregorian calendar.
constexpr std::int64_t DaysBeforeYear(std::int64_t year)
{
    const std::int64_t y = year - 1;
    return 365 * y + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400);
}

// 30 December 1899 on the same count (1899 is not a leap year).
constexpr std::int64_t EpochOrdinal = DaysBeforeYear(1899) + DaysBeforeMonth[11] + 29;

// 146097 days make 400 years, so ordinal * 400 / 146097 estimates the elapsed years, and the two
// loops correct the estimate until DaysBeforeYear(year) <= ordinal < DaysBeforeYear(year + 1).
int YearOfOrdinal(std::int64_t ordinal)
{
    // The estimate is at most one year off either way.
    auto year = FloorDiv(ordinal * 400, 146097) + 1;
    while (DaysBeforeYear(year) > ordinal) {
        --year;
    }
    while (DaysBeforeYear(year + 1) <= ordinal) {
        ++year;
    }
    return static_cast<int>(year);
}

int Mod7(int value)
{
    // Keeps the remainder in 0..6 for negative values too: Mod7(-2) is 5.
    return ((value % 7) + 7) % 7;
}

} // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    constexpr int Lengths[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // month must be 1 to 12, since it indexes Lengths.
    return month == 2 && IsLeapYear(year) ? 29 : Lengths[month - 1];
}

std::int64_t DayNumber(int year, int month, int day)
{
    const int leapDay = month > 2 && IsLeapYear(year) ? 1 : 0;
    // Example: for 1 January 1900 EpochOrdinal is DaysBeforeYear(1899) + 334 + 29, and 1899 has
    // 365 days, so the result is 365 - 363 = 2 (31 December 1899 is day 1).
    return DaysBeforeYear(year) + DaysBeforeMonth[month - 1] + leapDay + day - 1 - EpochOrdinal;
}

TCivilDate CivilDate(std::int64_t dayNumber)
{
    const std::int64_t ordinal = dayNumber + EpochOrdinal;
    TCivilDate date;
    date.Year = YearOfOrdinal(ordinal);
    int dayOfYear = static_cast<int>(ordinal - DaysBeforeYear(date.Year)); // 0 to 365
    date.Month = 1;
    // Subtracts whole months while the offset reaches past the current one: dayOfYear 59 in a leap
    // year leaves 28 after January, which fits in February's 29 days, giving 29 February.
    while (dayOfYear >= DaysInMonth(date.Year, date.Month)) {
        dayOfYear -= DaysInMonth(date.Year, date.Month);
        ++date.Month;
    }
    date.Day = dayOfYear + 1;
    return date;
}

// Adding 6 puts day 0 on 6 (Saturday); the floored subtraction keeps negative day numbers in 0..6,
// so day -1 gives 5, a Friday.
int WeekdayOf(std::int64_t dayNumber)
{
    // Day 0, 30 December 1899, was a Saturday.
    return static_cast<int>(dayNumber + 6 - 7 * FloorDiv(dayNumber + 6, 7));
}

int WeekdayOccurrence(int year, int month, int weekday, int occurrence)
{
    constexpr int Last = 5;
    // Counts back from the month's last day to the latest day with that weekday.
    if (occurrence == Last) {
        const int last = DaysInMonth(year, month);
        return last - Mod7(WeekdayOf(DayNumber(year, month, last)) - weekday);
    }
    // The first such day comes Mod7(weekday - weekday of the 1st) days after the 1st: for Monday
    // (1) in a month starting on a Saturday (6), Mod7(-5) is 2, so the 3rd, and the second Monday
    // is the 10th.
    const int first = 1 + Mod7(weekday - WeekdayOf(DayNumber(year, month, 1)));
    return first + 7 * (occurrence - 1);
}

int YearOf(double dateTime)
{
    // Floors rather than truncating, so a time on a negative count such as -0.5 falls on day -1,
    // 29 December 1899.
    return YearOfOrdinal(static_cast<std::int64_t>(std::floor(dateTime)) + EpochOrdinal);
}
