#pragma once

#include <QObject>
#include <QString>

// Notifications in the desktop's notification area. Everything is asynchronous: without a notification service
// nothing is shown and nothing waits.
class DesktopNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~DesktopNotifier() override = default;

    // Shows an urgent notification that stays until it is closed, with a "default" action; returns our own id for
    // it (never 0).
    virtual quint64 Notify(const QString& summary, const QString& body) = 0;
    // Withdraws a notification; an unknown or already closed id is ignored.
    virtual void CloseNotification(quint64 id) = 0;

Q_SIGNALS:
    // The user clicked the notification (its default action).
    void Activated(quint64 id);
};

#include <memory>

// The desktop's notification service on the session bus (org.freedesktop.Notifications).
std::unique_ptr<DesktopNotifier> CreateDesktopNotifier();
