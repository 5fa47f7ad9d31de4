/*
 * Checks that only one termination watcher exists at a time, and that it turns SIGTERM, SIGINT and
 * SIGHUP into its TerminationRequested signal.
 */
#include "platform/termination_watcher.h"
#include "support/test_application.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <csignal>

TEST(TerminationWatcher, SignalsBecomeARequestOnTheEventLoop)
{
    EnsureApplication<QCoreApplication>();
    auto watcher = CreateTerminationWatcher();
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(CreateTerminationWatcher(), nullptr); // one at a time
    for (int signo : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(signo);
        QSignalSpy requested(watcher.get(), &TerminationWatcher::TerminationRequested);
        // raise delivers the signal at once; the spy's wait runs the event loop the request has to
        // travel through.
        std::raise(signo);
        EXPECT_TRUE(requested.wait(5000));
    }
}
