#pragma once

#include "platform/clock.h"

// The machine's clocks: CLOCK_BOOTTIME for the tick count, the C library for local time.
class SystemClock final : public Clock
{
public:
    std::uint32_t TickCount() const override;
    double LocalNow() const override;
    double UtcNow() const override;
};
