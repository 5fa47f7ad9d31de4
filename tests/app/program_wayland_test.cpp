// The real program under a private Wayland compositor (weston's headless backend), as it starts in a Wayland session:
// a Wayland client whose main window and ringing alarm windows map as toplevels, ending with a save.
#include "support/real_time_alarm.h"
#include "support/weston_server.h"
#include "support/xvfb_server.h"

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

namespace {

QByteArray Document(const QByteArray& alarms)
{
    return "<Config><Alarm>" + alarms
        + "</Alarm><Sounds><TickEverySecond>0</TickEverySecond><SoundEveryHour><Kind>0</Kind><FilePath></FilePath>"
          "</SoundEveryHour></Sounds><Configuration><LastActivePage>1</LastActivePage><StoreLastActive>1</"
          "StoreLastActive>"
          "<MinimizeToTray>0</MinimizeToTray><MinimizeOnStartup>0</MinimizeOnStartup><Autosave>0</Autosave>"
          "<NavigationBar>1</NavigationBar><StatusBar>1</StatusBar><Theme>1</Theme><DockForm>1</DockForm>"
          "<AutoStart>0</AutoStart></Configuration><TimeSync><LastTimeSync>0</LastTimeSync>"
          "<SyncFrequency>0</SyncFrequency></TimeSync></Config>\r\n";
}

class ProgramOnWayland : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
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

    void Start(const QByteArray& document)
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
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        process.setProcessEnvironment(env);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(folder.filePath(QStringLiteral("stderr.txt")));
        process.start(folder.filePath(QStringLiteral("zentrova")));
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
            QThread::msleep(100);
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
