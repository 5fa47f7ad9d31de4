#include "window_manager.h"

#include "xvfb_server.h"

namespace {
constexpr char ReadyMarker[] = "openbox-ready";
}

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
    // Openbox runs the --startup command once it has taken the screen and managed the windows already there,
    // right before it starts answering requests: a window mapped after the marker is printed gets managed, while
    // one mapped earlier (even after the root window's properties appear) may be left unmapped for good.
    process.setArguments({ QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
        QStringLiteral("echo ") + QLatin1String(ReadyMarker) });
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForStarted(30000)) {
        return QStringLiteral("cannot run openbox (install it with scripts/install-deps --tests): ")
            + process.errorString();
    }
    QByteArray output;
    while (!output.contains(ReadyMarker)) {
        if (!process.waitForReadyRead(30000)) {
            const bool ended = process.state() == QProcess::NotRunning;
            Stop();
            return ended ? QStringLiteral("openbox ended at start") : QStringLiteral("openbox did not take the screen");
        }
        output += process.readAllStandardOutput();
    }
    return {};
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
