#include "timesync/time_sync_display.h"

#include "moment/date_time.h"
#include "timesync/time_sync.h"

#include <cmath>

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
    const qint64 ms = std::llround((days - std::floor(days)) * MsPerDay) % MsPerSecond;
    return static_cast<std::uint32_t>(MsPerSecond - ms) + 1; // + 1: after the change, never before
}
