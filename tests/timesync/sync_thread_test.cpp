// The synchronization worker's thread exists only from the first command on.
#include "timesync/sync_thread.h"

#include <QDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

qsizetype ThreadsOfThisProcess()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// Waits for the worker's report, up to 5 s: the worker runs on its own thread, not on a clock.
bool WaitFor(const std::atomic<int>& count, int value)
{
    for (int i = 0; i < 500 && count.load() < value; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return count.load() >= value;
}

} // namespace

TEST(SyncThread, StartsAtTheFirstCommandOnly)
{
    const qsizetype before = ThreadsOfThisProcess();
    std::atomic<int> runs { 0 };
    std::atomic<int> reports { 0 };
    TSyncThread worker(
        [&runs](TSyncCommand) {
            ++runs;
            return TSyncOutcome {};
        },
        [&reports](const TSyncOutcome&) { ++reports; });
    EXPECT_EQ(ThreadsOfThisProcess(), before);

    worker.Post(TSyncCommand::GetTime);
    ASSERT_TRUE(WaitFor(reports, 1));
    EXPECT_EQ(ThreadsOfThisProcess(), before + 1);
    worker.Post(TSyncCommand::Synchronize);
    ASSERT_TRUE(WaitFor(reports, 2));
    EXPECT_EQ(ThreadsOfThisProcess(), before + 1); // one thread for every command
    EXPECT_EQ(runs.load(), 2);

    worker.Stop();
    EXPECT_EQ(ThreadsOfThisProcess(), before);
}

TEST(SyncThread, StoppedBeforeAnyCommandNeverStarts)
{
    const qsizetype before = ThreadsOfThisProcess();
    std::atomic<int> runs { 0 };
    TSyncThread worker(
        [&runs](TSyncCommand) {
            ++runs;
            return TSyncOutcome {};
        },
        [](const TSyncOutcome&) {});
    worker.Stop();
    worker.Post(TSyncCommand::GetTime);
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    EXPECT_EQ(worker.PendingCommand(), TSyncCommand::None);
    EXPECT_EQ(runs.load(), 0);
}
