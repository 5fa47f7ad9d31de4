// The tray host follows the panel's status notifier watcher on a private bus: present only while the watcher is
// there and has a host registered, with one Appeared each time it becomes so.
#include "platform/linux/dbus_tray_host.h"
#include "support/fake_status_notifier_watcher.h"
#include "support/private_bus.h"
#include "support/test_application.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TrayHostOnBus : ::testing::Test
{
    void SetUp() override
    {
        EnsureApplication<QCoreApplication>();
        const QString error = bus.Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        static int connections = 0;
        client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.Address(), QStringLiteral("tray-host-test-%1").arg(++connections)));
        ASSERT_TRUE(client->isConnected());
        watcher = std::make_unique<FakeStatusNotifierWatcher>(bus.Address());
    }

    void TearDown() override
    {
        host.reset();
        watcher.reset();
        if (client) {
            QDBusConnection::disconnectFromBus(client->name());
        }
    }

    // Waits for the host's state to become present, and a while more when it should stay as it is.
    static bool Settles(const TrayHost& tray, bool present)
    {
        if (present) {
            return QTest::qWaitFor([&tray] { return tray.IsPresent(); }, 5000);
        }
        QTest::qWait(200);
        return !tray.IsPresent();
    }

    PrivateBus bus;
    std::unique_ptr<QDBusConnection> client;
    std::unique_ptr<FakeStatusNotifierWatcher> watcher;
    std::unique_ptr<DBusTrayHost> host;
};

TEST_F(TrayHostOnBus, AWatcherAlreadyThereIsPresentAtOnce)
{
    for (const bool hostRegistered : { true, false }) {
        SCOPED_TRACE(hostRegistered);
        ASSERT_TRUE(watcher->Start(hostRegistered));
        host = std::make_unique<DBusTrayHost>(*client);
        EXPECT_EQ(host->IsPresent(), hostRegistered);
        watcher->Stop();
        EXPECT_TRUE(Settles(*host, false));
    }
}

TEST_F(TrayHostOnBus, APanelThatComesLaterAppearsOnceItHasAHost)
{
    host = std::make_unique<DBusTrayHost>(*client);
    QSignalSpy appeared(host.get(), &TrayHost::Appeared);
    EXPECT_FALSE(host->IsPresent());

    ASSERT_TRUE(watcher->Start(false)); // the watcher first, the panel's host a moment later
    EXPECT_TRUE(Settles(*host, false));
    watcher->RegisterHost();
    EXPECT_TRUE(Settles(*host, true));
    EXPECT_EQ(appeared.size(), 1);

    watcher->Stop(); // the panel ends, and starts again
    EXPECT_TRUE(Settles(*host, false));
    ASSERT_TRUE(watcher->Start(true));
    EXPECT_TRUE(Settles(*host, true));
    EXPECT_EQ(appeared.size(), 2);
}

TEST_F(TrayHostOnBus, WithoutABusThereIsNoHost)
{
    const DBusTrayHost unconnected(QDBusConnection(QStringLiteral("no-such-connection")));
    EXPECT_FALSE(unconnected.IsPresent());
}

} // namespace
