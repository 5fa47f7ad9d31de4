/*
 * Runs weston on its headless backend as a child process whose XDG_RUNTIME_DIR is a fresh
 * temporary folder, and treats it as ready once the named socket file appears there. Stop and the
 * destructor both end the process through EndStartedProcess, which returns at once when it is not
 * running. Log reads the log file weston writes into the same folder, so Start can quote it when
 * weston fails.
 */
#include "weston_server.h"

#include "xvfb_server.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

WestonServer::~WestonServer()
{
    Stop();
}

QString WestonServer::Start()
{
    // The folder must be owner-only (read, write and execute for the owner alone) before weston
    // uses it; if it could not be created or its permissions not set, nothing is started.
    if (!m_runtime.isValid()
        || !QFile::setPermissions(
            m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        return QStringLiteral("no private runtime folder for weston");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    // The child starts from a copy of this process's environment, so without these removals it
    // would inherit the caller's Wayland and X display variables.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    m_process.setProcessEnvironment(env);
    m_process.setProgram(QStringLiteral("weston"));
    m_process.setArguments({ QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + Socket(),
        QStringLiteral("--idle-time=0"), QStringLiteral("--no-config"),
        QStringLiteral("--log=") + m_runtime.filePath(QStringLiteral("weston.log")) });
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(m_runtime.filePath(QStringLiteral("weston.err")));
    m_process.start();
    if (!m_process.waitForStarted(30000)) {
        return QStringLiteral("cannot run weston (install it with scripts/install-deps --tests): ")
            + m_process.errorString();
    }
    const QString socket = m_runtime.filePath(Socket());
    const QDeadlineTimer deadline(30000);
    // The socket file exists only once weston listens. This checks every 20 ms for up to 30
    // seconds; an early exit or a timeout ends the process and returns the log as the reason.
    while (!QFileInfo::exists(socket)) {
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()) {
            Stop();
            return QStringLiteral("weston did not open its socket: ") + QString::fromUtf8(Log());
        }
        QThread::msleep(20);
    }
    return {};
}

void WestonServer::Stop()
{
    EndStartedProcess(m_process);
}

QByteArray WestonServer::Log() const
{
    QFile log(m_runtime.filePath(QStringLiteral("weston.log")));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}
