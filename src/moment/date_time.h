#pragma once

#include <QDateTime>

#include <cstdint>
#include <optional>

// Units of the program's date-time. A day of the count is always 86400 seconds: the count is a reading of a wall
// clock or of UTC, never a span measured across a change of the clock.
inline constexpr std::int64_t MsPerSecond = 1000;
inline constexpr std::int64_t MsPerMinute = 60 * MsPerSecond;
inline constexpr std::int64_t SecondsPerDay = 86400;
inline constexpr std::int64_t MsPerDay = SecondsPerDay * MsPerSecond;
inline constexpr double MinutesPerDay = 1440.0;

// Day 25569 of the count is 1 January 1970 00:00, where the Unix count of the same clock begins.
inline constexpr std::int64_t UnixEpochDay = 25569;

// The program's date-time as the document and the Clock hold it: days since 30 December 1899 00:00, the time of
// day as the fraction (1.75 is 31 December 1899 18:00; negative counts lie before day 0). Whether it is local or
// UTC depends on where it was read. A double carries about a microsecond at today's dates.
class TDateTime
{
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days)
        : m_days(days)
    { }

    constexpr double Days() const { return m_days; }

    // Milliseconds since 1970 on the same clock. Every date-time made from milliseconds goes through this one
    // rounding, so an instant reached by two ways of computing compares equal.
    static TDateTime FromUnixMs(std::int64_t ms);
    // Seconds since 1970 with their fraction, as the system clock reads them.
    static TDateTime FromUnixSeconds(double seconds);
    // The nearest whole millisecond and microsecond since 1970.
    std::int64_t UnixMs() const;
    std::int64_t UnixUs() const;

    // Whole milliseconds since day 0 (a wall time in the unit the alarm rule compares in), rounded to the nearest.
    static TDateTime FromWallMs(std::int64_t ms);
    std::int64_t WallMs() const;

    // The UTC date-time of a QDateTime's instant; nothing for an invalid one.
    static std::optional<TDateTime> UtcOf(const QDateTime& moment);
    // The date and the time of day, rounded to the nearest second, as a QDateTime in UTC, so that no time zone
    // moves them. Meant for years 100 to 9999.
    QDateTime ToQDateTimeSeconds() const;

private:
    double m_days = 0;
};
