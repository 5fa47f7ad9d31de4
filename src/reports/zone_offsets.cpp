#include "reports/zone_offsets.h"

#include "moment/date_time.h"

#include <QDateTime>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>

namespace {

// Julian day of 1 January 1970.
constexpr qint64 UnixEpochJulianDay = 2440588;

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

} // namespace

TZoneOffsets::TZoneOffsets(QTimeZone zone)
    : m_zone(std::move(zone))
{ }

std::int64_t TZoneOffsets::OffsetMsAt(std::int64_t utcMs)
{
    auto after = m_periods.upper_bound(utcMs);
    if (after != m_periods.begin()) {
        const auto& [startMs, period] = *std::prev(after);
        if (utcMs < period.endMs) {
            return period.offsetMs;
        }
    }
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(utcMs, QTimeZone::utc());
    const std::int64_t offsetMs = std::int64_t(m_zone.offsetFromUtc(moment)) * MsPerSecond;
    const QTimeZone::OffsetData next = m_zone.nextTransition(moment);
    const QTimeZone::OffsetData previous = m_zone.previousTransition(moment);
    const std::int64_t endMs
        = next.atUtc.isValid() ? next.atUtc.toMSecsSinceEpoch() : std::numeric_limits<std::int64_t>::max();
    // previous is strictly before the moment; when a transition falls on the moment itself the period starts here
    std::int64_t startMs = utcMs;
    if (previous.atUtc.isValid() && std::int64_t(previous.offsetFromUtc) * MsPerSecond == offsetMs) {
        startMs = previous.atUtc.toMSecsSinceEpoch();
    } else if (!previous.atUtc.isValid() && !m_zone.hasTransitions()) {
        startMs = std::numeric_limits<std::int64_t>::min();
    }
    // a neighbour that already covers part of the period is kept; the lookup takes the latest start below
    m_periods.insert_or_assign(startMs, TPeriod { endMs, offsetMs });
    return offsetMs;
}

std::int64_t TZoneOffsets::UtcMsOfWall(std::int64_t wallMs)
{
    const std::int64_t before = OffsetMsAt(wallMs - MsPerDay);
    const std::int64_t after = OffsetMsAt(wallMs + MsPerDay);
    const std::int64_t early = wallMs - std::max(before, after);
    const std::int64_t late = wallMs - std::min(before, after);
    // the earlier reading first: a repeated time is its first occurrence
    if (OffsetMsAt(early) == wallMs - early) {
        return early;
    }
    if (OffsetMsAt(late) == wallMs - late) {
        return late;
    }
    return wallMs - before; // skipped: read with the offset before the gap, which lands after it
}

QByteArray TZoneOffsets::IsoText(std::int64_t utcMs)
{
    const std::int64_t offsetMs = OffsetMsAt(utcMs);
    const std::int64_t wallMs = utcMs + offsetMs;
    const std::int64_t day = FloorDiv(wallMs, MsPerDay);
    const std::int64_t second = (wallMs - day * MsPerDay) / MsPerSecond; // 0..86399
    const QDate date = QDate::fromJulianDay(UnixEpochJulianDay + day);
    const std::int64_t offsetMinutes = (offsetMs < 0 ? -offsetMs : offsetMs) / MsPerMinute;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", date.year(), date.month(), date.day(),
        static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60), static_cast<int>(second % 60),
        offsetMs < 0 ? '-' : '+', static_cast<int>(offsetMinutes / 60), static_cast<int>(offsetMinutes % 60));
    return QByteArray(text);
}
