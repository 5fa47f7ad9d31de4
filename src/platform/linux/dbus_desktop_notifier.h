#pragma once

#include "platform/desktop_notifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QSet>

#include <optional>
#include <vector>

class QDBusPendingCallWatcher;

// Notifications through org.freedesktop.Notifications on a D-Bus connection. Calls never block: a notification is
// withdrawn when the server's id for it arrives, if it was closed before that. The body is plain text: it is escaped
// for a server that reads markup in bodies, so the server's capabilities are asked first and notifications made
// before the answer wait for it.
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
    struct TWaiting
    {
        quint64 id;
        QString summary;
        QString body;
    };

    void OnCapabilitiesReply(QDBusPendingCallWatcher* watcher);
    void Send(quint64 id, const QString& summary, const QString& body);
    void OnNotifyReply(quint64 id, QDBusPendingCallWatcher* watcher);
    void CallClose(uint serverId);

    QDBusConnection m_connection;
    quint64 m_lastId = 0;
    QSet<quint64> m_pending; // sent, no server id yet
    QSet<quint64> m_closeWhenKnown;
    QHash<quint64, uint> m_serverIds;
    std::optional<bool> m_bodyMarkup; // none until the server answered
    std::vector<TWaiting> m_waiting; // made before that answer
};
