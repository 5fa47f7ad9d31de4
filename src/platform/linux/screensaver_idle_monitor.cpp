/*
 * Adapts the base idle-time monitor to the freedesktop ScreenSaver service at one caller-chosen
 * object path, m_path. It asks GetSessionIdleTime there and reads the reply with IdleTimeIn.
 */
#include "platform/linux/screensaver_idle_monitor.h"

#include <QDBusMessage>

const QString ScreenSaverIdleMonitor::Service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString ScreenSaverIdleMonitor::Interface = QStringLiteral("org.freedesktop.ScreenSaver");
const QStringList ScreenSaverIdleMonitor::Paths
    = { QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver") };

ScreenSaverIdleMonitor::ScreenSaverIdleMonitor(QDBusConnection bus, QString path, int pollMs)
    : IdleTimeMonitor(std::move(bus), pollMs)
    , m_path(std::move(path))
{ }

QDBusMessage ScreenSaverIdleMonitor::IdleTimeQuestion(const QString& path)
{
    return QDBusMessage::createMethodCall(Service, path, Interface, QStringLiteral("GetSessionIdleTime"));
}

std::optional<std::int64_t> ScreenSaverIdleMonitor::IdleTimeIn(const QDBusMessage& reply)
{
    // Only a method return holding a single uint32 is accepted; an error reply or any other shape
    // gives nullopt.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1
        || reply.arguments().front().userType() != QMetaType::UInt) {
        return std::nullopt;
    }
    // Widening to 64 bits is lossless; in milliseconds, a uint32 caps at about 49.7 days.
    return std::int64_t(reply.arguments().front().toUInt());
}
