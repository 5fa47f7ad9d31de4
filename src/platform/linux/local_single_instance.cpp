/*
 * Decides which process is primary for a display and carries wake-ups from later starts to it.
 * TryBecomePrimary takes a lock file without waiting and, while holding it, binds a listening
 * socket. A later start fails to get the lock and calls WakePrimary, which connects and sends one
 * encoded line. The primary accepts each connection into a WakeConnection that splits the bytes
 * into lines and emits ActivationRequested for each line that decodes. Release frees the
 * connections, listener, socket file and lock, in that order.
 */
#include "platform/linux/local_single_instance.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// WakePrimary makes up to 20 connect attempts 50 ms apart, about one second in all, to cover a
// primary that holds the lock but is not listening yet.
constexpr int ConnectAttempts = 20;
constexpr int ConnectTimeoutMs = 250;
constexpr int ListenBacklog = 8;

// The address of path; nothing when the path does not fit.
std::optional<sockaddr_un> UnixAddress(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The name must leave room for the terminating zero in the zeroed sun_path, so a name exactly
    // sizeof sun_path bytes long is rejected.
    if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    return address;
}

bool Connect(int fd, const sockaddr_un& address)
{
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            return true;
        }
        // Only an interrupted connect is retried here; any other failure, such as no listener,
        // goes back to the caller's attempt loop.
        if (errno != EINTR) {
            return false;
        }
    }
}

bool SendAll(int fd, const QByteArray& data)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t count
            = ::send(fd, data.constData() + sent, static_cast<std::size_t>(data.size() - sent), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        sent += count;
    }
    return true;
}

// One accepted connection: reads its lines as they come and ends itself at the peer's end, at an error, or at a
// line longer than the limit.
class WakeConnection final : public QObject
{
public:
    WakeConnection(int fd, std::function<void(const QByteArray& line)> onLine, QObject* parent)
        : QObject(parent)
        , m_fd(fd)
        , m_onLine(std::move(onLine))
        , m_readable(fd, QSocketNotifier::Read)
    {
        connect(&m_readable, &QSocketNotifier::activated, this, [this] { OnReadable(); });
    }
    ~WakeConnection() override
    {
        // The notifier is disabled before the descriptor is closed, so it stops watching before
        // the descriptor number can be reused.
        m_readable.setEnabled(false);
        ::close(m_fd);
    }
    WakeConnection(const WakeConnection&) = delete;
    WakeConnection& operator=(const WakeConnection&) = delete;

private:
    void OnReadable()
    {
        // The buffer is one byte over the limit, so a line of exactly MaxLineLength bytes plus its
        // newline fits; each read asks only for what is left beside m_pending.
        char buffer[LocalSingleInstance::MaxLineLength + 1];
        for (;;) {
            // What another process sends is read only up to a bounded length; a line may come in pieces.
            const ssize_t count = ::read(m_fd, buffer, static_cast<std::size_t>(sizeof buffer - m_pending.size()));
            if (count < 0 && errno == EINTR) {
                continue;
            }
            // The socket was accepted with SOCK_NONBLOCK, so an empty queue ends this round until
            // the notifier fires again.
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            }
            if (count <= 0) {
                End();
                return;
            }
            m_pending.append(buffer, count);
            // Each complete line is passed on at once: pending "a\nb" yields "a" and keeps "b" for
            // later reads.
            for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
                const QByteArray line = m_pending.left(end);
                m_pending.remove(0, end + 1);
                m_onLine(line);
            }
            // More than MaxLineLength bytes left over with no newline mean an overlong line, so
            // the connection ends instead of buffering more.
            if (m_pending.size() > LocalSingleInstance::MaxLineLength) {
                End();
                return;
            }
        }
    }

    void End()
    {
        m_readable.setEnabled(false);
        // deleteLater rather than delete, because End runs inside this object's own notifier
        // handler.
        deleteLater();
    }

    int m_fd;
    std::function<void(const QByteArray&)> m_onLine;
    QSocketNotifier m_readable;
    QByteArray m_pending;
};

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// ":1.0" → ":1": a trailing ".screen" after the display number goes; anything else stays as it is.
QString WithoutScreenNumber(const QString& display)
{
    // Scans back over the trailing digits, then over the digits before the dot. For example,
    // ":1.0" gives ":1", while "host:10" has no dot and "1.0" has no colon, so both stay as they
    // are.
    qsizetype dot = display.size();
    while (dot > 0 && IsAsciiDigit(display[dot - 1])) {
        --dot;
    }
    if (dot == display.size() || dot == 0 || display[dot - 1] != u'.') {
        return display;
    }
    const qsizetype point = dot - 1;
    qsizetype colon = point;
    while (colon > 0 && IsAsciiDigit(display[colon - 1])) {
        --colon;
    }
    if (colon == point || colon == 0 || display[colon - 1] != u':') {
        return display;
    }
    return display.left(point);
}

} // namespace

LocalSingleInstance::LocalSingleInstance(const QString& runtimeFolder, const QString& display, QObject* parent)
    : SingleInstance(parent)
{
    QString safeDisplay = display;
    // Every character other than a letter, digit, '.', '_', ':' or '-' becomes '_', so the display
    // cannot put a '/' into the file name: "host/x:0" becomes "host_x:0".
    for (QChar& c : safeDisplay) {
        const char16_t u = c.unicode();
        const bool kept = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.'
            || u == u'_' || u == u':' || u == u'-';
        if (!kept) {
            c = u'_';
        }
    }
    // Creates the folder, and any missing parents, before the lock and socket paths inside it are
    // used.
    QDir().mkpath(runtimeFolder);
    m_base = QDir(runtimeFolder).filePath(QStringLiteral("zentrova-") + safeDisplay);
}

LocalSingleInstance::~LocalSingleInstance()
{
    Release();
}

bool LocalSingleInstance::TryBecomePrimary()
{
    if (m_lock) {
        return true;
    }
    m_lock = std::make_unique<QLockFile>(LockPath());
    m_lock->setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
    // A zero timeout makes this a single try that does not wait: a running primary makes this
    // start a secondary.
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    // Holding the lock without a socket still returns true: this process stays primary, and later
    // starts only fail to reach it.
    if (!Listen()) {
        qWarning(
            "Later starts cannot reach this one: no socket at %s: %s", qPrintable(SocketPath()), std::strerror(errno));
    }
    return true;
}

bool LocalSingleInstance::Listen()
{
    const std::optional<sockaddr_un> address = UnixAddress(SocketPath());
    if (!address) {
        errno = ENAMETOOLONG;
        return false;
    }
    // We hold the lock, so a socket file left behind belongs to a crashed instance.
    ::unlink(address->sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // Nobody can connect before listen(), so the socket is this user's only before anyone can reach it.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0
        || ::chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, ListenBacklog) != 0) {
        // errno is saved because close and unlink may overwrite it before the caller reads it.
        const int error = errno;
        ::close(fd);
        ::unlink(address->sun_path);
        errno = error;
        return false;
    }
    m_listener = fd;
    m_connections = std::make_unique<QObject>();
    m_listening = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_listening.get(), &QSocketNotifier::activated, this, &LocalSingleInstance::OnConnection);
    return true;
}

bool LocalSingleInstance::WakePrimary(const ActivationToken& token)
{
    const QByteArray message = EncodeWakeMessage(token);
    const std::optional<sockaddr_un> address = UnixAddress(SocketPath());
    if (!address) {
        return false;
    }
    const timeval timeout { 0, ConnectTimeoutMs * 4 * 1000 };
    // The primary may hold the lock a moment before it listens.
    for (int attempt = 0; attempt < ConnectAttempts; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return false;
        }
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        if (Connect(fd, *address)) {
            const bool sent = SendAll(fd, message);
            ::close(fd);
            return sent;
        }
        ::close(fd);
        QThread::msleep(50);
    }
    return false;
}

void LocalSingleInstance::Release()
{
    if (m_listener >= 0) {
        // The connections and the notifier go before the listener is closed, so no notifier is
        // left on a closed descriptor.
        m_connections.reset();
        m_listening.reset();
        ::close(m_listener);
        m_listener = -1;
        // Removed only by a process that listened, so a secondary never deletes the primary's
        // socket.
        QFile::remove(SocketPath());
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

void LocalSingleInstance::OnConnection()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR) {
                continue;
            }
            return; // none left waiting, or one that gave up before we took it
        }
        // Parented to m_connections, so each connection is freed by its own End or by Release,
        // whichever comes first.
        new WakeConnection(
            fd,
            [this](const QByteArray& line) {
                if (const std::optional<ActivationToken> token = DecodeWakeMessage(line)) {
                    Q_EMIT ActivationRequested(*token);
                }
            },
            m_connections.get());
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
        return WithoutScreenNumber(display);
    }
    display = qEnvironmentVariable("WAYLAND_DISPLAY");
    return display.isEmpty() ? QStringLiteral("none") : display;
}
