#include "timesync/time_sync_display.h"

#include "timesync/time_sync.h"

#include <QTime>

#include <cmath>

namespace {

constexpr qint64 MillisecondsPerDay = 86400000;

} // namespace

QString TimeFormatWithoutZone(const QString& format)
{
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        }
        if (quoted || c != QLatin1Char('t')) {
            kept += c;
        }
    }
    kept = kept.simplified();
    return kept.isEmpty() ? QStringLiteral("HH:mm:ss") : kept;
}

QString TimeOfDayText(double days, const QString& format, const QLocale& locale)
{
    const double fraction = days - std::floor(days);
    const qint64 ms = std::llround(fraction * MillisecondsPerDay) % MillisecondsPerDay;
    return locale.toString(QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), format);
}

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
