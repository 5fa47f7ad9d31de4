#pragma once

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>

// A real NTP server for tests and benchmarks: chronyd on 127.0.0.1, configured and run from a temporary folder.
// It is always started with -x, so it never controls the system clock, and serves its own clock as a local
// reference at stratum 8. The destructor stops it with SIGTERM to the pid in its pidfile.
class ChronyServer
{
public:
    // Starts chronyd on port 11123, or on a free port when that one is taken. Error() tells what failed.
    ChronyServer();
    ~ChronyServer();
    ChronyServer(const ChronyServer&) = delete;
    ChronyServer& operator=(const ChronyServer&) = delete;

    // Empty when chronyd started.
    QString Error() const { return m_error; }
    std::uint16_t Port() const { return m_port; }

    // Calls answers until it returns true, at most attempts times, pausing 20 ms after each failure (a query
    // before chronyd listens fails at once with "connection refused"). An exception counts as a failure.
    static bool Poll(const std::function<bool()>& answers, int attempts);

private:
    bool Start();
    void Stop();
    long ReadPid() const;

    QTemporaryDir m_folder;
    QString m_runFolder;
    std::uint16_t m_port = 0;
    long m_pid = 0;
    QString m_error;
};
