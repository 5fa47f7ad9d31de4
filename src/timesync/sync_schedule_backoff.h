#pragma once

#include <cstdint>

// How long the schedule holds back after failed automatic runs, so that a machine without a network or a server
// that refuses us is not asked every second: 1 minute after the first failure, doubling after each further one,
// at most the schedule's interval and at most 1 hour. Times are tick counts in milliseconds (they wrap).
class TSyncBackoff
{
public:
    static constexpr std::uint32_t FirstDelay = 60 * 1000;
    static constexpr std::uint32_t LongestDelay = 60 * 60 * 1000;

    // An automatic run failed at tick now, on a schedule of intervalHours.
    void Failed(std::uint32_t now, int intervalHours);
    // A run succeeded or the user asked: the next due run may start at once.
    void Reset();
    // Whether an automatic run may start at tick now.
    bool Allows(std::uint32_t now) const;
    // The current wait after the last failure; 0 when not holding back.
    std::uint32_t Delay() const { return m_delay; }

private:
    std::uint32_t m_failedAt = 0;
    std::uint32_t m_delay = 0;
};
