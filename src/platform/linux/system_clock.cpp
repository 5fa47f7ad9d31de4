#include "platform/linux/system_clock.h"

#include "moment/date_time.h"

#include <ctime>

namespace {

timespec RealtimeNow()
{
    timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts;
}

double ToDays(std::int64_t seconds, long nanoseconds)
{
    return TDateTime::FromUnixSeconds(static_cast<double>(seconds) + nanoseconds / 1e9).Days();
}

} // namespace

std::uint32_t SystemClock::TickCount() const
{
    timespec ts {};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const auto ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

double SystemClock::LocalNow() const
{
    // localtime_r does not read the zone again by itself: without tzset() a changed zone would be seen only by the
    // next process.
    tzset();
    const timespec ts = RealtimeNow();
    tm local {};
    localtime_r(&ts.tv_sec, &local);
    return ToDays(static_cast<std::int64_t>(ts.tv_sec) + local.tm_gmtoff, ts.tv_nsec);
}

double SystemClock::UtcNow() const
{
    const timespec ts = RealtimeNow();
    return ToDays(ts.tv_sec, ts.tv_nsec);
}
