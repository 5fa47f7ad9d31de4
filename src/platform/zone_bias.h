#pragma once

#include <memory>

// The operating system's own judgement of the local zone's offset from UTC, daylight saving included.
class ZoneBias
{
public:
    virtual ~ZoneBias() = default;

    // Minutes with the Windows sign, UTC = local + bias (east of Greenwich is negative), at the moment utcDays
    // (days since 30 December 1899, UTC). Throws std::runtime_error when the system cannot tell.
    virtual int BiasMinutesAt(double utcDays) const = 0;
};

// The backend of this platform.
std::unique_ptr<ZoneBias> CreateZoneBias();
