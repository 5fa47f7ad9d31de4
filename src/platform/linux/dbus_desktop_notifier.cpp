/*
 * Sends notifications to the freedesktop notification service without blocking, mapping its own
 * ids to the server's. The constructor subscribes to ActionInvoked and NotificationClosed and asks
 * for the capabilities; Notify queues notifications until that answer sets m_bodyMarkup, after
 * which Send issues them. An id stays in m_pending until the Notify reply arrives. Its server id
 * then goes to m_serverIds, unless a close came in the meantime, in which case the notification is
 * closed at once.
 */
#include "platform/linux/dbus_desktop_notifier.h"

#include "platform/deferred_desktop_notifier.h"
#include "platform/desktop_identity.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
// Critical on the specification's urgency scale, sent as a byte as the hint requires.
constexpr uchar CriticalUrgency = 2;

} // namespace

DBusDesktopNotifier::DBusDesktopNotifier(QDBusConnection connection, QObject* parent)
    : DesktopNotifier(parent)
    , m_connection(std::move(connection))
{
    // Without a connection nothing is subscribed or asked; Notify then only hands out ids.
    if (!m_connection.isConnected()) {
        return;
    }
    m_connection.connect(
        Service, Path, Interface, QStringLiteral("ActionInvoked"), this, SLOT(OnActionInvoked(uint, QString)));
    m_connection.connect(
        Service, Path, Interface, QStringLiteral("NotificationClosed"), this, SLOT(OnNotificationClosed(uint, uint)));
    const QDBusMessage call
        = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DBusDesktopNotifier::OnCapabilitiesReply);
}

void DBusDesktopNotifier::OnCapabilitiesReply(QDBusPendingCallWatcher* watcher)
{
    watcher->deleteLater();
    const QDBusPendingReply<QStringList> reply = *watcher;
    // Without an answer the body is escaped: shown as typed by most servers, and never taken for markup.
    m_bodyMarkup = reply.isError() || reply.value().contains(QStringLiteral("body-markup"));
    // Taken by swap, so m_waiting is empty afterwards, and each queued notification keeps the id
    // Notify returned.
    std::vector<TWaiting> waiting;
    waiting.swap(m_waiting);
    for (const TWaiting& notification : waiting) {
        Send(notification.id, notification.summary, notification.body);
    }
}

quint64 DBusDesktopNotifier::Notify(const QString& summary, const QString& body)
{
    // Ids count from 1 and are never 0; one is handed out even without a connection.
    const quint64 id = ++m_lastId;
    if (!m_connection.isConnected()) {
        return id;
    }
    // Marked pending at once, also while it waits for the capabilities, so a close before the
    // server's id arrives is deferred.
    m_pending.insert(id);
    // Tests whether the optional is empty, that is, whether the capabilities have not answered
    // yet, not whether markup is off.
    if (!m_bodyMarkup) {
        m_waiting.push_back({ id, summary, body });
    } else {
        Send(id, summary, body);
    }
    return id;
}

void DBusDesktopNotifier::Send(quint64 id, const QString& summary, const QString& body)
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    const QVariantMap hints { { QStringLiteral("urgency"), QVariant::fromValue(CriticalUrgency) },
        { QStringLiteral("suppress-sound"), true }, { QStringLiteral("desktop-entry"), QString::fromLatin1(AppId) } };
    // The replaces id 0 asks for a new notification; the actions list pairs the "default" key with
    // its label, and the expire timeout 0 means it never expires.
    call << QStringLiteral("Zentrova") << uint(0) << QString::fromLatin1(AppId) << summary
         << (*m_bodyMarkup ? body.toHtmlEscaped() : body) << QStringList { QStringLiteral("default"), summary } << hints
         << int(0);
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, id](QDBusPendingCallWatcher* finished) { OnNotifyReply(id, finished); });
}

void DBusDesktopNotifier::CloseNotification(quint64 id)
{
    // Sent but not yet answered: remembered, and closed in OnNotifyReply once the server's id is
    // known.
    if (m_pending.contains(id)) {
        m_closeWhenKnown.insert(id);
        return;
    }
    const auto found = m_serverIds.constFind(id);
    if (found == m_serverIds.cend()) {
        return;
    }
    // Erased before the call, so closing the same id a second time does nothing.
    const uint serverId = found.value();
    m_serverIds.erase(found);
    CallClose(serverId);
}

void DBusDesktopNotifier::OnNotifyReply(quint64 id, QDBusPendingCallWatcher* watcher)
{
    watcher->deleteLater();
    m_pending.remove(id);
    // remove returns whether the id was waiting to be closed, and clears it in the same step.
    const bool closeNow = m_closeWhenKnown.remove(id);
    const QDBusPendingReply<uint> reply = *watcher;
    if (reply.isError()) {
        return; // no service: the alarm rings without a notification
    }
    if (closeNow) {
        // Closed directly, so this server id is never stored.
        CallClose(reply.value());
    } else {
        m_serverIds.insert(id, reply.value());
    }
}

void DBusDesktopNotifier::CallClose(uint serverId)
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("CloseNotification"));
    call << serverId;
    m_connection.asyncCall(call);
}

void DBusDesktopNotifier::OnActionInvoked(uint serverId, const QString& action)
{
    if (action != QStringLiteral("default")) {
        return;
    }
    // A linear search for the server id; the first match names the notification.
    for (auto it = m_serverIds.cbegin(); it != m_serverIds.cend(); ++it) {
        if (it.value() == serverId) {
            Q_EMIT Activated(it.key());
            return;
        }
    }
}

void DBusDesktopNotifier::OnNotificationClosed(uint serverId, uint /*reason*/)
{
    // A notification the server or the user closed is forgotten, so a later CloseNotification for
    // it does nothing.
    for (auto it = m_serverIds.begin(); it != m_serverIds.end(); ++it) {
        if (it.value() == serverId) {
            m_serverIds.erase(it);
            return;
        }
    }
}

std::unique_ptr<DesktopNotifier> CreateDesktopNotifier()
{
    // Connecting to the bus waits for its answer: done at the first ringing alarm, not at every start.
    return std::make_unique<DeferredDesktopNotifier>(
        [] { return std::make_unique<DBusDesktopNotifier>(QDBusConnection::sessionBus()); });
}
