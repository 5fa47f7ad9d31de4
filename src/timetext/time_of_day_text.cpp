/*
 * Derives clock texts from the system's time format and from date-times counted in days.
 */
#include "timetext/time_of_day_text.h"

#include "moment/date_time.h"

#include <QTime>

#include <cmath>

QString TimeFormatWithoutZone(const QString& format)
{
    QString kept;
    bool quoted = false;
    // Each quote flips the quoted state and is itself kept; only unquoted 't' is dropped, so
    // "HH:mm:ss t" becomes "HH:mm:ss " and then "HH:mm:ss".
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
    // The floor keeps the fraction in [0, 1) for negative days too: -0.25 gives 0.75, which is
    // 18:00.
    const double fraction = days - std::floor(days);
    // Rounding can reach a whole day, for example 23:59:59.9996; the modulo turns that into 0 ms,
    // shown as 00:00:00.
    const qint64 ms = std::llround(fraction * MsPerDay) % MsPerDay;
    return locale.toString(QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), format);
}
