#include "platform/atomic_file.h"

#include "platform/linux/file_operations.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A document larger than this is no document of ours; reading it would only exhaust memory.
constexpr qint64 LargestReadableFile = qint64 { 1 } << 30;

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool IsSymbolicLink(const QByteArray& path)
{
    struct stat status
    { };
    return ::lstat(path.constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The file a write to path really replaces: path itself, or the final target of the link path is. Empty with the
// errno in error when the link leads nowhere or in a loop.
QByteArray FinalTarget(const QByteArray& path, int& error)
{
    if (!IsSymbolicLink(path)) {
        return path;
    }
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.constData(), nullptr), &std::free);
    if (!resolved) {
        error = errno;
        return {};
    }
    return QByteArray(resolved.get());
}

bool WriteAll(FileOperations& operations, int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = operations.Write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO; // a device that takes nothing would otherwise be asked forever
            }
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Flushes the folder's entries (the rename) to disk; 0 on success, else the errno.
int SyncFolder(FileOperations& operations, const QByteArray& folder)
{
    const int fd = operations.Open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int error = operations.Sync(fd) == 0 ? 0 : errno;
    if (operations.Close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// Reads the open file whole into bytes; an empty text on success, else why not.
QString ReadOpenFile(FileOperations& operations, int fd, QByteArray& bytes)
{
    struct stat status
    { };
    if (operations.Stat(fd, &status) != 0) {
        return Reason(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return QStringLiteral("it is not a regular file");
    }
    const qint64 size = status.st_size;
    if (size > LargestReadableFile) {
        return QStringLiteral("it is too large (%1 bytes)").arg(size);
    }
    bytes.resize(static_cast<qsizetype>(size));
    qint64 done = 0;
    // One byte more than the file holds: a file that grew while being read was being written by someone else.
    char extra = 0;
    for (;;) {
        const bool atEnd = done == size;
        const ssize_t got = atEnd ? operations.Read(fd, &extra, 1)
                                  : operations.Read(fd, bytes.data() + done, static_cast<size_t>(size - done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Reason(errno);
        }
        if (got == 0) {
            return atEnd ? QString() : QStringLiteral("it ended after %1 of its %2 bytes").arg(done).arg(size);
        }
        if (atEnd) {
            return QStringLiteral("it grew past its %1 bytes while being read").arg(size);
        }
        done += got;
    }
}

// Removes the temporary files of ReplaceFile's naming for the file name in folder.
int RemoveTemporariesOf(const QDir& folder, const QString& name)
{
    // mkostemp's names: ".<target name>." followed by six letters or digits.
    const QString prefix = QStringLiteral(".") + name + QStringLiteral(".");
    int removed = 0;
    // Matched here rather than by a name filter, which would be case-blind and builds a regular expression.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& found : names) {
        if (found.size() != prefix.size() + 6 || !found.startsWith(prefix)) {
            continue;
        }
        const QStringView suffix = QStringView(found).mid(prefix.size());
        const bool ours = std::all_of(suffix.begin(), suffix.end(),
            [](QChar c) { return c.unicode() < 128 && std::isalnum(static_cast<unsigned char>(c.unicode())); });
        if (ours && QFile::remove(folder.filePath(found))) {
            ++removed;
        }
    }
    return removed;
}

} // namespace

FileReplacement ReplaceFile(const QString& path, const QByteArray& data, FileOperations& operations)
{
    int linkError = 0;
    const QByteArray target = FinalTarget(QFile::encodeName(QFileInfo(path).absoluteFilePath()), linkError);
    if (target.isEmpty()) {
        return { QStringLiteral("it is a symbolic link that cannot be followed: ") + Reason(linkError), false };
    }
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash == 0 ? QByteArray("/") : target.left(slash);
    QByteArray temporary = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".XXXXXX";
    const int fd = operations.MakeTemporary(temporary.data());
    if (fd < 0) {
        return { Reason(errno), false };
    }
    struct stat old
    { };
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = operations.ChangeMode(fd, mode) == 0 && WriteAll(operations, fd, data) && operations.Sync(fd) == 0;
    int error = ok ? 0 : errno;
    if (operations.Close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && operations.Rename(temporary.constData(), target.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        operations.Remove(temporary.constData());
        return { Reason(error), false };
    }
    if (const int folderError = SyncFolder(operations, folder); folderError != 0) {
        return { QStringLiteral("the new file is in place, but its folder '%1' could not be flushed to disk: %2")
                     .arg(QFile::decodeName(folder), Reason(folderError)),
            true };
    }
    return { {}, true };
}

QString WriteFileAtomically(const QString& path, const QByteArray& data)
{
    const FileReplacement replaced = ReplaceFile(path, data, SystemFileOperations());
    if (replaced.failure.isEmpty()) {
        return {};
    }
    return QStringLiteral("Cannot write '%1': %2").arg(path, replaced.failure);
}

WholeFile ReadWholeFile(const QString& path, FileOperations& operations)
{
    WholeFile file;
    const int fd = operations.Open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        file.missing = errno == ENOENT;
        file.failure = Reason(errno);
        return file;
    }
    file.failure = ReadOpenFile(operations, fd, file.bytes);
    if (operations.Close(fd) != 0 && file.failure.isEmpty()) {
        file.failure = Reason(errno);
    }
    if (!file.failure.isEmpty()) {
        file.bytes.clear();
    }
    return file;
}

int RemoveLeftoverTemporaries(const QString& path)
{
    const QFileInfo given(path);
    int removed = RemoveTemporariesOf(given.absoluteDir(), given.fileName());
    int linkError = 0;
    const QByteArray encoded = QFile::encodeName(given.absoluteFilePath());
    const QByteArray target = FinalTarget(encoded, linkError);
    if (!target.isEmpty() && target != encoded) {
        const QFileInfo linked(QFile::decodeName(target));
        removed += RemoveTemporariesOf(linked.absoluteDir(), linked.fileName());
    }
    return removed;
}
