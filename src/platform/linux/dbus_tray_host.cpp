#include "platform/linux/dbus_tray_host.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace {

const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString WatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");
constexpr int FirstAnswerMs = 1000;

QDBusMessage HostRegisteredQuestion()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        WatcherService, WatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << WatcherInterface << QStringLiteral("IsStatusNotifierHostRegistered");
    get.setAutoStartService(false); // a watcher that is not running is no tray
    return get;
}

bool SaysRegistered(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1
        && reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

} // namespace

DBusTrayHost::DBusTrayHost(QDBusConnection connection, QObject* parent)
    : TrayHost(parent)
    , m_connection(std::move(connection))
{
    if (!m_connection.isConnected()) {
        return;
    }
    m_serviceWatcher
        = new QDBusServiceWatcher(WatcherService, m_connection, QDBusServiceWatcher::WatchForOwnerChange, this);
    // A new owner (a panel that started, or replaced another) is asked; the name left alone means no tray.
    connect(m_serviceWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString& /*service*/, const QString& /*oldOwner*/, const QString& newOwner) {
            if (!newOwner.isEmpty()) {
                AskWatcher();
            } else {
                ++m_asked; // an answer still on its way is from the watcher that left
                SetPresent(false);
            }
        });
    for (const QString& signal :
        { QStringLiteral("StatusNotifierHostRegistered"), QStringLiteral("StatusNotifierHostUnregistered") }) {
        m_connection.connect(WatcherService, WatcherPath, WatcherInterface, signal, this, SLOT(AskWatcher()));
    }
    // Asked at once, so that a start into the tray finds it; without a watcher the bus answers at once.
    m_present = SaysRegistered(m_connection.call(HostRegisteredQuestion(), QDBus::Block, FirstAnswerMs));
}

void DBusTrayHost::AskWatcher()
{
    const int asked = ++m_asked;
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(HostRegisteredQuestion()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, asked](QDBusPendingCallWatcher* finished) {
        if (asked == m_asked) {
            OnWatcherReply(finished);
        } else {
            finished->deleteLater();
        }
    });
}

void DBusTrayHost::OnWatcherReply(QDBusPendingCallWatcher* watcher)
{
    watcher->deleteLater();
    SetPresent(SaysRegistered(watcher->reply()));
}

void DBusTrayHost::SetPresent(bool present)
{
    const bool appeared = present && !m_present;
    m_present = present;
    if (appeared) {
        Q_EMIT Appeared();
    }
}

std::unique_ptr<TrayHost> CreateTrayHost()
{
    return std::make_unique<DBusTrayHost>(QDBusConnection::sessionBus());
}
