#pragma once

#include "platform/clock.h"

// A clock that moves only when told. Advance() moves all three readings together.
class FakeClock final : public Clock
{
public:
    std::uint32_t TickCount() const override { return tick; }
    double LocalNow() const override { return local; }
    double UtcNow() const override { return utc; }

    void Advance(std::uint32_t ms)
    {
        tick += ms; // wraps like the real tick count
        local += ms / 86400000.0;
        utc += ms / 86400000.0;
    }

    std::uint32_t tick = 0;
    double local = 46000.5; // 9 December 2025, 12:00
    double utc = 46000.5;
};
