#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// Date-times for the tests, built with QDate so that they do not lean on the calendar code under test.
inline double DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    const double days = static_cast<double>(QDate(year, month, day).toJulianDay() - QDate(1899, 12, 30).toJulianDay());
    return days + (((hour * 60 + minute) * 60 + second) * 1000 + ms) / 86400000.0;
}

// A UTC date-time built the way the clock builds it, from milliseconds since 1970, which can differ from DateTime
// in the last bits.
inline double UtcAsTheClockReadsIt(int year, int month, int day, int hour)
{
    const qint64 ms = QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::UTC).toMSecsSinceEpoch();
    return 25569.0 + static_cast<double>(ms) / 86400000.0;
}

constexpr double Minute = 1.0 / 1440;
constexpr double Hour = 1.0 / 24;
constexpr double Millisecond = 1.0 / 86400000;
