/*
 * Runs DBusDesktopNotifier against a fake notification server on a private bus, with the server
 * and the notifier on two separate connections. The fake records each Notify and CloseNotification
 * call and answers with ids counting up from 101. The tests check that the notifier relates these
 * server ids to its own ids: when closing, when an ActionInvoked signal arrives, and when a close
 * is requested before the server has replied. They also check the hints sent, the behaviour with
 * no server or no connection, and how the body is escaped depending on the server's capabilities.
 */
#include "platform/linux/dbus_desktop_notifier.h"
#include "support/private_bus.h"
#include "support/test_application.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A notification server that records what it is asked.
class FakeNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // One recorded Notify request, holding every argument except the id it replaces.
    struct Call
    {
        QString app;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };

public Q_SLOTS:
    uint Notify(const QString& app, uint /*replaces*/, const QString& icon, const QString& summary, const QString& body,
        const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        notified.push_back({ app, icon, summary, body, actions, hints, timeout });
        // Server ids start at 101, so the first call gets 101 and the second 102. The tests
        // address notifications by these numbers.
        return ++lastId + 100;
    }
    void CloseNotification(uint id) { closed.push_back(id); }
    // Returns whatever list the test has set. By default it advertises actions and body but not
    // body-markup, so the body is sent unescaped.
    QStringList GetCapabilities() const { return capabilities; }

public:
    QStringList capabilities { QStringLiteral("actions"), QStringLiteral("body") };
    std::vector<Call> notified;
    std::vector<uint> closed;
    uint lastId = 0;
};

struct DesktopNotifierOnBus : ::testing::Test
{
    void SetUp() override
    {
        EnsureApplication<QCoreApplication>();
        const QString error = bus.Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // Each test gets fresh connection names, because Qt reuses a named connection until it is
        // disconnected. The "s" and "c" suffixes keep the server's and the client's connections
        // apart.
        static int connections = 0;
        const QString name = QStringLiteral("notifier-test-%1").arg(++connections);
        service = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.Address(), name + "s"));
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.Address(), name + "c"));
        ASSERT_TRUE(service->isConnected() && client->isConnected());
    }

    void TearDown() override
    {
        // The notifier is reset before the connections it was built on are disconnected.
        notifier.reset();
        if (service) {
            QDBusConnection::disconnectFromBus(service->name());
        }
        if (client) {
            QDBusConnection::disconnectFromBus(client->name());
        }
    }

    void RegisterService()
    {
        // The object is exported before the well-known name is taken, so a caller resolving the
        // name finds the object already there.
        ASSERT_TRUE(service->registerObject(
            QStringLiteral("/org/freedesktop/Notifications"), &fake, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service->registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    // Sends a signal from the server's connection, just as the server would, for the notifier to
    // receive.
    void EmitFromService(const QString& signal, const QVariantList& arguments) const
    {
        QDBusMessage message = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"), signal);
        message.setArguments(arguments);
        service->send(message);
    }

    PrivateBus bus;
    std::unique_ptr<QDBusConnection> service;
    std::unique_ptr<QDBusConnection> client;
    FakeNotificationService fake;
    std::unique_ptr<DBusDesktopNotifier> notifier;
};

TEST_F(DesktopNotifierOnBus, NotifiesClosesAndReportsTheDefaultAction)
{
    RegisterService();
    notifier = std::make_unique<DBusDesktopNotifier>(*client);
    QSignalSpy activated(notifier.get(), &DesktopNotifier::Activated);
    const quint64 first = notifier->Notify(QStringLiteral("Alarm"), QStringLiteral("Tea"));
    const quint64 second = notifier->Notify(QStringLiteral("Alarm"), QStringLiteral("Gym"));
    // The calls are asynchronous, so the test waits until both have reached the fake.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.notified.size() == 2; }, 5000));
    const FakeNotificationService::Call& call = fake.notified[0];
    EXPECT_EQ(call.app, QStringLiteral("Zentrova"));
    EXPECT_EQ(call.icon, QStringLiteral("example.mirabeck.Zentrova"));
    EXPECT_EQ(call.summary, QStringLiteral("Alarm"));
    EXPECT_EQ(call.body, QStringLiteral("Tea"));
    EXPECT_EQ(call.actions.value(0), QStringLiteral("default"));
    // A timeout of 0 asks the server to keep the notification until it is dismissed.
    EXPECT_EQ(call.timeout, 0);
    // Urgency must travel as a byte with the value 2; an int would carry a different D-Bus type.
    EXPECT_EQ(call.hints.value(QStringLiteral("urgency")).userType(), QMetaType::UChar);
    EXPECT_EQ(call.hints.value(QStringLiteral("urgency")).toInt(), 2);
    EXPECT_EQ(call.hints.value(QStringLiteral("suppress-sound")), QVariant(true));
    EXPECT_EQ(call.hints.value(QStringLiteral("desktop-entry")), QVariant(QStringLiteral("example.mirabeck.Zentrova")));

    // Let the replies with the server's ids arrive, then click the second one.
    QTest::qWait(50);
    // 102 is the server's id for the second notification, so Activated must carry the notifier's
    // own id for it.
    EmitFromService(QStringLiteral("ActionInvoked"), { uint(102), QStringLiteral("default") });
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.size() == 1; }, 5000));
    EXPECT_EQ(activated.at(0).at(0).value<quint64>(), second);

    notifier->CloseNotification(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.closed.size() == 1; }, 5000));
    // Closing the notifier's first id must reach the server as 101, the id the server gave that
    // notification.
    EXPECT_EQ(fake.closed[0], 101u);
}

TEST_F(DesktopNotifierOnBus, ClosedBeforeTheServerAnsweredIsClosedWhenItDoes)
{
    RegisterService();
    notifier = std::make_unique<DBusDesktopNotifier>(*client);
    // The close is requested before the server's reply with its id can arrive. It must still be
    // sent once the reply comes, under 101.
    notifier->CloseNotification(notifier->Notify(QStringLiteral("Alarm"), QStringLiteral("Tea")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.closed.size() == 1; }, 5000));
    EXPECT_EQ(fake.closed[0], 101u);
}

TEST_F(DesktopNotifierOnBus, WithoutAServiceNothingHappensAndNothingWaits)
{
    notifier = std::make_unique<DBusDesktopNotifier>(*client);
    const quint64 id = notifier->Notify(QStringLiteral("Alarm"), QStringLiteral("Tea"));
    // Even with no server on the bus, Notify still returns a non-zero id, and the following close
    // neither fails nor blocks.
    EXPECT_NE(id, 0u);
    notifier->CloseNotification(id);
    QTest::qWait(100);
    // A connection under a name that was never opened is not connected, yet Notify still hands out
    // a non-zero id.
    DBusDesktopNotifier unconnected(QDBusConnection(QStringLiteral("no-such-connection")));
    EXPECT_NE(unconnected.Notify(QStringLiteral("Alarm"), QStringLiteral("Tea")), 0u);
}

TEST_F(DesktopNotifierOnBus, TheBodyIsPlainTextWhateverTheServerReads)
{
    RegisterService();
    const QString typed = QStringLiteral("<b>Tea</b> & \"biscuits\"");
    const struct
    {
        QStringList capabilities;
        QString body;
    } cases[] = {
        { { QStringLiteral("body"), QStringLiteral("body-markup") },
            QStringLiteral("&lt;b&gt;Tea&lt;/b&gt; &amp; &quot;biscuits&quot;") },
        { { QStringLiteral("body") }, typed },
    };
    for (const auto& c : cases) {
        fake.capabilities = c.capabilities;
        fake.notified.clear();
        notifier = std::make_unique<DBusDesktopNotifier>(*client);
        // The notifier is new on each pass, so the body must be escaped according to capabilities
        // that arrive only after Notify is called.
        notifier->Notify(QStringLiteral("Alarm"), typed); // made before the capabilities are known
        ASSERT_TRUE(QTest::qWaitFor([&] { return fake.notified.size() == 1; }, 5000));
        EXPECT_EQ(fake.notified[0].body, c.body) << c.capabilities.join(' ').toStdString();
    }
}

} // namespace

#include "dbus_desktop_notifier_test.moc"
