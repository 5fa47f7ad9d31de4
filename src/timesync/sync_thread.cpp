#include "timesync/sync_thread.h"

TSyncThread::TSyncThread(TRunner runner, TReport report)
    : m_runner(std::move(runner))
    , m_report(std::move(report))
{ }

TSyncThread::~TSyncThread()
{
    Stop();
}

void TSyncThread::Post(TSyncCommand command)
{
    {
        // Stored under the lock so that the worker cannot test the slot and then miss the wake-up.
        const std::lock_guard lock(m_mutex);
        if (m_stopping) {
            return;
        }
        m_pendingCommand.store(command);
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] { Loop(); });
        }
    }
    m_wake.notify_all();
}

void TSyncThread::Loop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_pendingCommand.load() != TSyncCommand::None; });
        if (m_stopping) {
            break;
        }
        const TSyncCommand command = m_pendingCommand.load();
        lock.unlock();
        TSyncOutcome outcome;
        try {
            outcome = m_runner(command);
        } catch (...) {
            // A run reports its own failures; nothing may end the worker.
        }
        // Cleared first: whoever learns of the outcome finds the slot free for the next command.
        m_pendingCommand.store(TSyncCommand::None);
        try {
            m_report(outcome);
        } catch (...) {
            // Nothing may end the worker.
        }
        lock.lock();
    }
}

void TSyncThread::Stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        if (!m_thread.joinable()) {
            return;
        }
    }
    m_wake.notify_all();
    m_thread.join();
}
