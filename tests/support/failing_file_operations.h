#pragma once

#include "platform/linux/file_operations.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <string>
#include <vector>

// File operations that fail where a test says, as a full disk, a broken device or a read-only mount would; all
// else goes to the system. A fault hits the files whose path contains its name (a temporary file's path holds
// its target's name).
class FailingFileOperations final : public FileOperations
{
public:
    enum class Step
    {
        Open, // opening a file to read it
        CreateTemporary,
        Write, // fails once afterBytes bytes have been written (a write crossing that mark is cut short first)
        FileSync,
        Close,
        Rename, // the rename onto a target of that name
        FolderSync, // flushing the folder after the rename onto a target of that name
        Read, // fails once afterBytes bytes have been read
        ReadEnd, // the file seems to end after afterBytes bytes
    };
    struct Fault
    {
        Step step;
        QByteArray name;
        int error = EIO;
        qint64 afterBytes = 0;
    };

    std::vector<Fault> faults;
    // Largest piece a single read or write passes on, to prove that callers go on after partial transfers.
    size_t chunk = 0;

    int Open(const char* path, int flags) override
    {
        // A folder is opened to be flushed after a rename: it counts as that rename's target.
        const bool folder = (flags & O_DIRECTORY) != 0;
        if (const Fault* fault = folder ? nullptr : Find(Step::Open, path)) {
            return Fail(fault->error);
        }
        return Remember(FileOperations::Open(path, flags), folder ? m_lastRenamed : std::string(path), folder);
    }

    int MakeTemporary(char* pathTemplate) override
    {
        if (const Fault* fault = Find(Step::CreateTemporary, pathTemplate)) {
            return Fail(fault->error);
        }
        return Remember(FileOperations::MakeTemporary(pathTemplate), pathTemplate, false);
    }

    ssize_t Read(int fd, void* buffer, size_t size) override
    {
        Track& track = m_open[fd];
        size = Limit(size);
        if (const Fault* fault = Find(Step::Read, track.path)) {
            if (track.bytes >= fault->afterBytes) {
                return Fail(fault->error);
            }
            size = std::min<size_t>(size, static_cast<size_t>(fault->afterBytes - track.bytes));
        }
        if (const Fault* fault = Find(Step::ReadEnd, track.path)) {
            if (track.bytes >= fault->afterBytes) {
                return 0;
            }
            size = std::min<size_t>(size, static_cast<size_t>(fault->afterBytes - track.bytes));
        }
        const ssize_t got = FileOperations::Read(fd, buffer, size);
        track.bytes += got > 0 ? got : 0;
        return got;
    }

    ssize_t Write(int fd, const void* data, size_t size) override
    {
        Track& track = m_open[fd];
        size = Limit(size);
        if (const Fault* fault = Find(Step::Write, track.path)) {
            if (track.bytes >= fault->afterBytes) {
                return Fail(fault->error);
            }
            size = std::min<size_t>(size, static_cast<size_t>(fault->afterBytes - track.bytes));
        }
        const ssize_t put = FileOperations::Write(fd, data, size);
        track.bytes += put > 0 ? put : 0;
        return put;
    }

    int Sync(int fd) override
    {
        const Track& track = m_open[fd];
        if (const Fault* fault = Find(track.folder ? Step::FolderSync : Step::FileSync, track.path)) {
            FileOperations::Sync(fd);
            return Fail(fault->error);
        }
        return FileOperations::Sync(fd);
    }

    int Close(int fd) override
    {
        const Track track = m_open[fd];
        m_open.erase(fd);
        const int result = FileOperations::Close(fd); // closed whatever it reports, as close(2) does
        if (const Fault* fault = track.folder ? nullptr : Find(Step::Close, track.path)) {
            return Fail(fault->error);
        }
        return result;
    }

    int Rename(const char* from, const char* to) override
    {
        if (const Fault* fault = Find(Step::Rename, to)) {
            return Fail(fault->error);
        }
        const int result = FileOperations::Rename(from, to);
        if (result == 0) {
            m_lastRenamed = to;
        }
        return result;
    }

private:
    struct Track
    {
        std::string path;
        bool folder = false;
        qint64 bytes = 0;
    };

    const Fault* Find(Step step, const std::string& path) const
    {
        for (const Fault& fault : faults) {
            if (fault.step == step && path.find(fault.name.toStdString()) != std::string::npos) {
                return &fault;
            }
        }
        return nullptr;
    }

    int Remember(int fd, std::string path, bool folder)
    {
        if (fd >= 0) {
            m_open[fd] = { std::move(path), folder, 0 };
        }
        return fd;
    }

    size_t Limit(size_t size) const { return chunk > 0 ? std::min(size, chunk) : size; }

    static int Fail(int error)
    {
        errno = error;
        return -1;
    }

    std::map<int, Track> m_open;
    std::string m_lastRenamed;
};
