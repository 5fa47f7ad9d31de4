#pragma once

#include <cstdint>

// Gregorian calendar arithmetic on the program's date-time: days since 30 December 1899 00:00, the time of day
// as the fraction. Day numbers are whole day counts; negative ones lie before 1900.

constexpr double UnixEpochDay = 25569.0; // 1 January 1970 00:00
constexpr std::int64_t SecondsPerDay = 86400;
constexpr double MinutesPerDay = 1440.0;
constexpr double MillisecondsPerDay = 86400000.0;
constexpr std::int64_t MsPerMinute = 60000;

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

// The date-time of an instant in milliseconds since 1970. Every instant the program computes goes through this one
// rounding, so an instant reached by two ways of computing compares equal.
inline double DateTimeOfUnixMs(std::int64_t ms)
{
    return UnixEpochDay + static_cast<double>(ms) / MillisecondsPerDay;
}
