/*
 * Runs chronyd as a loopback NTP server for tests. The constructor's Start finds the binary, opens
 * the temporary folder to others, creates a run folder owned by _chrony, picks a port, writes a
 * config and runs chronyd. Its first process exits once the daemon is set up, and the pid is then
 * read from the pidfile. Each failure sets m_error and ends the sequence early. The destructor's
 * Stop sends SIGTERM and waits until the process is gone or only a zombie. Poll retries a caller's
 * query while the daemon comes up.
 */
#include "support/chrony_server.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUdpSocket>

#include <cerrno>
#include <csignal>
#include <exception>

namespace {

constexpr std::uint16_t PreferredPort = 11123;
constexpr int ProcessTimeoutMs = 10000;
// WaitPolls × WaitPollMs = 500 × 10 ms bounds each wait for the pidfile or the process's end at
// about 5 s.
constexpr int WaitPolls = 500;
constexpr int WaitPollMs = 10;
constexpr int PollPauseMs = 20;

// 11123 when nothing listens there, else a port the system hands out as free.
std::uint16_t FreeLoopbackPort()
{
    QUdpSocket probe;
    probe.setProxy(QNetworkProxy::NoProxy);
    if (probe.bind(QHostAddress::LocalHost, PreferredPort)) {
        return PreferredPort;
    }
    QUdpSocket any;
    any.setProxy(QNetworkProxy::NoProxy);
    // Port 0 lets the system choose a free port; 0 is returned when even that bind fails.
    return any.bind(QHostAddress::LocalHost, 0) ? any.localPort() : 0;
}

QString FindChronyd()
{
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("chronyd"));
    if (!onPath.isEmpty()) {
        return onPath;
    }
    // Falls back to the sbin folders, which may be missing from an ordinary user's PATH.
    return QStandardPaths::findExecutable(
        QStringLiteral("chronyd"), { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin") });
}

// Runs a program to its end; the error text when it failed.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // After the 10 s timeout the process is killed and reaped before its error text is read.
    if (!process.waitForFinished(ProcessTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return program + QStringLiteral(" did not finish: ") + process.errorString();
    }
    // A crash and a non-zero exit code both count as failure, reported with the program's stderr.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    }
    return {};
}

bool ProcessGone(long pid)
{
    // Signal 0 only tests whether the pid exists; ESRCH means it does not. Any other error falls
    // through to the /proc check.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        return true;
    }
    // Reparented daemons may linger as zombies when nobody reaps them; they serve nothing.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // No stat file means the process is gone.
    if (!stat.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray line = stat.readAll();
    // The command name sits in parentheses and may contain ')', so the last one is used; the state
    // letter follows one space later. Example: "42 (chronyd) Z" has ')' at 11, so position 13
    // holds Z.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) == "Z";
}

} // namespace

ChronyServer::ChronyServer()
{
    Start();
}

ChronyServer::~ChronyServer()
{
    Stop();
}

bool ChronyServer::Start()
{
    const QString chronyd = FindChronyd();
    if (chronyd.isEmpty()) {
        m_error = QStringLiteral("chronyd is missing: install the package chrony (scripts/install-deps --tests)");
        return false;
    }
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_folder.errorString();
        return false;
    }
    // chronyd drops to the user _chrony, which must reach its pidfile and driftfile.
    QFile::setPermissions(m_folder.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther);
    m_runFolder = m_folder.filePath(QStringLiteral("run"));
    // install -d creates the run folder owned by _chrony; when it fails, its error ends Start.
    m_error = Run(QStringLiteral("install"),
        { QStringLiteral("-d"), QStringLiteral("-o"), QStringLiteral("_chrony"), QStringLiteral("-g"),
            QStringLiteral("_chrony"), m_runFolder });
    if (!m_error.isEmpty()) {
        return false;
    }
    m_port = FreeLoopbackPort();
    const QString config = m_folder.filePath(QStringLiteral("chrony.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write ") + config;
        return false;
    }
    file.write(QStringLiteral("port %1\nbindaddress 127.0.0.1\nallow 127.0.0.1\nlocal stratum 8\ncmdport 0\n"
                              "bindcmdaddress /\npidfile %2/chronyd.pid\ndriftfile %2/drift\n")
                   .arg(m_port)
                   .arg(m_runFolder)
                   .toUtf8());
    file.close();
    // -x: never control the system clock. chronyd forks; its first process ends once the daemon is set up.
    m_error = Run(chronyd, { QStringLiteral("-x"), QStringLiteral("-f"), config });
    if (m_error.isEmpty()) {
        // The pid is read only after chronyd's first process exited cleanly.
        m_pid = ReadPid();
    }
    // ReadPid returns 0 for a missing or non-numeric pidfile.
    if (m_error.isEmpty() && m_pid <= 0) {
        m_error = QStringLiteral("chronyd wrote no pidfile");
    }
    return m_error.isEmpty();
}

long ChronyServer::ReadPid() const
{
    QFile file(m_runFolder + QStringLiteral("/chronyd.pid"));
    // Waits up to 5 s for the pidfile to appear.
    for (int i = 0; i < WaitPolls && !file.exists(); ++i) {
        QThread::msleep(WaitPollMs);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    bool ok = false;
    const long pid = file.readAll().trimmed().toLong(&ok);
    return ok ? pid : 0;
}

void ChronyServer::Stop()
{
    // Without a pid, or when the signal cannot be sent, there is nothing to wait for.
    if (m_pid <= 0 || ::kill(static_cast<pid_t>(m_pid), SIGTERM) != 0) {
        return;
    }
    for (int i = 0; i < WaitPolls && !ProcessGone(m_pid); ++i) {
        QThread::msleep(WaitPollMs);
    }
}

bool ChronyServer::Poll(const std::function<bool()>& answers, int attempts)
{
    for (int i = 0; i < attempts; ++i) {
        try {
            if (answers()) {
                return true;
            }
        } catch (const std::exception&) { }
        // The pause also follows an attempt that threw, so the total wait is at least (attempts −
        // 1) × 20 ms plus the time the queries take.
        QThread::msleep(PollPauseMs);
    }
    return false;
}
