#include "platform/atomic_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Failure(const QString& path, int error)
{
    return QStringLiteral("Cannot write \"%1\": %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

bool WriteAll(int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString WriteFileAtomically(const QString& path, const QByteArray& data)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    std::string tempName
        = QFile::encodeName(folder + QStringLiteral("/.") + target.fileName()).toStdString() + ".XXXXXX";
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        return Failure(path, errno);
    }
    struct stat old
    { };
    const mode_t mode = ::stat(QFile::encodeName(path).constData(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(tempName.c_str(), QFile::encodeName(path).constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tempName.c_str());
        return Failure(path, error);
    }
    SyncFolder(folder);
    return {};
}

int RemoveLeftoverTemporaries(const QString& path)
{
    // mkstemp's names: ".<target name>." followed by six letters or digits.
    const QFileInfo target(path);
    const QString prefix = QStringLiteral(".") + target.fileName() + QStringLiteral(".");
    const QDir folder = target.absoluteDir();
    int removed = 0;
    const QStringList names = folder.entryList(
        { prefix + QStringLiteral("??????") }, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QStringView suffix = QStringView(name).mid(prefix.size());
        const bool ours = std::all_of(suffix.begin(), suffix.end(),
            [](QChar c) { return c.unicode() < 128 && std::isalnum(static_cast<unsigned char>(c.unicode())); });
        if (ours && QFile::remove(folder.filePath(name))) {
            ++removed;
        }
    }
    return removed;
}
