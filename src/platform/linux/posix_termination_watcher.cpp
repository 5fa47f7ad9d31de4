/*
 * Turns SIGTERM, SIGINT and SIGHUP into the Qt signal TerminationRequested through a socket pair.
 * The handler writes one byte to the write end, and a QSocketNotifier on the read end wakes the
 * event loop. A non-negative g_writeEnd also marks that a watcher exists, so only one is made at a
 * time.
 */
#include "platform/termination_watcher.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> WatchedSignals { SIGTERM, SIGINT, SIGHUP };
volatile sig_atomic_t g_writeEnd = -1;

extern "C" void OnSignal(int signo)
{
    const char byte = static_cast<char>(signo);
    // write is async-signal-safe, and the socket is non-blocking, so a full buffer drops the byte
    // instead of stalling the handler.
    [[maybe_unused]] const ssize_t n = ::write(g_writeEnd, &byte, 1);
}

class PosixTerminationWatcher final : public TerminationWatcher
{
public:
    PosixTerminationWatcher(int readEnd, int writeEnd)
        : m_readEnd(readEnd)
        , m_writeEnd(writeEnd)
        , m_notifier(readEnd, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] {
            char bytes[16];
            // Drains up to 16 bytes per wakeup, so signals that arrive together may produce a
            // single emission.
            [[maybe_unused]] const ssize_t n = ::read(m_readEnd, bytes, sizeof bytes);
            Q_EMIT TerminationRequested();
        });
    }

    ~PosixTerminationWatcher() override
    {
        for (int signo : WatchedSignals) {
            std::signal(signo, SIG_DFL);
        }
        g_writeEnd = -1;
        ::close(m_readEnd);
        ::close(m_writeEnd);
    }

private:
    int m_readEnd;
    int m_writeEnd;
    QSocketNotifier m_notifier;
};

} // namespace

std::unique_ptr<TerminationWatcher> CreateTerminationWatcher()
{
    if (g_writeEnd >= 0) {
        return nullptr;
    }
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0) {
        return nullptr;
    }
    g_writeEnd = fds[1];
    auto watcher = std::make_unique<PosixTerminationWatcher>(fds[0], fds[1]);
    struct sigaction action
    { };
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by these signals resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int signo : WatchedSignals) {
        sigaction(signo, &action, nullptr);
    }
    return watcher;
}
