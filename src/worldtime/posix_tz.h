#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

// A rule date of a POSIX TZ string ("M3.5.0/3", "J60", "59/-1"), with its time on the local clock in force
// before the change. The time may lie outside 0 to 24 hours, moving the change to another day.
struct TPosixDate
{
    enum class Form
    {
        MonthWeekDay,
        JulianSkippingLeapDay,
        JulianZeroBased
    };

    Form form = Form::MonthWeekDay;
    int month = 0; // MonthWeekDay: 1 to 12
    int week = 0; // MonthWeekDay: 1 to 4, 5 = last
    int weekday = 0; // MonthWeekDay: 0 = Sunday
    int day = 0; // Jn: 1 to 365; n: 0 to 365
    int time = 7200; // seconds after local midnight

    friend bool operator==(const TPosixDate&, const TPosixDate&) = default;
};

// A zone's rule as the footer of a TZif file gives it. Offsets are seconds east of UTC (local = UTC + offset),
// the opposite of the POSIX sign.
struct TPosixTz
{
    int stdOffset = 0;
    bool hasDst = false;
    int dstOffset = 0;
    TPosixDate start; // daylight time begins, on the standard clock
    TPosixDate end; // daylight time ends, on the daylight clock

    friend bool operator==(const TPosixTz&, const TPosixTz&) = default;
};

// Parses "std offset [dst [offset] [,start[/time],end[/time]]]"; none for anything else. A daylight name
// without dates takes the customary "M3.2.0,M11.1.0".
std::optional<TPosixTz> ParsePosixTz(QStringView text);

// The day number (days since 30 December 1899) on which a rule date falls in a year, before its time is added.
std::int64_t RuleDay(const TPosixDate& date, int year);

// The moment of a rule date in a year, in seconds since 1970 on the local clock (time included).
std::int64_t LocalRuleMoment(const TPosixDate& date, int year);
