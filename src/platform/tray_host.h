#pragma once

#include <QObject>

#include <memory>

// The panel that shows tray icons as status notifier items over D-Bus, where the desktop has no XEmbed tray (KDE,
// and GNOME with its AppIndicator extension, on Wayland). Qt asks for it once, at its first tray question, and keeps
// that answer; so where this host is the only tray, Qt is asked nothing until IsPresent() is true.
class TrayHost : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~TrayHost() override = default;

    // Whether the host is there now: a status notifier watcher on the session bus with a host registered.
    virtual bool IsPresent() const = 0;

Q_SIGNALS:
    // IsPresent() turned true: a panel that started after the program, or started again.
    void Appeared();
};

// The host on the session bus. The first answer is asked at construction (one round trip, at most a second);
// later changes arrive as signals. Create and use it on the user-interface thread.
std::unique_ptr<TrayHost> CreateTrayHost();
