#include "timesync/sync_thread.h"

TSyncThread::TSyncThread(TRunner runner, QObject* parent)
    : QObject(parent)
    , m_runner(std::move(runner))
{
    connect(this, &TSyncThread::HandOverRequested, this, &TSyncThread::ServeHandOver, Qt::QueuedConnection);
    m_thread = std::thread([this] { Loop(); });
}

TSyncThread::~TSyncThread()
{
    Stop();
}

void TSyncThread::Post(TSyncCommand command)
{
    {
        // Stored under the lock so that the worker cannot test the slot and then miss the wake-up.
        const std::lock_guard lock(m_mutex);
        m_pendingCommand.store(command);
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
        try {
            m_runner(command);
        } catch (...) {
            // A run reports its own failures; nothing may end the worker.
        }
        m_pendingCommand.store(TSyncCommand::None);
        Q_EMIT RunEnded();
        lock.lock();
    }
    m_finished = true;
    lock.unlock();
    m_wake.notify_all();
}

void TSyncThread::RunOnOwnerThread(const std::function<void()>& work)
{
    std::unique_lock lock(m_mutex);
    m_handOver = &work;
    lock.unlock();
    m_wake.notify_all(); // Stop() may be waiting to serve it
    Q_EMIT HandOverRequested();
    lock.lock();
    m_wake.wait(lock, [this] { return m_handOver == nullptr; });
}

void TSyncThread::ServeHandOver()
{
    const std::function<void()>* work = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        if (m_handOver == nullptr || m_serving) {
            return;
        }
        m_serving = true;
        work = m_handOver;
    }
    try {
        (*work)();
    } catch (...) {
        // The worker must be released whatever the work did.
    }
    {
        const std::lock_guard lock(m_mutex);
        m_handOver = nullptr;
        m_serving = false;
    }
    m_wake.notify_all();
}

void TSyncThread::Stop()
{
    if (!m_thread.joinable()) {
        return;
    }
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_wake.notify_all();
    for (;;) {
        m_wake.wait(lock, [this] { return m_finished || (m_handOver != nullptr && !m_serving); });
        if (m_finished) {
            break;
        }
        lock.unlock();
        ServeHandOver();
        lock.lock();
    }
    lock.unlock();
    m_thread.join();
}
