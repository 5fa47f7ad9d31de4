#pragma once

#include <QTimeZone>

#include <cstdint>
#include <map>

// A zone's offsets from UTC, looked up once per period between two transitions and kept: converting thousands of
// instants costs a few questions to QTimeZone. Times in milliseconds since 1970; a wall time counts the same way
// on the zone's clock.
class TZoneOffsets
{
public:
    explicit TZoneOffsets(QTimeZone zone);

    // The offset in milliseconds (east positive) in force at an instant.
    std::int64_t OffsetMsAt(std::int64_t utcMs);

    // The instant of a wall-clock time. A time that occurs twice (the hour repeated when clocks go back) is read
    // as its first occurrence; a time skipped when clocks go forward moves forward by the gap (02:30 on a day
    // that jumps from 02:00 to 03:00 is read as 03:30). Assumes at most one transition within a day of it.
    std::int64_t UtcMsOfWall(std::int64_t wallMs);

    // An instant as local time with its offset, ISO 8601: 2026-03-29T01:30:00+01:00 (whole seconds, cut).
    QByteArray IsoText(std::int64_t utcMs);

private:
    struct TPeriod
    {
        std::int64_t endMs; // the next transition, exclusive
        std::int64_t offsetMs;
    };

    QTimeZone m_zone;
    std::map<std::int64_t, TPeriod> m_periods; // by first instant
};
