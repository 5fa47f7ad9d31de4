/*
 * Runs dbus-daemon, reads the bus address it prints as its first output line, and keeps the
 * process for the destructor to end.
 */
#include "support/private_bus.h"

#include "support/xvfb_server.h"

PrivateBus::~PrivateBus()
{
    EndStartedProcess(m_process);
}

QString PrivateBus::Start()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
            QStringLiteral("--print-address=1") });
    if (!m_process.waitForStarted(5000)) {
        return QStringLiteral("dbus-daemon did not start: ") + m_process.errorString();
    }
    // The address may arrive in pieces, so it waits up to five seconds per read until a whole line
    // is buffered.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(5000)) {
            return QStringLiteral("dbus-daemon gave no address");
        }
    }
    m_address = QString::fromUtf8(m_process.readLine()).trimmed();
    return m_address.isEmpty() ? QStringLiteral("dbus-daemon gave an empty address") : QString();
}
