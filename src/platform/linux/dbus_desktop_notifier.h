#pragma once

#include "platform/desktop_notifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QSet>

class QDBusPendingCallWatcher;

// Notifications through org.freedesktop.Notifications on a D-Bus connection. Calls never block: a notification is
// withdrawn when the server's id for it arrives, if it was closed before that.
class DBusDesktopNotifier final : public DesktopNotifier
{
    Q_OBJECT

public:
    explicit DBusDesktopNotifier(QDBusConnection connection, QObject* parent = nullptr);

    quint64 Notify(const QString& summary, const QString& body) override;
    void CloseNotification(quint64 id) override;

private Q_SLOTS:
    void OnActionInvoked(uint serverId, const QString& action);
    void OnNotificationClosed(uint serverId, uint reason);

private:
    void OnNotifyReply(quint64 id, QDBusPendingCallWatcher* watcher);
    void CallClose(uint serverId);

    QDBusConnection m_connection;
    quint64 m_lastId = 0;
    QSet<quint64> m_pending; // sent, no server id yet
    QSet<quint64> m_closeWhenKnown;
    QHash<quint64, uint> m_serverIds;
};
