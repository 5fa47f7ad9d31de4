// The tray icon as a status notifier item, on a private bus with a fake panel watcher, under a private X server
// without an XEmbed tray: the item registers with the program's menu, tooltip and icon, and its Activate shows the
// window. Qt decides once per process whether its D-Bus tray exists, so the late-watcher test runs in a process of
// its own (ctest runs the two groups apart).
#include "app/main_form_fixture.h"
#include "platform/linux/dbus_tray_host.h"
#include "support/dbus_menu.h"
#include "support/fake_status_notifier_watcher.h"
#include "support/private_bus.h"
#include "support/widget_tests_on_x.h"
#include "support/window_manager_suite.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QSystemTrayIcon>
#include <QTest>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString ItemInterface = QStringLiteral("org.kde.StatusNotifierItem");

struct TrayOnTheBus : WindowManagerSuite, MainFormHarness
{
    void SetUp() override
    {
        const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("tray-dbus-test-client")));
        ASSERT_TRUE(client->isConnected());
        watcher = std::make_unique<FakeStatusNotifierWatcher>(address);
        ASSERT_TRUE(Load(SettingsDocument("")));
    }

    void TearDown() override
    {
        windowParts.reset();
        form.reset();
        host.reset();
        watcher.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("tray-dbus-test-client"));
    }

    // Calls without blocking: the item answers on this thread.
    QDBusMessage Call(const QString& service, const QString& path, const QString& interface, const QString& method,
        const QVariantList& arguments) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
        call.setArguments(arguments);
        const QDBusPendingCall pending = client->asyncCall(call, 5000);
        static_cast<void>(QTest::qWaitFor([&pending] { return pending.isFinished(); }, 6000));
        return pending.reply();
    }
    QVariant ItemProperty(const FakeStatusNotifierWatcher::Item& item, const char* name) const
    {
        const QDBusMessage reply = Call(item.service, item.path, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"), { ItemInterface, QString::fromLatin1(name) });
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    bool ItemRegisters() const
    {
        return QTest::qWaitFor([this] { return watcher->Items().size() == 1; }, 10000);
    }

    std::unique_ptr<QDBusConnection> client;
    std::unique_ptr<FakeStatusNotifierWatcher> watcher;
    std::unique_ptr<DBusTrayHost> host;
};

// Reads images, a(iiay), as "WxH"; "bad" for one whose pixels are not 4 bytes each.
QStringList ReadImageSizes(const QDBusArgument& argument)
{
    QStringList sizes;
    argument.beginArray();
    while (!argument.atEnd()) {
        int width = 0;
        int height = 0;
        QByteArray pixels;
        argument.beginStructure();
        argument >> width >> height >> pixels;
        argument.endStructure();
        const bool whole = width > 0 && height > 0 && pixels.size() == qsizetype(width) * height * 4;
        sizes << (whole ? QStringLiteral("%1x%2").arg(width).arg(height) : QStringLiteral("bad"));
    }
    argument.endArray();
    return sizes;
}

// The title of a ToolTip property, (sa(iiay)ss): icon name, images, title, text.
QString ToolTipTitle(const QVariant& value)
{
    const QDBusArgument argument = value.value<QDBusArgument>();
    QString iconName;
    QString title;
    QString text;
    argument.beginStructure();
    argument >> iconName;
    ReadImageSizes(argument);
    argument >> title >> text;
    argument.endStructure();
    return title;
}

// The images of an IconPixmap property.
QStringList ImageSizes(const QVariant& value)
{
    return ReadImageSizes(value.value<QDBusArgument>());
}

TEST_F(TrayOnTheBus, TheIconIsAStatusNotifierItemWithTheTrayMenu)
{
    ASSERT_TRUE(watcher->Start());
    trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); }; // as on X11
    Create();
    form->show();
    ASSERT_TRUE(ItemRegisters());
    const FakeStatusNotifierWatcher::Item item = watcher->Items().front();

    EXPECT_EQ(ToolTipTitle(ItemProperty(item, "ToolTip")), QStringLiteral("Zentrova"));
    const QStringList sizes = ImageSizes(ItemProperty(item, "IconPixmap"));
    EXPECT_FALSE(sizes.isEmpty());
    EXPECT_FALSE(sizes.contains(QStringLiteral("bad"))) << sizes.join(' ').toStdString();

    const QString menuPath = ItemProperty(item, "Menu").value<QDBusObjectPath>().path();
    const QDBusMessage layout = Call(item.service, menuPath, QStringLiteral("com.canonical.dbusmenu"),
        QStringLiteral("GetLayout"), { 0, -1, QStringList() });
    ASSERT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
    std::vector<DBusMenuEntry> entries;
    CollectMenuEntries(layout.arguments().value(1).value<QDBusArgument>(), entries);
    QStringList labels;
    for (const DBusMenuEntry& entry : entries) {
        labels << entry.label;
    }
    const QStringList expected
        = VisibleMenuTexts(Menu("TrayPopup")->actions()).replaceInStrings(QStringLiteral("&"), QString());
    EXPECT_EQ(labels, expected);
    EXPECT_TRUE(labels.contains(QStringLiteral("Exit")));

    EXPECT_FALSE(form->close()); // a tray is there: the window hides in it
    EXPECT_FALSE(form->isVisible());
    Call(item.service, item.path, ItemInterface, QStringLiteral("Activate"), { 0, 0 });
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->isVisible(); }, 5000));
}

// As on Wayland: nothing asks Qt about the tray until the host is on the bus, so Qt's one answer finds it.
TEST_F(TrayOnTheBus, LateWatcherTakesTheWindowWaitingMinimized)
{
    host = std::make_unique<DBusTrayHost>(QDBusConnection::sessionBus());
    trayHost = host.get();
    Create(PlaceholderPages(), true);
    form->ShowAtStart();
    for (int second = 0; second < 5; ++second) {
        clock.Advance(1000);
        scheduler->Pass();
        QTest::qWait(20);
    }
    EXPECT_TRUE(form->isVisible() && form->isMinimized());
    EXPECT_EQ(Find<QSystemTrayIcon>(QStringLiteral("TrayIcon")), nullptr);

    ASSERT_TRUE(watcher->Start());
    ASSERT_TRUE(ItemRegisters());
    clock.Advance(1000);
    scheduler->Pass();
    EXPECT_FALSE(form->isVisible());

    const FakeStatusNotifierWatcher::Item item = watcher->Items().front();
    Call(item.service, item.path, ItemInterface, QStringLiteral("Activate"), { 0, 0 });
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->isVisible() && !form->isMinimized(); }, 5000));
}

} // namespace

int main(int argc, char** argv)
{
    // The session bus is chosen when the application first uses it: the private one, set before.
    PrivateBus bus;
    if (const QString error = bus.Start(); !error.isEmpty()) {
        std::fprintf(stderr, "cannot start the bus: %s\n", qPrintable(error));
        return 1;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().toUtf8());
    qunsetenv("QT_QPA_PLATFORMTHEME"); // Qt's generic theme, whose tray is the status notifier item
    return RunWidgetTestsOnPrivateXServer(argc, argv);
}
