#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private Wayland compositor for tests: weston on its headless backend, with a runtime folder of its own that holds
// its socket. A client reaches it with XDG_RUNTIME_DIR = RuntimeFolder() and WAYLAND_DISPLAY = Socket().
class WestonServer
{
public:
    WestonServer() = default;
    ~WestonServer();
    WestonServer(const WestonServer&) = delete;
    WestonServer& operator=(const WestonServer&) = delete;

    // Returns an empty string once the compositor accepts clients, otherwise what went wrong.
    QString Start();
    void Stop();

    QString RuntimeFolder() const { return m_runtime.path(); }
    QString Socket() const { return QStringLiteral("wayland-zentrova-test"); }
    // What the compositor wrote so far (its log goes to a file in the runtime folder).
    QByteArray Log() const;

private:
    QTemporaryDir m_runtime;
    QProcess m_process;
};
