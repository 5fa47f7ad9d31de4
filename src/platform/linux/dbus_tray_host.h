#pragma once

#include "platform/tray_host.h"

#include <QDBusConnection>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

// The status notifier watcher (org.kde.StatusNotifierWatcher) on a D-Bus connection: present while it is on the bus
// and says IsStatusNotifierHostRegistered, the test Qt makes before it uses the watcher. Only the constructor waits
// for an answer; the watcher's arrival, departure and host registrations are followed by signals and asked about
// without blocking.
class DBusTrayHost final : public TrayHost
{
    Q_OBJECT

public:
    explicit DBusTrayHost(QDBusConnection connection, QObject* parent = nullptr);

    bool IsPresent() const override { return m_present; }

private Q_SLOTS:
    void AskWatcher();

private:
    void OnWatcherReply(QDBusPendingCallWatcher* watcher);
    void SetPresent(bool present);

    QDBusConnection m_connection;
    QDBusServiceWatcher* m_serviceWatcher = nullptr;
    bool m_present = false;
    int m_asked = 0; // questions sent; only the answer to the last one counts
};
