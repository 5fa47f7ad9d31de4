#pragma once

#include "timetext/time_of_day_text.h"

#include <QLocale>
#include <QString>

#include <cstdint>

// The texts of the Time Sync page's clocks. Date-times are local, in days since 30 December 1899.

// RealTimeLabel's text while no offset has been measured.
inline constexpr char UnmeasuredTimeText[] = "- - : - - : - -";

// RealTimeLabel: the local time corrected by the clock offset (local minus real, in days), or UnmeasuredTimeText
// for TTimeSync::UnmeasuredOffset.
QString RealTimeText(double localNow, double offset, const QString& format, const QLocale& locale);

// Milliseconds from a date-time until just after its next whole second begins (1 to 1001): when a clock that shows
// seconds next needs to be drawn.
std::uint32_t UntilNextSecond(double days);
