#pragma once

#include <cstdint>

// Turns a compositor's idle notification (ext-idle-notify-v1: "idled" once the user made no input for the timeout,
// "resumed" at the first input after that) into reports of input. The compositor says nothing while input keeps
// coming, so a tick once a second reports input while no "idled" came since the notification is old enough to have
// sent one. Times are milliseconds of a monotonic clock.
class IdleNotificationState
{
public:
    explicit IdleNotificationState(std::int64_t timeoutMs)
        : m_timeoutMs(timeoutMs)
    { }

    // The notification was made at `now`; nothing is known of the user yet.
    void Start(std::int64_t now);
    void Idled() { m_idle = true; }
    // Input now: returns true, to report it.
    bool Resumed();
    // Whether there was input within the timeout before `now`.
    bool Tick(std::int64_t now) const;

private:
    std::int64_t m_timeoutMs;
    std::int64_t m_started = 0;
    bool m_idle = false;
    bool m_resumed = false; // a "resumed" came since the start: the user was idle then came back
};
