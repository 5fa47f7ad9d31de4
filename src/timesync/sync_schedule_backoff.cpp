/*
 * Each failure lengthens the hold and restarts it at that tick, a success or a user request clears
 * it, and Allows measures the ticks elapsed since the last failure.
 */
#include "timesync/sync_schedule_backoff.h"

#include <algorithm>

void TSyncBackoff::Failed(std::uint32_t now, int intervalHours)
{
    const std::uint64_t interval = static_cast<std::uint64_t>(std::max(intervalHours, 1)) * 60 * 60 * 1000;
    const std::uint64_t longest = std::min<std::uint64_t>(interval, LongestDelay);
    // Any schedule of one hour or more waits 60 s, 120 s, 240 s and so on, up to 3,600,000 ms. A
    // manual schedule of 0 hours is counted as 1 hour.
    const std::uint64_t next = m_delay == 0 ? FirstDelay : std::uint64_t { m_delay } * 2;
    m_delay = static_cast<std::uint32_t>(std::min(next, longest));
    m_failedAt = now;
}

void TSyncBackoff::Reset()
{
    m_delay = 0;
}

bool TSyncBackoff::Allows(std::uint32_t now) const
{
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps between the
    // failure and now.
    return m_delay == 0 || now - m_failedAt >= m_delay;
}
