#pragma once

#include <cstdint>

// An NTP timestamp as it travels: 32 bits of seconds and 32 bits of binary fraction (units of 2^-32 s).
struct NtpTimestamp
{
    std::uint32_t seconds = 0;
    std::uint32_t fraction = 0;

    friend bool operator==(const NtpTimestamp&, const NtpTimestamp&) = default;
};

// Era handling of RFC 4330 section 3: a seconds field with its top bit set counts from 1 January 1900 00:00 UTC
// (era 0), one with its top bit clear from 7 February 2036 06:28:16 UTC (era 1). Together they cover
// 20 January 1968 03:14:08 UTC up to 26 February 2104 09:42:24 UTC; times outside wrap modulo 2^32 seconds.

// Seconds from 1 January 1900 00:00 UTC to the moment a seconds field stands for.
std::int64_t NtpEraSeconds(std::uint32_t seconds);

// A UTC date-time (days since 30 December 1899) as an NTP timestamp. A date-time carries about a microsecond, so
// the time is taken to the nearest microsecond, and one within 2 microseconds of a whole millisecond is taken as
// that millisecond: then whole milliseconds survive the way back through UtcFromNtpTimestamp.
NtpTimestamp NtpTimestampFromUtc(double utcDays);

// The UTC date-time of an NTP timestamp, in whole milliseconds: the fraction's milliseconds are truncated, so a
// fraction of 2^31 gives 500 ms and 2^32 - 1 gives 999 ms.
double UtcFromNtpTimestamp(NtpTimestamp timestamp);
