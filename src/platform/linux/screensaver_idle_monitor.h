#pragma once

#include "platform/linux/idle_time_monitor.h"

// The session's idle time from org.freedesktop.ScreenSaver (KDE), asked once a second while hooked. KDE answers
// GetSessionIdleTime in milliseconds, and with an error where it cannot tell (its Wayland session).
class ScreenSaverIdleMonitor final : public IdleTimeMonitor
{
    Q_OBJECT

public:
    static const QString Service;
    static const QString Interface;
    // The object paths the service is found at, in the order they are tried.
    static const QStringList Paths;

    ScreenSaverIdleMonitor(QDBusConnection bus, QString path, int pollMs = DefaultPollMs);

    static QDBusMessage IdleTimeQuestion(const QString& path);
    static std::optional<std::int64_t> IdleTimeIn(const QDBusMessage& reply);

protected:
    QDBusMessage IdleTimeCall() const override { return IdleTimeQuestion(m_path); }
    std::optional<std::int64_t> IdleMs(const QDBusMessage& reply) const override { return IdleTimeIn(reply); }

private:
    const QString m_path;
};
