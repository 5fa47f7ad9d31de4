#include "window_manager.h"

#include "xvfb_server.h"

#include <QElapsedTimer>
#include <QThread>

WindowManager::~WindowManager()
{
    Stop();
}

QString WindowManager::Start(const QByteArray& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    process.setProcessEnvironment(environment);
    process.setProgram(QStringLiteral("openbox"));
    process.setArguments({ QStringLiteral("--sm-disable") });
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForStarted(30000)) {
        return QStringLiteral("cannot run openbox (install it with scripts/install-deps --tests): ")
            + process.errorString();
    }
    // Openbox names itself on the root window early in its start and publishes the client list once it manages
    // the screen; a window mapped before that may wait unmanaged.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        QProcess xprop;
        xprop.setProcessEnvironment(environment);
        xprop.start(QStringLiteral("xprop"),
            { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK"),
                QStringLiteral("_NET_CLIENT_LIST") });
        const QByteArray root = xprop.waitForFinished(10000) ? xprop.readAllStandardOutput() : QByteArray();
        if (root.contains("_NET_SUPPORTING_WM_CHECK(WINDOW)") && root.contains("_NET_CLIENT_LIST(WINDOW)")) {
            return {};
        }
        if (process.state() == QProcess::NotRunning) {
            return QStringLiteral("openbox ended at start");
        }
        QThread::msleep(20);
    }
    Stop();
    return QStringLiteral("openbox did not take the screen");
}

void WindowManager::Stop()
{
    EndStartedProcess(process);
}

QString RunXTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QStringList StackingOrder()
{
    const QString list
        = RunXTool(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING") });
    const qsizetype hash = list.indexOf(QLatin1Char('#'));
    QStringList ids;
    for (const QString& id : list.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        ids << QString::number(id.trimmed().toULongLong(nullptr, 16));
    }
    return ids;
}
