#pragma once

#include "timesync/time_server.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

// A time server and clock setter driven by the test, safe to use from the worker thread. A query records the
// server it was asked for and answers reply (0 = no usable reply) or throws error when set; while held, queries
// wait until Release(). SetClock records the time it was given and answers allowSet, with refusal as the reason.
class FakeTimeServer final : public TimeServer
{
public:
    double QueryServerTime(const SntpServer& server) override
    {
        std::unique_lock lock(m_mutex);
        ++m_queries;
        m_servers.push_back(server);
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_held; });
        if (!m_error.empty()) {
            throw std::runtime_error(m_error);
        }
        return m_reply;
    }

    bool SetClock(double t, QString& why) override
    {
        const std::lock_guard lock(m_mutex);
        m_setTimes.push_back(t);
        if (!m_allowSet) {
            why = m_refusal;
        }
        return m_allowSet;
    }

    void Answer(double reply)
    {
        const std::lock_guard lock(m_mutex);
        m_reply = reply;
        m_error.clear();
    }
    void Fail(const std::string& error)
    {
        const std::lock_guard lock(m_mutex);
        m_error = error;
    }
    void RefuseSetting(const QString& why)
    {
        const std::lock_guard lock(m_mutex);
        m_allowSet = false;
        m_refusal = why;
    }
    void Hold()
    {
        const std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void Release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_changed.notify_all();
    }
    // Waits until count queries have begun; false when they did not within a generous time.
    bool WaitForQueries(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_queries >= count; });
    }
    int Queries() const
    {
        const std::lock_guard lock(m_mutex);
        return m_queries;
    }
    // The servers asked for, in order.
    std::vector<SntpServer> Servers() const
    {
        const std::lock_guard lock(m_mutex);
        return m_servers;
    }
    std::vector<double> SetTimes() const
    {
        const std::lock_guard lock(m_mutex);
        return m_setTimes;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    double m_reply = 0;
    std::string m_error;
    bool m_allowSet = true;
    QString m_refusal;
    bool m_held = false;
    int m_queries = 0;
    std::vector<SntpServer> m_servers;
    std::vector<double> m_setTimes;
};
