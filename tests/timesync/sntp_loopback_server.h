#pragma once

#include "sntp_reply_script.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

// A scripted SNTP server on 127.0.0.1, on a thread of its own: it answers every request by its script,
// sending impostors' datagrams from a second port on 127.0.0.1 and from 127.0.0.2 on the server's port. Stops when
// destroyed.
class LoopbackSntpServer
{
public:
    explicit LoopbackSntpServer(ReplyScript script);
    ~LoopbackSntpServer();
    LoopbackSntpServer(const LoopbackSntpServer&) = delete;
    LoopbackSntpServer& operator=(const LoopbackSntpServer&) = delete;

    // The server's port; 0 when it could not bind, with the reason in Error().
    std::uint16_t Port() const { return m_port; }
    QString Error() const { return m_error; }
    // The source port of every request so far.
    std::vector<std::uint16_t> ClientPorts() const;

private:
    void Serve(std::promise<void>& ready);

    ReplyScript m_script;
    std::uint16_t m_port = 0;
    QString m_error;
    std::atomic<bool> m_stop { false };
    mutable std::mutex m_lock;
    std::vector<std::uint16_t> m_clientPorts;
    std::thread m_thread;
};
