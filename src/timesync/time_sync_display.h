#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

// The texts of the Time Sync page's clocks. Date-times are local, in days since 30 December 1899.

// RealTimeLabel's text while no offset has been measured.
inline constexpr char UnmeasuredTimeText[] = "- - : - - : - -";

// A time format without its time-zone part: the system's long time format ("HH:mm:ss t") carries the zone, which
// does not fit the clocks. Quoted text is kept; an empty result falls back to "HH:mm:ss".
QString TimeFormatWithoutZone(const QString& format);

// The time of day of a date-time in a time format, for example "14:05:09".
QString TimeOfDayText(double days, const QString& format, const QLocale& locale);

// RealTimeLabel: the local time corrected by the clock offset (local minus real, in days), or UnmeasuredTimeText
// for TTimeSync::UnmeasuredOffset.
QString RealTimeText(double localNow, double offset, const QString& format, const QLocale& locale);

// Milliseconds from a date-time until just after its next whole second begins (1 to 1001): when a clock that shows
// seconds next needs to be drawn.
std::uint32_t UntilNextSecond(double days);
