/*
 * Decides where the program's resources and the user's document live, and on a first start puts
 * the default document into the data folder. ResolveAppFolders picks the resource folder and asks
 * DataFolder for the document's folder. Unless the program folder is portable, it then has
 * InstallDefaultDocument create that folder and copy Config.xml through the given FileOperations.
 * Failures come back as text rather than being thrown, so the program can go on starting with
 * installFailure set.
 */
#include "platform/app_folders.h"

#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

QString WithSlash(const QString& folder)
{
    // cleanPath drops a trailing slash and resolves '..', so exactly one '/' ends the result; a
    // bare root '/' already ends with one.
    QString cleaned = QDir::cleanPath(folder);
    if (!cleaned.endsWith(QLatin1Char('/'))) {
        cleaned += QLatin1Char('/');
    }
    return cleaned;
}

bool HoldsDocument(const QString& folder)
{
    // Either file counts, so a folder holding only Backup.xml still keeps the document there and
    // gets no default copy.
    return QFileInfo::exists(folder + QStringLiteral("Config.xml"))
        || QFileInfo::exists(folder + QStringLiteral("Backup.xml"));
}

// A program folder that holds the document and may write it keeps it there (the build tree, a portable copy).
bool IsPortable(const QString& program)
{
    return HoldsDocument(program) && QFileInfo(program).isWritable();
}

// Creates folder and the folders above it that are missing; an empty text on success, else why not.
QString CreateFolder(const QString& folder)
{
    const QString cleaned = QDir::cleanPath(folder);
    // Starting at 1 keeps the leading '/' of an absolute path from giving an empty first step;
    // each step is the path up to the next slash, so /a/b gives /a and then /a/b.
    qsizetype from = 1;
    for (;;) {
        const qsizetype slash = cleaned.indexOf(QLatin1Char('/'), from);
        const QString step = slash < 0 ? cleaned : cleaned.left(slash);
        // EEXIST passes here; when the existing entry is a file, the mkdir of the next step under
        // it fails, and for the last step the check after the loop reports ENOTDIR.
        if (!QFileInfo(step).isDir() && ::mkdir(QFile::encodeName(step).constData(), 0777) != 0 && errno != EEXIST) {
            return QStringLiteral("Cannot create the folder '%1': %2")
                .arg(step, QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (slash < 0) {
            break;
        }
        from = slash + 1;
    }
    if (!QFileInfo(cleaned).isDir()) {
        return QStringLiteral("Cannot create the folder '%1': %2")
            .arg(cleaned, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    }
    return {};
}

// Copies the default document into an empty data folder; an empty text on success or when the folder already
// holds a document, else what failed with the reason.
QString InstallDefaultDocument(const QString& resource, const QString& data, FileOperations& operations)
{
    if (const QString failure = CreateFolder(data); !failure.isEmpty()) {
        return failure;
    }
    // An existing Config.xml or Backup.xml is never overwritten, so a later start leaves the
    // user's document alone.
    if (HoldsDocument(data)) {
        return {};
    }
    const QString source = resource + QStringLiteral("Config.xml");
    const QString target = data + QStringLiteral("Config.xml");
    // ReadWholeFile fails on a short or growing read, so only a complete default document gets
    // copied.
    const WholeFile shipped = ReadWholeFile(source, operations);
    if (!shipped.failure.isEmpty()) {
        return QStringLiteral("Cannot read the default document '%1': %2").arg(source, shipped.failure);
    }
    // Going through ReplaceFile means an interrupted copy leaves no half-written Config.xml that
    // HoldsDocument would take for a document on the next start.
    const FileReplacement copied = ReplaceFile(target, shipped.bytes, operations);
    if (!copied.failure.isEmpty()) {
        return QStringLiteral("Cannot copy the default document '%1' to '%2': %3").arg(source, target, copied.failure);
    }
    return {};
}

} // namespace

AppFolders ResolveAppFolders(const QString& programFolder, const QString& configHome)
{
    return ResolveAppFolders(programFolder, configHome, SystemFileOperations());
}

AppFolders ResolveAppFolders(const QString& programFolder, const QString& configHome, FileOperations& operations)
{
    AppFolders folders;
    folders.program = WithSlash(programFolder);
    // The folder is looked for one level above the program folder; the cleanPath in WithSlash
    // resolves the '..'.
    const QString shared = WithSlash(folders.program + QStringLiteral("../share/zentrova"));
    folders.resource = QFileInfo(shared).isDir() ? shared : folders.program;

    // Passes the raw programFolder; DataFolder adds the slash itself, so both portability checks
    // run on the same text.
    folders.data = DataFolder(programFolder, configHome);
    // A portable copy is used as it stands: nothing is created or copied, and installFailure stays
    // empty.
    if (!IsPortable(folders.program)) {
        folders.installFailure = InstallDefaultDocument(folders.resource, folders.data, operations);
    }
    return folders;
}

QString DataFolder(const QString& programFolder, const QString& configHome)
{
    const QString program = WithSlash(programFolder);
    if (IsPortable(program)) {
        return program;
    }
    // cleanPath inside WithSlash folds a trailing slash of configHome, so '/home/u/.config/' and
    // '/home/u/.config' give the same folder.
    return WithSlash(configHome + QStringLiteral("/Zentrova"));
}

QString UserConfigHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An empty value counts as unset, as the XDG base directory rule has it.
    if (!xdg.isEmpty()) {
        return xdg;
    }
    return QDir::homePath() + QStringLiteral("/.config");
}
