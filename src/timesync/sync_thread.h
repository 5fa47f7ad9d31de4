#pragma once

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

// How a run ended, as the owner thread needs it once the run is over.
struct TSyncOutcome
{
    bool automatic = false; // the run answered a request of the schedule
    bool succeeded = false;
    bool clockSet = false; // the run synchronized the system clock
};

// The synchronization worker: one thread, started by the first command and kept for the rest of the program's run,
// carrying out one command at a time. It sleeps on a condition variable until a command or Stop() wakes it. Created
// and stopped by its owner (the user-interface thread); a program that never synchronizes never has the thread.
class TSyncThread
{
public:
    using TRunner = std::function<TSyncOutcome(TSyncCommand command)>;
    using TReport = std::function<void(const TSyncOutcome& outcome)>;

    // runner carries out each command on the thread and must not throw. report is called on the
    // worker thread after each run, once the slot is clear, and must return without waiting for the owner.
    TSyncThread(TRunner runner, TReport report);
    ~TSyncThread();

    TSyncThread(const TSyncThread&) = delete;
    TSyncThread& operator=(const TSyncThread&) = delete;

    // Stores a command in the one slot and wakes the thread, starting it the first time; returns at once. The slot
    // is cleared when a run ends, so a command stored while a run is in progress is lost. Ignored once stopped. Any
    // thread.
    void Post(TSyncCommand command);
    TSyncCommand PendingCommand() const { return m_pendingCommand.load(); }

    // On the owner thread: ends the thread once a run in progress has ended and been reported, and waits for it.
    // Harmless when already stopped.
    void Stop();

private:
    void Loop();

    const TRunner m_runner;
    const TReport m_report;
    std::atomic<TSyncCommand> m_pendingCommand { TSyncCommand::None };
    static_assert(sizeof(TSyncCommand) == 1 && std::atomic<TSyncCommand>::is_always_lock_free);

    std::mutex m_mutex; // guards m_stopping and the start of m_thread, and pairs with m_wake
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};
