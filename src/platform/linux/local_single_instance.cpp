#include "platform/linux/local_single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr int ConnectAttempts = 20;
constexpr int ConnectTimeoutMs = 250;

} // namespace

LocalSingleInstance::LocalSingleInstance(const QString& runtimeFolder, const QString& display, QObject* parent)
    : SingleInstance(parent)
{
    QString safeDisplay = display;
    safeDisplay.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._:-]")), QStringLiteral("_"));
    QDir().mkpath(runtimeFolder);
    m_base = QDir(runtimeFolder).filePath(QStringLiteral("zentrova-") + safeDisplay);
}

LocalSingleInstance::~LocalSingleInstance()
{
    Release();
}

bool LocalSingleInstance::TryBecomePrimary()
{
    if (m_server) {
        return true;
    }
    m_lock = std::make_unique<QLockFile>(LockPath());
    m_lock->setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    // We hold the lock, so a socket file left behind belongs to a crashed instance.
    QLocalServer::removeServer(SocketPath());
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &LocalSingleInstance::OnConnection);
    m_server->listen(SocketPath());
    return true;
}

bool LocalSingleInstance::WakePrimary(const ActivationToken& token)
{
    const QByteArray message = EncodeWakeMessage(token);
    // The primary may hold the lock a moment before it listens.
    for (int attempt = 0; attempt < ConnectAttempts; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(SocketPath());
        if (socket.waitForConnected(ConnectTimeoutMs)) {
            const bool sent
                = socket.write(message) == message.size() && socket.waitForBytesWritten(ConnectTimeoutMs * 4);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}

void LocalSingleInstance::Release()
{
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

void LocalSingleInstance::OnConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A line may come in pieces; what another process sends is read only up to a bounded length.
        // The line may come in pieces; what another process sends is read only up to a bounded length.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, pending = QByteArray()]() mutable {
            for (;;) {
                const QByteArray piece = socket->read(MaxLineLength + 1 - pending.size());
                if (piece.isEmpty()) {
                    return;
                }
                pending += piece;
                for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
                    const QByteArray line = pending.left(end);
                    pending.remove(0, end + 1);
                    if (const std::optional<ActivationToken> token = DecodeWakeMessage(line)) {
                        Q_EMIT ActivationRequested(*token);
                    }
                }
                if (pending.size() > MaxLineLength) {
                    socket->abort();
                    return;
                }
            }
        });
    }
}

QString LocalSingleInstance::SessionRuntimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString LocalSingleInstance::SessionDisplay()
{
    QString display = qEnvironmentVariable("DISPLAY");
    if (!display.isEmpty()) {
        // ":0" and ":0.0" are one display: the screen number does not count.
        return display.replace(QRegularExpression(QStringLiteral(":(\\d+)\\.\\d+$")), QStringLiteral(":\\1"));
    }
    display = qEnvironmentVariable("WAYLAND_DISPLAY");
    return display.isEmpty() ? QStringLiteral("none") : display;
}
