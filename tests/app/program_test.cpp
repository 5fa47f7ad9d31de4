// The real program under a private X server: how it starts, ends, saves, and keeps to one instance.
#include "support/xvfb_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

const QByteArray Settings
    = "<Configuration><LastActivePage>0</LastActivePage><StoreLastActive>1</StoreLastActive>"
      "<MinimizeToTray>0</MinimizeToTray><MinimizeOnStartup>1</MinimizeOnStartup>"
      "<Autosave>0</Autosave><NavigationBar>1</NavigationBar><StatusBar>1</StatusBar></Configuration>"
      "<TimeSync><LastTimeSync>0</LastTimeSync><SyncFrequency>0</SyncFrequency></TimeSync>"
      "<Sounds><TickEverySecond>0</TickEverySecond><SoundEveryHour><Kind>0</Kind><FilePath>/sounds/bell.wav</FilePath>"
      "</SoundEveryHour></Sounds>";
const QByteArray Indented = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config>\n  <WorkTime>\n    <Project>"
                            "<Title>Caf\xc3\xa9 &amp; co</Title><Status>1</Status></Project>\n  </WorkTime>\n  "
    + Settings + "\n</Config>\n";
const QByteArray Written = "<Config><WorkTime><Project><Title>Caf\xc3\xa9 &amp; co</Title><Status>1</Status></Project>"
                           "</WorkTime>"
    + Settings + "</Config>\r\n";
constexpr int WindowTimeoutMs = 20000;

class ProgramFixture : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        server = std::make_unique<XvfbServer>();
        const QString error = server->Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    static void TearDownTestSuite() { server.reset(); }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEN_PROGRAM_FILE), Folder() + QStringLiteral("zentrova")));
        QDir().mkpath(runtime.path());
    }

    void TearDown() override
    {
        for (auto& process : processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    QString Folder() const { return folder.path() + QLatin1Char('/'); }

    void WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(Folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadFile(const QString& name)
    {
        QFile file(Folder() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server->Display()));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

    QProcess& Start(const QStringList& arguments = {})
    {
        processes.push_back(std::make_unique<QProcess>());
        QProcess& process = *processes.back();
        process.setProcessEnvironment(Environment());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(Folder() + QStringLiteral("zentrova"), arguments);
        process.waitForStarted();
        return process;
    }

    int XdoTool(const QStringList& arguments, QByteArray* output = nullptr)
    {
        QProcess tool;
        tool.setProcessEnvironment(Environment());
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(10000)) {
            tool.kill();
            tool.waitForFinished();
            return -1;
        }
        if (output) {
            *output = tool.readAllStandardOutput().trimmed();
        }
        return tool.exitCode();
    }

    // The id of the visible top-level window with exactly this title, once it appears; empty after the timeout.
    QByteArray WaitForWindow(const QString& title, int timeoutMs = WindowTimeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        do {
            QByteArray ids;
            if (XdoTool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                            QLatin1Char('^') + title + QLatin1Char('$') },
                    &ids)
                    == 0
                && !ids.isEmpty()) {
                return ids.split('\n').first();
            }
            QThread::msleep(100);
        } while (timer.elapsed() < timeoutMs);
        return {};
    }

    static int WaitForExit(QProcess& process)
    {
        if (!process.waitForFinished(WindowTimeoutMs)) {
            return -1000;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2000;
    }

    static std::unique_ptr<XvfbServer> server;
    QTemporaryDir folder;
    QTemporaryDir home;
    QTemporaryDir runtime;
    std::vector<std::unique_ptr<QProcess>> processes;
};

std::unique_ptr<XvfbServer> ProgramFixture::server;

} // namespace

TEST_F(ProgramFixture, ExitCommandSavesBothFilesInTheirExactForm)
{
    WriteFile(QStringLiteral("Config.xml"), Indented);
    QProcess& program = Start();
    const QByteArray window = WaitForWindow(QStringLiteral("Zentrova"));
    ASSERT_FALSE(window.isEmpty());
    XdoTool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(window) });
    XdoTool({ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("200"), QStringLiteral("alt+g"),
        QStringLiteral("x") });
    EXPECT_EQ(WaitForExit(program), 0);
    EXPECT_EQ(ReadFile(QStringLiteral("Backup.xml")), Indented);
    EXPECT_EQ(ReadFile(QStringLiteral("Config.xml")), Written);
}

TEST_F(ProgramFixture, TerminationSignalSavesAndEndsCleanly)
{
    WriteFile(QStringLiteral("Config.xml"), Indented);
    QProcess& program = Start();
    ASSERT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(program), 0);
    EXPECT_EQ(ReadFile(QStringLiteral("Config.xml")), Written);
    // The instance was released: the next start runs.
    QProcess& next = Start();
    EXPECT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    ::kill(static_cast<pid_t>(next.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(next), 0);
}

TEST_F(ProgramFixture, SecondStartShowsTheHiddenFirstAndEnds)
{
    WriteFile(QStringLiteral("Config.xml"), Indented);
    QProcess& first = Start({ QStringLiteral("minimize") });
    EXPECT_TRUE(WaitForWindow(QStringLiteral("Zentrova"), 1500).isEmpty());
    QProcess& second = Start();
    EXPECT_EQ(WaitForExit(second), 0);
    EXPECT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(ProgramFixture, CrashedInstanceDoesNotBlockTheNextStart)
{
    WriteFile(QStringLiteral("Config.xml"), Indented);
    QProcess& crashed = Start();
    ASSERT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    ::kill(static_cast<pid_t>(crashed.processId()), SIGKILL);
    crashed.waitForFinished(5000);
    EXPECT_EQ(ReadFile(QStringLiteral("Config.xml")), Indented); // nothing was saved
    QProcess& next = Start();
    EXPECT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    EXPECT_EQ(next.state(), QProcess::Running);
}

TEST_F(ProgramFixture, BrokenConfigFallsBackToTheBackupSilently)
{
    WriteFile(QStringLiteral("Config.xml"), "<Config><WorkTime>");
    WriteFile(QStringLiteral("Backup.xml"), Indented);
    QProcess& program = Start();
    EXPECT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    EXPECT_TRUE(WaitForWindow(QStringLiteral("Fatal error"), 500).isEmpty());
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(program), 0);
    EXPECT_EQ(ReadFile(QStringLiteral("Config.xml")), Written);
    EXPECT_EQ(ReadFile(QStringLiteral("Backup.xml")), Indented); // the broken file never replaces a good backup
}

TEST_F(ProgramFixture, BothFilesBrokenShowFatalErrorWithoutAWindow)
{
    WriteFile(QStringLiteral("Config.xml"), "<Config><WorkTime>");
    WriteFile(QStringLiteral("Backup.xml"), "<Other/>");
    QProcess& program = Start();
    const QByteArray box = WaitForWindow(QStringLiteral("Fatal error"));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(WaitForWindow(QStringLiteral("Zentrova"), 500).isEmpty());
    XdoTool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(box) });
    XdoTool({ QStringLiteral("key"), QStringLiteral("Return") });
    EXPECT_EQ(WaitForExit(program), 1);
    EXPECT_EQ(ReadFile(QStringLiteral("Backup.xml")), "<Other/>");
}
