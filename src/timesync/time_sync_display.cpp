#include "timesync/time_sync_display.h"

#include "timesync/time_sync.h"

#include <cmath>

namespace {

constexpr qint64 MillisecondsPerDay = 86400000;

} // namespace

QString RealTimeText(double localNow, double offset, const QString& format, const QLocale& locale)
{
    if (offset == TTimeSync::UnmeasuredOffset) {
        return QString::fromLatin1(UnmeasuredTimeText);
    }
    return TimeOfDayText(localNow - offset, format, locale);
}

std::uint32_t UntilNextSecond(double days)
{
    // Whole milliseconds, rounded as TimeOfDayText rounds them, so the redraw finds the new second's text.
    const qint64 ms = std::llround((days - std::floor(days)) * MillisecondsPerDay) % 1000;
    return static_cast<std::uint32_t>(1000 - ms) + 1; // + 1: after the change, never before
}
