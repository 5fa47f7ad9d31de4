#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// A FIFO whose reader opens it only when released. A writer that opens the FIFO (SDL's disk audio driver) blocks in
// its open until then, as on a sound server that is slow to open its device. Once released the reader keeps
// everything written. Made by one thread; Release() may come from any.
class FifoReader
{
public:
    explicit FifoReader(QString path)
        : m_path(std::move(path))
    {
        m_made = ::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0;
        m_thread = std::thread([this] { Read(); });
    }

    ~FifoReader() { Stop(); }

    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool Made() const { return m_made; }
    const QString& Path() const { return m_path; }

    void Release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_wake.notify_all();
    }

    // What was written, once the writer has closed the FIFO for good.
    QByteArray Finish()
    {
        Stop();
        return m_bytes;
    }

private:
    void Stop()
    {
        Release();
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

    void Read()
    {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_released; });
        }
        // Non-blocking, so that the reader can end while no writer has the FIFO open.
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) {
            return;
        }
        char buffer[16384];
        for (;;) {
            const bool stopping = m_stop;
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0) {
                m_bytes.append(buffer, got);
                continue;
            }
            if (stopping) {
                break; // drained after the stop
            }
            pollfd wait { fd, POLLIN, 0 };
            if (::poll(&wait, 1, 5) < 0 || (wait.revents & POLLHUP) != 0) {
                ::usleep(5000); // no writer now: poll would return at once
            }
        }
        ::close(fd);
    }

    QString m_path;
    bool m_made = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_released = false;
    std::atomic<bool> m_stop { false };
    QByteArray m_bytes; // the reader thread's until it has been joined
    std::thread m_thread;
};
