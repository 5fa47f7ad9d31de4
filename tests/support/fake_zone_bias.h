#pragma once

#include "platform/zone_bias.h"

// A zone with a fixed bias, whatever the moment.
class FakeZoneBias final : public ZoneBias
{
public:
    explicit FakeZoneBias(int biasMinutes = 0)
        : minutes(biasMinutes)
    { }

    int BiasMinutesAt(double utcDays) const override
    {
        askedAt = utcDays;
        return minutes;
    }

    int minutes = 0;
    mutable double askedAt = 0;
};
