#include "platform/app_folders.h"

#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString WithSlash(const QString& folder)
{
    QString cleaned = QDir::cleanPath(folder);
    if (!cleaned.endsWith(QLatin1Char('/'))) {
        cleaned += QLatin1Char('/');
    }
    return cleaned;
}

bool HoldsDocument(const QString& folder)
{
    return QFileInfo::exists(folder + QStringLiteral("Config.xml"))
        || QFileInfo::exists(folder + QStringLiteral("Backup.xml"));
}

void InstallDefaultDocument(const QString& resource, const QString& data)
{
    QDir().mkpath(data);
    if (HoldsDocument(data)) {
        return;
    }
    QFile shipped(resource + QStringLiteral("Config.xml"));
    if (shipped.open(QIODevice::ReadOnly)) {
        WriteFileAtomically(data + QStringLiteral("Config.xml"), shipped.readAll());
    }
}

} // namespace

AppFolders ResolveAppFolders(const QString& programFolder, const QString& configHome)
{
    AppFolders folders;
    folders.program = WithSlash(programFolder);
    const QString shared = WithSlash(folders.program + QStringLiteral("../share/zentrova"));
    folders.resource = QFileInfo(shared).isDir() ? shared : folders.program;

    if (HoldsDocument(folders.program) && QFileInfo(folders.program).isWritable()) {
        folders.data = folders.program;
    } else {
        folders.data = WithSlash(configHome + QStringLiteral("/Zentrova"));
        InstallDefaultDocument(folders.resource, folders.data);
    }
    return folders;
}

QString UserConfigHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty()) {
        return xdg;
    }
    return QDir::homePath() + QStringLiteral("/.config");
}
