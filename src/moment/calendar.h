#pragma once

#include "moment/date_time.h"

#include <cstdint>

// Gregorian calendar arithmetic on the program's date-time (TDateTime's count of days). Day numbers are whole day
// counts, day 0 being 30 December 1899; negative ones lie before it.

struct TCivilDate
{
    int Year = 0;
    int Month = 0; // 1 to 12
    int Day = 0; // 1 to 31
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// The day number of a date; the caller keeps month in 1..12 and day in 1..31.
std::int64_t DayNumber(int year, int month, int day);
TCivilDate CivilDate(std::int64_t dayNumber);

// 0 = Sunday to 6 = Saturday.
int WeekdayOf(std::int64_t dayNumber);

// The day of the month of an occurrence (1 to 4, or 5 for the last) of a weekday (0 = Sunday) in a month.
int WeekdayOccurrence(int year, int month, int weekday, int occurrence);

// The calendar year in which a date-time lies.
int YearOf(double dateTime);
