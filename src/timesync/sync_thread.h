#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// The command slot's values.
enum class TSyncCommand : std::uint8_t
{
    None = 0,
    GetTime = 1,
    Synchronize = 2,
};

// The synchronization worker: one thread for the whole run of the program, carrying out one command at a time.
// It sleeps on a condition variable until a command or Stop() wakes it. The object itself belongs to the thread
// that created it (the owner, the user-interface thread).
class TSyncThread : public QObject
{
    Q_OBJECT

public:
    using TRunner = std::function<void(TSyncCommand command)>;

    // Starts the thread; runner carries out each command on it and must not throw.
    explicit TSyncThread(TRunner runner, QObject* parent = nullptr);
    ~TSyncThread() override;

    // Stores a command in the one slot and wakes the thread; returns at once. The slot is cleared when a run
    // ends, so a command stored while a run is in progress is lost. Any thread.
    void Post(TSyncCommand command);
    TSyncCommand PendingCommand() const { return m_pendingCommand.load(); }

    // From a run on the worker thread: runs work on the owner thread (through its event loop, or inside Stop())
    // and returns when it has returned. work must not stop this thread.
    void RunOnOwnerThread(const std::function<void()>& work);

    // On the owner thread: ends the thread once a run in progress has ended, and waits for it. A hand-over the
    // worker waits for meanwhile is served here, so stopping cannot deadlock. Harmless when already stopped.
    void Stop();

Q_SIGNALS:
    // A run has ended and the slot is clear; emitted on the worker thread.
    void RunEnded();
    // Internal: the worker waits in RunOnOwnerThread.
    void HandOverRequested();

private:
    void Loop();
    void ServeHandOver();

    const TRunner m_runner;
    std::atomic<TSyncCommand> m_pendingCommand { TSyncCommand::None };
    static_assert(sizeof(TSyncCommand) == 1 && std::atomic<TSyncCommand>::is_always_lock_free);

    std::mutex m_mutex; // guards the fields below and pairs with m_wake
    std::condition_variable m_wake;
    const std::function<void()>* m_handOver = nullptr; // work waiting for the owner thread
    bool m_serving = false; // the owner thread is running m_handOver
    bool m_stopping = false;
    bool m_finished = false;

    std::thread m_thread; // last: starts when everything above is ready
};
