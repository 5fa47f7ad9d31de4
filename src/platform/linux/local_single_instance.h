#pragma once

#include "platform/single_instance.h"

#include <memory>

class QLockFile;
class QSocketNotifier;

// A lock file "zentrova-<display>.lock" in the runtime folder guards the instance; a Unix-domain stream socket
// beside it, open to this user only, carries the wake-up from later starts: one line each (see EncodeWakeMessage).
// A line that is not understood, or longer than MaxLineLength, is ignored. Plain sockets rather than Qt Network,
// which would map that library and the Kerberos libraries behind it into every start.
class LocalSingleInstance final : public SingleInstance
{
    Q_OBJECT

public:
    // runtimeFolder: the user's runtime folder; display: the display the program shows on (":0", "wayland-0").
    LocalSingleInstance(const QString& runtimeFolder, const QString& display, QObject* parent = nullptr);
    ~LocalSingleInstance() override;

    bool TryBecomePrimary() override;
    bool WakePrimary(const ActivationToken& token) override;
    void Release() override;

    static constexpr qsizetype MaxLineLength = 512;

    QString LockPath() const { return m_base + QStringLiteral(".lock"); }
    QString SocketPath() const { return m_base + QStringLiteral(".socket"); }

    // The runtime folder and display of this session, from the environment.
    static QString SessionRuntimeFolder();
    static QString SessionDisplay();

private:
    bool Listen();
    void OnConnection();

    QString m_base;
    std::unique_ptr<QLockFile> m_lock;
    int m_listener = -1;
    std::unique_ptr<QSocketNotifier> m_listening;
    std::unique_ptr<QObject> m_connections; // the parent of the connections being read
};
