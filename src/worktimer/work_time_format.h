#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

// Seconds as hours of at least three digits, minutes and seconds of two, joined by ":": 3725 gives "001:02:05",
// 3600000 gives "1000:00:00". A negative count shows "-" before its magnitude's text.
QString FormatWorkTime(std::int64_t seconds);

// A work session's moment (local days since 30 December 1899): the locale's short date, a blank and its long time
// without the zone, rounded to the nearest second first; a moment exactly at midnight shows the date alone. A value
// that is no moment (not finite, out of range) gives the empty text.
QString SessionTimeText(double days, const QLocale& locale);

// The whole seconds between two moments in days, rounded to the nearest second.
std::int64_t SessionSeconds(double started, double finished);
