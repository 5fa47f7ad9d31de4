/*
 * Turns stored work-timer values into text and numbers: durations as hours, minutes and seconds, a
 * session moment as a date and time in the given locale, and the seconds between two stored
 * moments.
 */
#include "worktimer/work_time_format.h"

#include "moment/date_time.h"
#include "timetext/time_of_day_text.h"

#include <QDateTime>

#include <algorithm>

#include <cmath>

namespace {

// Dates a user can mean: years 100 to 9999.
constexpr double FirstDay = -657434;
constexpr double LastDay = 2958466;

QString Padded(std::uint64_t value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

QString FormatWorkTime(std::int64_t seconds)
{
    // The magnitude as unsigned, so the most negative count has one too.
    const std::uint64_t magnitude
        = seconds < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    // For -3725 the magnitude 3725 gives "001" for the hour, the 125 seconds left give "02" and
    // "05", and the sign then makes "-001:02:05".
    const QString text = Padded(magnitude / 3600, 3) + QLatin1Char(':') + Padded(magnitude % 3600 / 60, 2)
        + QLatin1Char(':') + Padded(magnitude % 60, 2);
    return seconds < 0 ? QLatin1Char('-') + text : text;
}

QString SessionTimeText(double days, const QLocale& locale)
{
    // isfinite is tested first because a NaN fails both range comparisons and would otherwise
    // pass.
    if (!std::isfinite(days) || days < FirstDay || days > LastDay) {
        return {};
    }
    const QDateTime moment = TDateTime(days).ToQDateTimeSeconds();
    const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
    // The test is made on the moment after its rounding to whole seconds.
    if (moment.time() == QTime(0, 0)) {
        return date;
    }
    return date + QLatin1Char(' ')
        + locale.toString(moment.time(), TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

std::int64_t SessionSeconds(double started, double finished)
{
    // A finish before the start gives a negative count.
    const double seconds = (finished - started) * SecondsPerDay;
    if (!std::isfinite(seconds)) {
        return 0;
    }
    // Beyond any real session; keeps llround defined for a damaged value.
    constexpr double Limit = 1e15;
    return std::llround(std::clamp(seconds, -Limit, Limit));
}
