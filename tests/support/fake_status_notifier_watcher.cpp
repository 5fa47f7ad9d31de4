/*
 * Exports a watcher object on its own connection to the given bus and serves its slots and
 * properties on a private thread, so a caller on the main thread can block on calls to it. The
 * constructor exports the object at the watcher path, Start claims the well-known name, Stop
 * releases it, and RegisterHost sets the host flag and emits the announcing signal. Items are
 * guarded by a mutex because the bus thread appends while the test thread reads.
 */
#include "support/fake_status_notifier_watcher.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace {

const QString Service = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString Path = QStringLiteral("/StatusNotifierWatcher");

// connectToBus with a name already in use hands back that connection, so the atomic counter gives
// each watcher its own name, from any thread.
QString ConnectionName()
{
    static std::atomic<int> made { 0 };
    return QStringLiteral("fake-status-notifier-watcher-%1").arg(++made);
}

} // namespace

// The object on the bus; it lives on the watcher's thread.
class StatusNotifierWatcherObject : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)

public:
    bool IsStatusNotifierHostRegistered() const { return hostRegistered; }
    int ProtocolVersion() const { return 0; }
    QStringList RegisteredStatusNotifierItems() const
    {
        QStringList names;
        for (const FakeStatusNotifierWatcher::Item& item : Items()) {
            // Bus name and path joined, as ":1.5" plus "/StatusNotifierItem".
            names << item.service + item.path;
        }
        return names;
    }
    std::vector<FakeStatusNotifierWatcher::Item> Items() const
    {
        const QMutexLocker lock(&mutex);
        return items;
    }

public Q_SLOTS:
    // The argument is the item's bus name, or its object path on the caller's connection.
    void RegisterStatusNotifierItem(const QString& serviceOrPath)
    {
        // A leading slash marks a path, so the service is the calling message's sender; otherwise
        // the argument is the service and the default item path is used.
        const bool path = serviceOrPath.startsWith(QLatin1Char('/'));
        const QMutexLocker lock(&mutex);
        items.push_back({ path ? message().service() : serviceOrPath,
            path ? serviceOrPath : QStringLiteral("/StatusNotifierItem") });
    }
    void RegisterStatusNotifierHost(const QString& /*service*/) { hostRegistered = true; }

public:
    std::atomic<bool> hostRegistered { false };

private:
    mutable QMutex mutex;
    std::vector<FakeStatusNotifierWatcher::Item> items;
};

FakeStatusNotifierWatcher::FakeStatusNotifierWatcher(const QString& busAddress)
    : m_connection(QDBusConnection::connectToBus(busAddress, ConnectionName()))
    , m_object(std::make_unique<StatusNotifierWatcherObject>())
{
    // Moved before export so incoming calls run on the watcher thread.
    m_object->moveToThread(&m_thread);
    m_thread.start();
    m_connection.registerObject(
        Path, m_object.get(), QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
}

FakeStatusNotifierWatcher::~FakeStatusNotifierWatcher()
{
    m_connection.unregisterObject(Path);
    QDBusConnection::disconnectFromBus(m_connection.name());
    m_thread.quit();
    m_thread.wait();
}

bool FakeStatusNotifierWatcher::Start(bool hostRegistered)
{
    m_object->hostRegistered = hostRegistered;
    // The flag is set before the name is taken, so the first read after the name appears sees it.
    return m_connection.isConnected() && m_connection.registerService(Service);
}

void FakeStatusNotifierWatcher::Stop()
{
    m_connection.unregisterService(Service);
}

void FakeStatusNotifierWatcher::RegisterHost()
{
    m_object->hostRegistered = true;
    m_connection.send(QDBusMessage::createSignal(Path, Service, QStringLiteral("StatusNotifierHostRegistered")));
}

std::vector<FakeStatusNotifierWatcher::Item> FakeStatusNotifierWatcher::Items() const
{
    return m_object->Items();
}

#include "fake_status_notifier_watcher.moc"
