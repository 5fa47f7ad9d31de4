#pragma once

#include <QObject>

#include <algorithm>
#include <vector>

// GNOME's idle monitor: the idle time it is told, and one-shot user-active watches.
class FakeMutter : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")

public Q_SLOTS:
    qulonglong GetIdletime()
    {
        ++asked;
        return idleMs;
    }
    uint AddUserActiveWatch()
    {
        activeWatches.push_back(++lastWatch);
        return lastWatch;
    }
    uint AddIdleWatch(qulonglong /*intervalMs*/) { return ++lastWatch; }
    void RemoveWatch(uint id)
    {
        removed.push_back(id);
        activeWatches.erase(std::remove(activeWatches.begin(), activeWatches.end(), id), activeWatches.end());
    }

Q_SIGNALS:
    void WatchFired(uint id);

public:
    // Input: the idle time starts again and the user-active watches fire once.
    void UserActive()
    {
        idleMs = 0;
        std::vector<uint> fired;
        fired.swap(activeWatches);
        for (const uint id : fired) {
            Q_EMIT WatchFired(id);
        }
    }

    qulonglong idleMs = 0;
    int asked = 0;
    uint lastWatch = 0;
    std::vector<uint> activeWatches;
    std::vector<uint> removed;
};
