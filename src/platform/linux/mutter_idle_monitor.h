#pragma once

#include "platform/linux/idle_time_monitor.h"

// GNOME's idle monitor (org.gnome.Mutter.IdleMonitor on the session bus). While the user works, the idle time is
// asked once a second; once a second passed without input, a user-active watch takes over, so an idle user costs
// no traffic and one who comes back is reported at once.
class MutterIdleMonitor final : public IdleTimeMonitor
{
    Q_OBJECT

public:
    static const QString Service;
    static const QString Path;
    static const QString Interface;

    explicit MutterIdleMonitor(QDBusConnection bus, int pollMs = DefaultPollMs);
    ~MutterIdleMonitor() override;

    // The question that tells whether the service answers, and the idle time in its reply.
    static QDBusMessage IdleTimeQuestion();
    static std::optional<std::int64_t> IdleTimeIn(const QDBusMessage& reply);

protected:
    QDBusMessage IdleTimeCall() const override { return IdleTimeQuestion(); }
    std::optional<std::int64_t> IdleMs(const QDBusMessage& reply) const override { return IdleTimeIn(reply); }
    bool WaitForInput() override;
    void Unhooked() override;

private Q_SLOTS:
    void OnWatchFired(uint id);

private:
    void RemoveWatch();

    uint m_watch = 0; // the armed user-active watch; 0 for none
};
