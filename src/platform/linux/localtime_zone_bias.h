#pragma once

#include "platform/zone_bias.h"

// The C library's view of the local zone: localtime_r's tm_gmtoff, after tzset() has read TZ again, so a
// changed TZ (or a changed /etc/localtime named by TZ) counts from the next call.
class LocaltimeZoneBias final : public ZoneBias
{
public:
    int BiasMinutesAt(double utcDays) const override;
};
