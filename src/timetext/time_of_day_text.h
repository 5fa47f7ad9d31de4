#pragma once

#include <QLocale>
#include <QString>

// Clock texts shared by the pages that show a time of day. Date-times are in days since 30 December 1899.

// A time format without its time-zone part: the system's long time format ("HH:mm:ss t") carries the zone, which
// does not fit the clocks. Quoted text is kept; an empty result falls back to "HH:mm:ss".
QString TimeFormatWithoutZone(const QString& format);

// The time of day of a date-time in a time format, for example "14:05:09", rounded to the millisecond.
QString TimeOfDayText(double days, const QString& format, const QLocale& locale);
