// The real program under a private Wayland compositor (weston's headless backend), as it starts in a Wayland session:
// a Wayland client whose main window and ringing alarm windows map as toplevels, ending with a save.
#include "support/dbus_menu.h"
#include "support/fake_mutter_idle_monitor.h"
#include "support/fake_status_notifier_watcher.h"
#include "support/private_bus.h"
#include "support/real_time_alarm.h"
#include "support/test_application.h"
#include "support/weston_server.h"
#include "support/xvfb_server.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

namespace {

QByteArray Document(const QByteArray& alarms, const QByteArray& workTime = {}, bool toTray = false)
{
    return "<Config><WorkTime>" + workTime + "</WorkTime><Alarm>" + alarms
        + "</Alarm><Sounds><TickEverySecond>0</TickEverySecond><SoundEveryHour><Kind>0</Kind><FilePath></FilePath>"
          "</SoundEveryHour></Sounds><Configuration><LastActivePage>1</LastActivePage>"
          "<StoreLastActive>1</StoreLastActive><MinimizeToTray>"
        + (toTray ? "1" : "0") + "</MinimizeToTray><MinimizeOnStartup>" + (toTray ? "1" : "0")
        + "</MinimizeOnStartup><Autosave>0</Autosave>"
          "<NavigationBar>1</NavigationBar><StatusBar>1</StatusBar><Theme>1</Theme><DockForm>1</DockForm>"
          "<AutoStart>0</AutoStart></Configuration><TimeSync><LastTimeSync>0</LastTimeSync>"
          "<SyncFrequency>0</SyncFrequency></TimeSync></Config>\r\n";
}

class ProgramOnWayland : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        EnsureApplication<QCoreApplication>(); // the fakes on the session bus answer from its event loop
        compositor = std::make_unique<WestonServer>();
        const QString error = compositor->Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    static void TearDownTestSuite() { compositor.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEN_PROGRAM_FILE), folder.filePath(QStringLiteral("zentrova"))));
    }

    void TearDown() override { EndStartedProcess(process); }

    // sessionBus: the address of the bus the program takes as its session bus; none by default.
    void Start(const QByteArray& document, const QString& sessionBus = {}, const QStringList& arguments = {})
    {
        QFile config(folder.filePath(QStringLiteral("Config.xml")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        ASSERT_EQ(config.write(document), document.size());
        ASSERT_TRUE(config.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1), QFileDevice::FileModificationTime));
        config.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME")); // where Qt alone picks X11
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), compositor->RuntimeFolder());
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), compositor->Socket());
        env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client")); // the client's requests, on stderr
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
            sessionBus.isEmpty() ? QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")) : sessionBus);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        process.setProcessEnvironment(env);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(folder.filePath(QStringLiteral("stderr.txt")));
        process.start(folder.filePath(QStringLiteral("zentrova")), arguments);
        ASSERT_TRUE(process.waitForStarted());
    }

    QByteArray Protocol() const
    {
        QFile log(folder.filePath(QStringLiteral("stderr.txt")));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    // How many toplevels the program titled so, as the protocol log shows them.
    int Toplevels(const QString& title) const
    {
        const QRegularExpression titled(
            QStringLiteral(R"(xdg_toplevel@\d+\.set_title\("%1"\))").arg(QRegularExpression::escape(title)));
        int count = 0;
        for (QRegularExpressionMatchIterator it = titled.globalMatch(QString::fromUtf8(Protocol())); it.hasNext();
             it.next()) {
            ++count;
        }
        return count;
    }

    bool WaitFor(const std::function<bool()>& condition, int ms) const
    {
        const QDeadlineTimer deadline(ms);
        while (!condition()) {
            if (deadline.hasExpired()) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(50);
        }
        return true;
    }

    static inline std::unique_ptr<WestonServer> compositor;
    QTemporaryDir folder;
    QTemporaryDir home;
    QProcess process;
};

} // namespace

TEST_F(ProgramOnWayland, MapsItsWindowsAsAWaylandClientAndEndsWithASave)
{
    Start(Document(OnceAlarmDueIn("Wake", 6)));
    EXPECT_TRUE(WaitFor([this] { return Toplevels(QStringLiteral("Zentrova")) > 0; }, 30000))
        << Protocol().right(2000).constData();
    // Mapped: the compositor configured the surface and the program acknowledged it.
    EXPECT_TRUE(WaitFor([this] { return Protocol().contains(".ack_configure("); }, 30000));
    EXPECT_TRUE(WaitFor([this] { return Toplevels(QStringLiteral("Alarm")) > 0; }, 40000));
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    const QFileInfo saved(folder.filePath(QStringLiteral("Config.xml")));
    EXPECT_GT(saved.lastModified(), QDateTime::currentDateTime().addSecs(-120)); // written at the end
}

// As a user of a GNOME or KDE Wayland session meets it: the tray icon is a status notifier item whose menu's "Exit"
// ends the program with a save, and an automatic timer that asks for the mouse counts while the desktop's idle
// monitor reports input and stops once it has been idle for 15 s.
TEST_F(ProgramOnWayland, TrayItemAndIdleMonitorOnTheSessionBus)
{
    PrivateBus bus;
    ASSERT_EQ(bus.Start(), QString());
    FakeStatusNotifierWatcher watcher(bus.Address());
    ASSERT_TRUE(watcher.Start());
    QDBusConnection connection = QDBusConnection::connectToBus(bus.Address(), QStringLiteral("mutter"));
    FakeMutter mutter;
    ASSERT_TRUE(connection.registerObject(QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"), &mutter,
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    ASSERT_TRUE(connection.registerService(QStringLiteral("org.gnome.Mutter.IdleMonitor")));

    // A program of a name nothing else on the machine runs: a copy of sleep.
    const QString probe = folder.filePath(QStringLiteral("ztwlprobe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), probe));
    QProcess running;
    running.start(probe, { QStringLiteral("300") });
    ASSERT_TRUE(running.waitForStarted());
    const QByteArray timer = "<Project><Title>Auto</Title><Kind>1</Kind><MouseActivity>1</MouseActivity>"
                             "<KeybActivity>0</KeybActivity><Status>0</Status><TimeWorked>0</TimeWorked>"
                             "<TimeNow>0</TimeNow><ProgramsRunning><Name>ztwlprobe</Name></ProgramsRunning></Project>";
    mutter.idleMs = 0; // input all the time
    Start(Document({}, timer, true), bus.Address(), { QStringLiteral("--minimized") });
    ASSERT_TRUE(WaitFor([&watcher] { return !watcher.Items().empty(); }, 30000));
    const FakeStatusNotifierWatcher::Item item = watcher.Items().front();

    // Started into the tray: no window until the item is clicked.
    WaitFor([] { return false; }, 3000);
    EXPECT_EQ(Toplevels(QStringLiteral("Zentrova")), 0);
    connection.call(QDBusMessage::createMethodCall(item.service, item.path,
                        QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"))
            << 0 << 0,
        QDBus::NoBlock);
    EXPECT_TRUE(WaitFor([this] { return Toplevels(QStringLiteral("Zentrova")) > 0; }, 15000));
    WaitFor([] { return false; }, 3000);
    mutter.idleMs = 600000; // no input from now on
    WaitFor([] { return false; }, 25000);

    QDBusMessage get = QDBusMessage::createMethodCall(
        item.service, item.path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
    const QDBusMessage menu = connection.call(get);
    ASSERT_EQ(menu.type(), QDBusMessage::ReplyMessage) << menu.errorMessage().toStdString();
    const QString menuPath = menu.arguments().value(0).value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
    QDBusMessage layout = QDBusMessage::createMethodCall(
        item.service, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
    layout << 0 << -1 << QStringList();
    const QDBusMessage reply = connection.call(layout);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    std::vector<DBusMenuEntry> entries;
    CollectMenuEntries(reply.arguments().value(1).value<QDBusArgument>(), entries);
    const auto exit = std::find_if(
        entries.begin(), entries.end(), [](const DBusMenuEntry& e) { return e.label == QStringLiteral("Exit"); });
    ASSERT_NE(exit, entries.end());
    QDBusMessage clicked = QDBusMessage::createMethodCall(
        item.service, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"));
    clicked << exit->id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
    connection.call(clicked, QDBus::NoBlock);

    ASSERT_TRUE(WaitFor([this] { return process.state() == QProcess::NotRunning; }, 20000));
    running.kill();
    running.waitForFinished();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    QFile saved(folder.filePath(QStringLiteral("Config.xml")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString document = QString::fromUtf8(saved.readAll());
    const QRegularExpression session(QStringLiteral(R"(<Started>([\d.]+)</Started><Finished>([\d.]+)</Finished>)"));
    QRegularExpressionMatchIterator sessions = session.globalMatch(document);
    ASSERT_TRUE(sessions.hasNext()) << document.toStdString();
    const QRegularExpressionMatch first = sessions.next();
    EXPECT_FALSE(sessions.hasNext()) << document.toStdString(); // it stopped once, and nothing started it again
    const double seconds = (first.captured(2).toDouble() - first.captured(1).toDouble()) * 86400;
    // About 6 s of input and the 15 s after it; not the whole half minute the program ran.
    EXPECT_GT(seconds, 15) << document.toStdString();
    EXPECT_LT(seconds, 28) << document.toStdString();
}
