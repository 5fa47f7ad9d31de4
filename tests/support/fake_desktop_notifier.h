#pragma once

#include "platform/desktop_notifier.h"

#include <QString>

#include <map>

// Records the notifications that are open; Click() acts as the user clicking one.
class FakeDesktopNotifier final : public DesktopNotifier
{
public:
    quint64 Notify(const QString& summary, const QString& body) override
    {
        ++notified;
        open[++lastId] = summary + QLatin1Char('|') + body;
        return lastId;
    }
    void CloseNotification(quint64 id) override { open.erase(id); }
    void Click(quint64 id) { Q_EMIT Activated(id); }

    std::map<quint64, QString> open;
    quint64 lastId = 0;
    int notified = 0;
};
