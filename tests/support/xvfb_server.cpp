/*
 * Starts Xvfb as a child process that picks a free display itself and reports the number on
 * standard output. EndStartedProcess ends a process by asking first and then forcing it, and
 * returns at once for one that is not running, so a second Stop does nothing.
 */
#include "xvfb_server.h"

XvfbServer::~XvfbServer()
{
    Stop();
}

QString XvfbServer::Start()
{
    // -displayfd 1: Xvfb chooses an unused display and writes its number to our end of stdout once it
    // accepts connections.
    process.setProgram(QStringLiteral("Xvfb"));
    process.setArguments({ QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
        QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
        QStringLiteral("-noreset") });
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForStarted(30000)) {
        return QStringLiteral("cannot run Xvfb (install it with scripts/install-deps --tests): ")
            + process.errorString();
    }
    QByteArray output;
    // The number can arrive in pieces, so output is collected until a newline; "7\n" becomes the
    // display ":7".
    while (!output.contains('\n')) {
        if (!process.waitForReadyRead(60000)) {
            Stop();
            return QStringLiteral("Xvfb did not report its display");
        }
        output += process.readAllStandardOutput();
    }
    display = ':' + output.trimmed();
    return {};
}

void XvfbServer::Stop()
{
    EndStartedProcess(process);
}

void EndStartedProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    // Terminate asks the process to end; it is killed only after 30 seconds without an exit.
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(30000);
    }
}
