#pragma once

#include <cstdint>

// The one source of time for the program's logic. Tests drive a fake instead of sleeping.
class Clock
{
public:
    virtual ~Clock() = default;

    // Milliseconds since the system started, counting suspend; wraps to 0 after about 49.7 days.
    // Elapsed times are always taken by unsigned subtraction.
    virtual std::uint32_t TickCount() const = 0;

    // Local date-time as days since 30 December 1899 00:00, the time of day as the fraction.
    virtual double LocalNow() const = 0;

    // The same count of days for UTC.
    virtual double UtcNow() const = 0;
};
