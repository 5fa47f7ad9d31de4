/*
 * Compiles the fixture zone source with zic into a temporary folder, recording any failure as a
 * message in m_error rather than throwing, so a test can check Error() and skip.
 */
#include "zic_folder.h"

#include <QProcess>
#include <QStandardPaths>

TZicFolder::TZicFolder(const QStringList& extraArguments)
{
    // Only the listed system folders are searched, not PATH.
    const QString zic = QStandardPaths::findExecutable(
        QStringLiteral("zic"), { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin") });
    if (zic.isEmpty()) {
        m_error = QStringLiteral("zic not found (Debian's libc-bin)");
        return;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    QProcess process;
    process.start(zic,
        extraArguments
            + QStringList {
                QStringLiteral("-d"), m_dir.path(), QStringLiteral(ZEN_TEST_DATA_DIR "/worldtime/fixture-zones.zi") });
    // A timeout and a nonzero exit code both count as failure.
    if (!process.waitForFinished() || process.exitCode() != 0) {
        m_error = QStringLiteral("zic failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    }
}

QString FixtureZoneList()
{
    return QStringLiteral(ZEN_TEST_DATA_DIR "/worldtime/fixture-zones.csv");
}
