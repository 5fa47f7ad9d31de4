/*
 * Checks TNestedWait: Wait runs Qt events until Wake is called, and a Wake that comes before the
 * Wait makes that Wait return at once. The events need a QCoreApplication, which the suite makes
 * sure exists before any test.
 */
#include "app/nested_wait.h"
#include "support/test_application.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct NestedWaitFixture : ::testing::Test
{
    static void SetUpTestSuite() { EnsureApplication<QCoreApplication>(); }
};

} // namespace

TEST_F(NestedWaitFixture, EventsRunWhileWaitingUntilWoken)
{
    TNestedWait wait;
    int ticks = 0;
    QTimer ticker;
    // The timer's third firing calls Wake from inside the events that Wait processes, so Wait
    // returns with ticks at exactly 3.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (++ticks == 3) {
            wait.Wake();
        }
    });
    // A 1 ms interval; the timer can fire only while Wait is processing events.
    ticker.start(1);
    wait.Wait();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(wait.IsWaiting());
}

TEST_F(NestedWaitFixture, WakeBeforeWaitReturnsAtOnce)
{
    TNestedWait wait;
    wait.Wake();
    wait.Wait(); // would hang if the early wake were lost
    SUCCEED();
}
