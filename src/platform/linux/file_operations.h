#pragma once

#include <sys/stat.h>
#include <sys/types.h>

// The system calls through which atomic_file.h writes and reads files. Each behaves as its POSIX namesake:
// it returns what that returns and sets errno the same way. The program uses these as they are; tests derive
// from them to fail at a chosen step, as a full disk or a broken device would.
class FileOperations
{
public:
    virtual ~FileOperations() = default;

    virtual int Open(const char* path, int flags); // open(2) without O_CREAT
    virtual int MakeTemporary(char* pathTemplate); // mkostemp(3) with O_CLOEXEC; the template ends in "XXXXXX"
    virtual ssize_t Read(int fd, void* buffer, size_t size);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Stat(int fd, struct stat* status); // fstat(2)
    virtual int ChangeMode(int fd, mode_t mode); // fchmod(2)
    virtual int Sync(int fd); // fsync(2), of a file or of a folder opened with O_DIRECTORY
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Remove(const char* path); // unlink(2)
};
