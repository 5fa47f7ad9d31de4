#pragma once

#include <QDBusConnection>
#include <QString>
#include <QThread>

#include <memory>
#include <vector>

class StatusNotifierWatcherObject;

// The panel's org.kde.StatusNotifierWatcher on a test bus, answered on a thread of its own, so that the program may
// wait for it on its user-interface thread as Qt does. It records the items that register.
class FakeStatusNotifierWatcher
{
public:
    // Where a registered item answers: its bus name and object path.
    struct Item
    {
        QString service;
        QString path;
    };

    explicit FakeStatusNotifierWatcher(const QString& busAddress);
    ~FakeStatusNotifierWatcher();
    FakeStatusNotifierWatcher(const FakeStatusNotifierWatcher&) = delete;
    FakeStatusNotifierWatcher& operator=(const FakeStatusNotifierWatcher&) = delete;

    // Takes the watcher's name on the bus, with a host registered or not; false when that failed.
    bool Start(bool hostRegistered = true);
    // Gives the name up, as a panel that ends.
    void Stop();
    // Registers the host later (announced by StatusNotifierHostRegistered).
    void RegisterHost();
    // The items registered so far, in their order.
    std::vector<Item> Items() const;

private:
    QThread m_thread;
    QDBusConnection m_connection;
    std::unique_ptr<StatusNotifierWatcherObject> m_object;
};
