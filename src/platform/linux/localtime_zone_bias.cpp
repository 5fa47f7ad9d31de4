#include "platform/linux/localtime_zone_bias.h"

#include "moment/date_time.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

std::unique_ptr<ZoneBias> CreateZoneBias()
{
    return std::make_unique<LocaltimeZoneBias>();
}

int LocaltimeZoneBias::BiasMinutesAt(double utcDays) const
{
    // Through whole milliseconds, so that a date-time a hair below a whole second is that second.
    const std::int64_t ms = TDateTime(utcDays).UnixMs();
    const auto moment = static_cast<std::time_t>(ms >= 0 ? ms / MsPerSecond : (ms - (MsPerSecond - 1)) / MsPerSecond);
    tzset();
    std::tm local {};
    if (localtime_r(&moment, &local) == nullptr) {
        throw std::runtime_error(std::string("Cannot read the local time zone: ") + std::strerror(errno));
    }
    // tm_gmtoff is seconds east of UTC; the bias counts the other way.
    return static_cast<int>(-local.tm_gmtoff / 60);
}
