#include "platform/linux/idle_notification_state.h"

void IdleNotificationState::Start(std::int64_t now)
{
    m_started = now;
    m_idle = false;
    m_resumed = false;
}

bool IdleNotificationState::Resumed()
{
    m_idle = false;
    m_resumed = true;
    return true;
}

bool IdleNotificationState::Tick(std::int64_t now) const
{
    if (m_idle) {
        return false;
    }
    // Before the timeout has passed once, no "idled" is no news, unless the user came back since.
    return m_resumed || now - m_started > m_timeoutMs;
}
