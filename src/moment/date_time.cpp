/*
 * Converts the day count to and from Unix milliseconds, microseconds and seconds by shifting by
 * UnixEpochDay and scaling, and to and from wall milliseconds since day 0 with no shift. Every
 * result in whole units is rounded to the nearest with llround.
 */
#include "moment/date_time.h"

#include <cmath>

TDateTime TDateTime::FromUnixMs(std::int64_t ms)
{
    return TDateTime(UnixEpochDay + static_cast<double>(ms) / MsPerDay);
}

TDateTime TDateTime::FromUnixSeconds(double seconds)
{
    return TDateTime(UnixEpochDay + seconds / SecondsPerDay);
}

std::int64_t TDateTime::UnixMs() const
{
    // Example: 25569.5 days gives 0.5 * 86400000 = 43200000 ms, which is noon on 1 January 1970.
    return std::llround((m_days - UnixEpochDay) * MsPerDay);
}

std::int64_t TDateTime::UnixUs() const
{
    constexpr double UsPerSecond = 1e6;
    return std::llround((m_days - UnixEpochDay) * SecondsPerDay * UsPerSecond);
}

TDateTime TDateTime::FromWallMs(std::int64_t ms)
{
    return TDateTime(static_cast<double>(ms) / MsPerDay);
}

std::int64_t TDateTime::WallMs() const
{
    return std::llround(m_days * MsPerDay);
}

std::optional<TDateTime> TDateTime::UtcOf(const QDateTime& moment)
{
    if (!moment.isValid()) {
        return std::nullopt;
    }
    return FromUnixMs(moment.toMSecsSinceEpoch());
}

QDateTime TDateTime::ToQDateTimeSeconds() const
{
    const std::int64_t seconds = std::llround(m_days * SecondsPerDay);
    // The whole count is rounded to seconds before the epoch's seconds are subtracted, so the
    // fraction of the day is rounded only once.
    return QDateTime::fromSecsSinceEpoch(seconds - UnixEpochDay * SecondsPerDay, Qt::UTC);
}
