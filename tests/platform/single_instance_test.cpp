#include "platform/linux/local_single_instance.h"
#include "support/test_application.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct SingleInstanceFixture : ::testing::Test
{
    static void SetUpTestSuite() { EnsureApplication<QCoreApplication>(); }

    QTemporaryDir runtime;
};

} // namespace

TEST_F(SingleInstanceFixture, SecondInstanceWakesTheFirst)
{
    LocalSingleInstance first(runtime.path(), QStringLiteral(":7"));
    LocalSingleInstance second(runtime.path(), QStringLiteral(":7"));
    ASSERT_TRUE(first.TryBecomePrimary());
    EXPECT_FALSE(second.TryBecomePrimary());

    QSignalSpy woken(&first, &SingleInstance::ActivationRequested);
    EXPECT_TRUE(second.WakePrimary());
    EXPECT_TRUE(woken.wait(5000));
}

TEST_F(SingleInstanceFixture, OtherDisplayIsAnotherInstanceAndReleaseHandsOver)
{
    LocalSingleInstance first(runtime.path(), QStringLiteral(":7"));
    LocalSingleInstance otherDisplay(runtime.path(), QStringLiteral(":8"));
    LocalSingleInstance next(runtime.path(), QStringLiteral(":7"));
    ASSERT_TRUE(first.TryBecomePrimary());
    EXPECT_TRUE(otherDisplay.TryBecomePrimary());
    EXPECT_FALSE(next.TryBecomePrimary());
    first.Release();
    EXPECT_TRUE(next.TryBecomePrimary());
}

TEST_F(SingleInstanceFixture, LockAndSocketLeftByACrashedInstanceAreTakenOver)
{
    LocalSingleInstance probe(runtime.path(), QStringLiteral(":7"));
    // What a killed instance leaves: a lock file naming a process that no longer runs, and a socket file.
    QFile lock(probe.LockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("999999\nzentrova\n" + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n');
    lock.close();
    QFile socket(probe.SocketPath());
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();

    LocalSingleInstance next(runtime.path(), QStringLiteral(":7"));
    ASSERT_TRUE(next.TryBecomePrimary());
    LocalSingleInstance later(runtime.path(), QStringLiteral(":7"));
    QSignalSpy woken(&next, &SingleInstance::ActivationRequested);
    EXPECT_TRUE(later.WakePrimary());
    EXPECT_TRUE(woken.wait(5000));
}

TEST_F(SingleInstanceFixture, WakeWithoutAPrimaryFails)
{
    LocalSingleInstance lonely(runtime.path(), QStringLiteral(":9"));
    EXPECT_FALSE(lonely.WakePrimary());
}
