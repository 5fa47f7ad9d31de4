#pragma once

#include <QLocale>
#include <QString>

enum class TAlarmKind;
class TXMLAlarmInfoType;

// The Recurrence column's text for a kind ("Custom" also for a stored Kind outside 0..4, see AlarmKindOf).
QString RecurrenceText(TAlarmKind kind);

// The locale's short time format without its seconds field ("HH:mm:ss" becomes "HH:mm").
QString ListTimeFormat(const QLocale& locale);
// The time of day of a date-time in that format, taken by arithmetic on the wall-clock value.
QString ListTimeText(double dateTime, const QString& format, const QLocale& locale);

// The characters between hours and minutes in the locale's short time format; ":" when it has none.
QString TimeSeparator(const QLocale& locale);
// "hh:mm:ss", 24-hour, two digits each, joined by separator.
QString RingingTimeText(double dateTime, const QString& separator);

// One row of the alarm list. An unreadable Time or Kind leaves its column empty.
struct TAlarmRow
{
    QString title;
    QString time;
    QString recurrence;
};
TAlarmRow AlarmRow(const TXMLAlarmInfoType& alarm, const QString& timeFormat, const QLocale& locale);
