#include "timesync/ntp_timestamp.h"

#include "moment/date_time.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr std::int64_t EraSeconds = std::int64_t { 1 } << 32;
constexpr std::uint32_t EraZeroBit = 0x80000000u;
// Day 2 of the date-time count is 1 January 1900, the NTP epoch.
constexpr double NtpEpochDays = 2.0;
constexpr std::int64_t MicrosecondsPerSecond = 1000000;
// How far from a whole millisecond a date-time may land after its trip through a double.
constexpr std::int64_t SnapMicroseconds = 2;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t MicrosecondsSinceNtpEpoch(double utcDays)
{
    const auto us = std::llround((utcDays - NtpEpochDays) * SecondsPerDay * MicrosecondsPerSecond);
    const std::int64_t nearestMs = FloorDiv(us + 500, 1000) * 1000;
    return std::llabs(us - nearestMs) <= SnapMicroseconds ? nearestMs : us;
}

} // namespace

std::int64_t NtpEraSeconds(std::uint32_t seconds)
{
    return (seconds & EraZeroBit) != 0 ? std::int64_t { seconds } : std::int64_t { seconds } + EraSeconds;
}

NtpTimestamp NtpTimestampFromUtc(double utcDays)
{
    const std::int64_t us = MicrosecondsSinceNtpEpoch(utcDays);
    const std::int64_t wholeSeconds = FloorDiv(us, MicrosecondsPerSecond);
    // 0 <= rest < 10^6 < 2^20, so rest << 32 stays below 2^52.
    const auto rest = static_cast<std::uint64_t>(us - wholeSeconds * MicrosecondsPerSecond);
    // Rounded up so that a whole millisecond decodes to itself, never to the one before.
    const std::uint64_t fraction = ((rest << 32) + MicrosecondsPerSecond - 1) / MicrosecondsPerSecond;
    return { static_cast<std::uint32_t>(wholeSeconds), static_cast<std::uint32_t>(fraction) };
}

double UtcFromNtpTimestamp(NtpTimestamp timestamp)
{
    // 0 <= ms <= 999.
    const auto ms = static_cast<std::int64_t>((std::uint64_t { timestamp.fraction } * 1000u) >> 32);
    const std::int64_t totalMs = NtpEraSeconds(timestamp.seconds) * 1000 + ms;
    return NtpEpochDays + static_cast<double>(totalMs) / MsPerDay;
}
