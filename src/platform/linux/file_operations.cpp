/*
 * The default FileOperations pass each call straight to the POSIX or libc function of the same
 * name, so results and errno are the system's own. SystemFileOperations hands out one shared
 * instance that lives until the process ends.
 */
#include "platform/linux/file_operations.h"

#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

int FileOperations::Open(const char* path, int flags)
{
    return ::open(path, flags);
}

int FileOperations::MakeTemporary(char* pathTemplate)
{
    // O_CLOEXEC keeps the temporary file's descriptor from leaking into any program started by
    // exec.
    return ::mkostemp(pathTemplate, O_CLOEXEC);
}

ssize_t FileOperations::Read(int fd, void* buffer, size_t size)
{
    return ::read(fd, buffer, size);
}

ssize_t FileOperations::Write(int fd, const void* data, size_t size)
{
    return ::write(fd, data, size);
}

int FileOperations::Stat(int fd, struct stat* status)
{
    return ::fstat(fd, status);
}

int FileOperations::ChangeMode(int fd, mode_t mode)
{
    return ::fchmod(fd, mode);
}

int FileOperations::Sync(int fd)
{
    return ::fsync(fd);
}

int FileOperations::Close(int fd)
{
    return ::close(fd);
}

int FileOperations::Rename(const char* from, const char* to)
{
    return ::rename(from, to);
}

int FileOperations::Remove(const char* path)
{
    return ::unlink(path);
}

FileOperations& SystemFileOperations()
{
    static FileOperations system;
    return system;
}
