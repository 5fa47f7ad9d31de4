// The real program under a private X server: how it starts, ends, saves, and keeps to one instance.
#include "support/xvfb_suite.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

// A configuration block shared by most documents here: minimize on startup on, tray minimizing
// off, autosave and sync off. It is spliced into Config after any WorkTime, and Written expects
// the program to save it back byte for byte.
const QByteArray Settings
    = "<Configuration><LastActivePage>0</LastActivePage><StoreLastActive>1</StoreLastActive>"
      "<MinimizeToTray>0</MinimizeToTray><MinimizeOnStartup>1</MinimizeOnStartup>"
      "<Autosave>0</Autosave><NavigationBar>1</NavigationBar><StatusBar>1</StatusBar><Theme>1</Theme>"
      "<DockForm>1</DockForm><AutoStart>0</AutoStart></Configuration>"
      "<TimeSync><LastTimeSync>0</LastTimeSync><SyncFrequency>0</SyncFrequency></TimeSync>"
      "<Sounds><TickEverySecond>0</TickEverySecond><SoundEveryHour><Kind>0</Kind><FilePath>/sounds/bell.wav</FilePath>"
      "</SoundEveryHour></Sounds>";
// Every element the features read: a missing one would be created empty and written at the next save.
const QByteArray Features = "<Alarm/>";
// The world clock list's first filling creates the missing WorldTime element, as every first touch does.
const QByteArray Created = "<WorldTime/>";
// A hand-indented document with an XML declaration and a running project; the tests expect
// Backup.xml to equal it exactly and Config.xml to take the program's compact form.
const QByteArray Indented
    = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config>\n  <WorkTime>\n    <Project>"
      "<Title>Caf\xc3\xa9 &amp; co</Title><Kind>0</Kind><Status>1</Status><TimeWorked>0</TimeWorked>"
      "<TimeNow>5</TimeNow></Project>\n  </WorkTime>\n  "
    + Settings + Features + "\n</Config>\n";
// The saved project was running with nothing counted yet: the start stops it and records no work session.
const QByteArray Written
    = "<Config><WorkTime><Project><Title>Caf\xc3\xa9 &amp; co</Title><Kind>0</Kind><Status>0</Status>"
      "<TimeWorked>0</TimeWorked><TimeNow>5</TimeNow></Project></WorkTime>"
    + Settings + Features + Created + "</Config>\r\n";
// Used both as the wait for a window to appear and as the wait for a process to end.
constexpr int WindowTimeoutMs = 20000;

class ProgramFixture : public XvfbSuite
{
protected:
    void SetUp() override
    {
        // Each test runs a copy of the built program in a fresh temporary folder; the tests write
        // Config.xml there and read both saved files back from it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEN_PROGRAM_FILE), Folder() + QStringLiteral("zentrova")));
        // The folder passed to the program as XDG_RUNTIME_DIR.
        QDir().mkpath(runtime.path());
    }

    void TearDown() override
    {
        // Kills any program that a failed assertion left running, so none outlives the test's
        // temporary folders.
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
        // A missing file reads as the marker <missing>, which no expected content equals, so a
        // comparison fails with a readable value.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QProcessEnvironment Environment() const
    {
        // Points the program at the suite's X server and gives it a home, a config folder and a
        // runtime folder of its own; removing the platform and Wayland variables keeps it on that
        // X display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server->Display()));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

    // channels: ForwardedErrorChannel passes the program's standard error on; SeparateChannels keeps it to read.
    QProcess& Start(
        const QStringList& arguments = {}, QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel)
    {
        // Processes are held through unique_ptr, so the returned reference stays valid when a
        // later Start grows the vector.
        processes.push_back(std::make_unique<QProcess>());
        QProcess& process = *processes.back();
        process.setProcessEnvironment(Environment());
        process.setProcessChannelMode(channels);
        process.start(Folder() + QStringLiteral("zentrova"), arguments);
        process.waitForStarted();
        return process;
    }

    int XdoTool(const QStringList& arguments, QByteArray* output = nullptr)
    {
        QProcess tool;
        tool.setProcessEnvironment(Environment());
        tool.start(QStringLiteral("xdotool"), arguments);
        // A hung tool is killed and reported as -1, a value outside the range of exit codes.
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
            // The title is anchored at both ends, so a name such as Alarm matches only that whole
            // title and not a title that contains the word.
            if (XdoTool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                            QLatin1Char('^') + title + QLatin1Char('$') },
                    &ids)
                    == 0
                && !ids.isEmpty()) {
                // Several matches give several lines, and the first id is taken.
                return ids.split('\n').first();
            }
            // Polls every 100 ms until a window appears or the timeout passes.
            QThread::msleep(100);
        } while (timer.elapsed() < timeoutMs);
        return {};
    }

    static int WaitForExit(QProcess& process)
    {
        if (!process.waitForFinished(WindowTimeoutMs)) {
            // -1000 for still running and -2000 for a crash are kept apart from the real statuses
            // the tests expect: 0, 1 and 2.
            return -1000;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2000;
    }

    QTemporaryDir folder;
    QTemporaryDir home;
    QTemporaryDir runtime;
    std::vector<std::unique_ptr<QProcess>> processes;
};

} // namespace

TEST_F(ProgramFixture, ExitCommandSavesBothFilesInTheirExactForm)
{
    WriteFile(QStringLiteral("Config.xml"), Indented);
    QProcess& program = Start();
    const QByteArray window = WaitForWindow(QStringLiteral("Zentrova"));
    ASSERT_FALSE(window.isEmpty());
    // Focusing first makes the keys go to the main window, and --sync waits until the focus is in
    // place.
    XdoTool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(window) });
    // Alt+G opens the General menu and x picks its Exit item; the 200 ms between keys lets the
    // menu open first.
    XdoTool({ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("200"), QStringLiteral("alt+g"),
        QStringLiteral("x") });
    EXPECT_EQ(WaitForExit(program), 0);
    // The backup is the file as it was read, declaration and indentation included.
    EXPECT_EQ(ReadFile(QStringLiteral("Backup.xml")), Indented);
    // The saved form has no declaration or indentation and ends in CR LF. It adds the Alarm and
    // WorldTime elements and has the running project stopped.
    EXPECT_EQ(ReadFile(QStringLiteral("Config.xml")), Written);
}

TEST_F(ProgramFixture, TerminationSignalSavesAndEndsCleanly)
{
    WriteFile(QStringLiteral("Config.xml"), Indented);
    QProcess& program = Start();
    ASSERT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    // SIGTERM gives an orderly end: status 0 and the same saved form as the Exit command.
    EXPECT_EQ(WaitForExit(program), 0);
    EXPECT_EQ(ReadFile(QStringLiteral("Config.xml")), Written);
    // The instance was released: the next start runs.
    QProcess& next = Start();
    EXPECT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    ::kill(static_cast<pid_t>(next.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(next), 0);
}

TEST_F(ProgramFixture, TerminationWithAFailingSaveLogsAndEndsWithStatusOne)
{
    WriteFile(QStringLiteral("Config.xml"), Indented);
    QProcess& program = Start({}, QProcess::SeparateChannels);
    ASSERT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    // A directory with something inside stands where the backup goes, so writing the backup fails
    // with Is a directory.
    ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("Backup.xml/blocked"))); // nothing can replace it
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    // The failed save ends the program with status 1 and one log line under the save category.
    EXPECT_EQ(WaitForExit(program), 1);
    const QByteArray logged = program.readAllStandardError();
    EXPECT_TRUE(logged.contains(
        QByteArray("zentrova.save: Cannot write the backup '" + Folder().toUtf8() + "Backup.xml': Is a directory\n")))
        << logged.toStdString();
    // Config.xml is written all the same.
    EXPECT_EQ(ReadFile(QStringLiteral("Config.xml")), Written);
}

TEST_F(ProgramFixture, SecondStartShowsTheHiddenFirstAndEnds)
{
    // Hiding needs a tray to come back from; without one the program would only minimize.
    QProcess tray;
    QProcessEnvironment trayEnvironment = Environment();
    tray.setProcessEnvironment(trayEnvironment);
    // A system tray on the same private display, for the first program to hide into.
    tray.start(QStringLiteral("trayer"), { QStringLiteral("--SetDockType"), QStringLiteral("false") });
    ASSERT_TRUE(tray.waitForStarted(10000)) << "trayer: " << tray.errorString().toStdString();
    QElapsedTimer waited;
    waited.start();
    QByteArray trayWindow;
    // Polls every 50 ms for the tray's window, up to the window timeout.
    while (trayWindow.isEmpty() && waited.elapsed() < WindowTimeoutMs) {
        XdoTool({ QStringLiteral("search"), QStringLiteral("--classname"), QStringLiteral("trayer") }, &trayWindow);
        QThread::msleep(50);
    }
    ASSERT_FALSE(trayWindow.isEmpty());

    WriteFile(QStringLiteral("Config.xml"), Indented);
    QProcess& first = Start({ QStringLiteral("minimize") });
    // With MinimizeOnStartup 1 in Settings and a tray present, the first program shows no visible
    // window within 1.5 s.
    EXPECT_TRUE(WaitForWindow(QStringLiteral("Zentrova"), 1500).isEmpty());
    // Started from a launcher, the second start passes its startup id on with the wake-up.
    qputenv("DESKTOP_STARTUP_ID", "launcher-42-host-zentrova-0_TIME1000");
    QProcess& second = Start();
    // Unset at once, so later starts, whose environment is copied from this process, do not pass
    // it on.
    qunsetenv("DESKTOP_STARTUP_ID");
    // The second start ends with status 0 by itself, and the first program, still running, shows
    // its window.
    EXPECT_EQ(WaitForExit(second), 0);
    EXPECT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);
    EndStartedProcess(tray);
}

TEST_F(ProgramFixture, CrashedInstanceDoesNotBlockTheNextStart)
{
    WriteFile(QStringLiteral("Config.xml"), Indented);
    QProcess& crashed = Start();
    ASSERT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    ::kill(static_cast<pid_t>(crashed.processId()), SIGKILL);
    crashed.waitForFinished(5000);
    EXPECT_EQ(ReadFile(QStringLiteral("Config.xml")), Indented); // nothing was saved
    // The killed instance leaves nothing that stops the next start from running.
    QProcess& next = Start();
    EXPECT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    EXPECT_EQ(next.state(), QProcess::Running);
}

TEST_F(ProgramFixture, BrokenConfigFallsBackToTheBackupSilently)
{
    // A truncated document cannot be read, while Backup.xml holds a good one.
    WriteFile(QStringLiteral("Config.xml"), "<Config><WorkTime>");
    WriteFile(QStringLiteral("Backup.xml"), Indented);
    QProcess& program = Start();
    EXPECT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    // A short check that no Fatal error box appeared.
    EXPECT_TRUE(WaitForWindow(QStringLiteral("Fatal error"), 500).isEmpty());
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(program), 0);
    EXPECT_EQ(ReadFile(QStringLiteral("Config.xml")), Written);
    EXPECT_EQ(ReadFile(QStringLiteral("Backup.xml")), Indented); // the broken file never replaces a good backup
}

TEST_F(ProgramFixture, BothFilesBrokenShowFatalErrorWithoutAWindow)
{
    WriteFile(QStringLiteral("Config.xml"), "<Config><WorkTime>");
    // Config.xml is truncated and the backup's root is not Config, so neither one loads.
    WriteFile(QStringLiteral("Backup.xml"), "<Other/>");
    QProcess& program = Start();
    const QByteArray box = WaitForWindow(QStringLiteral("Fatal error"));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(WaitForWindow(QStringLiteral("Zentrova"), 500).isEmpty());
    XdoTool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(box) });
    // Return closes the box; the program then ends with status 1 and leaves the backup untouched.
    XdoTool({ QStringLiteral("key"), QStringLiteral("Return") });
    EXPECT_EQ(WaitForExit(program), 1);
    EXPECT_EQ(ReadFile(QStringLiteral("Backup.xml")), "<Other/>");
}

namespace {

// How a test ends the program: a termination signal, or the Exit command of the General menu.
enum class Ending
{
    Signal,
    ExitCommand,
};

} // namespace

// Runs the running-timer test once for each way of ending.
class RunningTimerAtEnd : public ProgramFixture, public ::testing::WithParamInterface<Ending>
{ };

TEST_P(RunningTimerAtEnd, RecordsTheWorkSessionOfARunningTimer)
{
    // A program of a name nothing else on the machine runs: a copy of sleep.
    const QString probe = Folder() + QStringLiteral("ztprobe");
    // The rule in the document below watches for a process named ztprobe; sleep 60 keeps one alive
    // while the test runs.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), probe));
    QProcess running;
    running.start(probe, { QStringLiteral("60") });
    ASSERT_TRUE(running.waitForStarted());
    // Kind 1 with a ProgramsRunning rule and the timer stopped, so it is the program that starts
    // the timer when it finds ztprobe running.
    WriteFile(QStringLiteral("Config.xml"),
        "<Config><WorkTime><Project><Title>Auto</Title><Kind>1</Kind><MouseActivity>0</MouseActivity>"
        "<KeybActivity>0</KeybActivity><Status>0</Status><TimeWorked>0</TimeWorked><TimeNow>0</TimeNow>"
        "<ProgramsRunning><Name>ztprobe</Name></ProgramsRunning></Project></WorkTime>"
            + Settings + "</Config>");
    QProcess& program = Start();
    const QByteArray window = WaitForWindow(QStringLiteral("Zentrova"));
    ASSERT_FALSE(window.isEmpty());
    QThread::msleep(2500); // the rule starts the timer at the first tick; it counts from the next
    if (GetParam() == Ending::Signal) {
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    } else {
        XdoTool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(window) });
        XdoTool({ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("200"), QStringLiteral("alt+g"),
            QStringLiteral("x") });
    }
    EXPECT_EQ(WaitForExit(program), 0);
    running.kill();
    running.waitForFinished();
    const QByteArray saved = ReadFile(QStringLiteral("Config.xml"));
    // Ending with the timer running records exactly one work session, stops the timer, resets
    // TimeWorked to 0 and leaves a nonzero TimeNow.
    EXPECT_EQ(saved.count("<ASession>"), 1) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<Status>0</Status><TimeWorked>0</TimeWorked>")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("<TimeNow>0</TimeNow>")) << saved.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Endings, RunningTimerAtEnd, ::testing::Values(Ending::Signal, Ending::ExitCommand),
    [](const ::testing::TestParamInfo<Ending>& ending) {
        // Names the two instances in the test output.
        return ending.param == Ending::Signal ? std::string("Sigterm") : std::string("ExitCommand");
    });

TEST_F(ProgramFixture, AfterAKillTheNextStartRecordsTheWorkSessionTheLastSaveHeld)
{
    // What an autosave leaves of a running timer when the program is then killed.
    WriteFile(QStringLiteral("Config.xml"),
        "<Config><WorkTime><Project><Title>M</Title><Kind>0</Kind><Status>1</Status><TimeWorked>30</TimeWorked>"
        "<TimeNow>90</TimeNow></Project></WorkTime>"
            + Settings + "</Config>");
    // The document holds a running timer with TimeWorked 30 and TimeNow 90, as an autosave would
    // leave it.
    QProcess& program = Start();
    ASSERT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(program), 0);
    const QByteArray saved = ReadFile(QStringLiteral("Config.xml"));
    // The start stops the timer and records a session from it; TimeWorked goes back to 0 and
    // TimeNow keeps 90.
    EXPECT_TRUE(saved.contains("<Status>0</Status><TimeWorked>0</TimeWorked><TimeNow>90</TimeNow>"))
        << saved.toStdString();
    EXPECT_EQ(saved.count("<ASession>"), 1) << saved.toStdString();
}

TEST_F(ProgramFixture, AKillAfterAnAutosaveLosesNoWorkSession)
{
    const QString probe = Folder() + QStringLiteral("ztprobe");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), probe));
    QProcess running;
    running.start(probe, { QStringLiteral("120") });
    ASSERT_TRUE(running.waitForStarted());
    QByteArray settings = Settings;
    settings.replace("<Autosave>0</Autosave>", "<Autosave>1</Autosave>"); // every minute
    const QByteArray document
        = "<Config><WorkTime><Project><Title>Auto</Title><Kind>1</Kind><MouseActivity>0</MouseActivity>"
          "<KeybActivity>0</KeybActivity><Status>0</Status><TimeWorked>0</TimeWorked><TimeNow>0</TimeNow>"
          "<ProgramsRunning><Name>ztprobe</Name></ProgramsRunning></Project></WorkTime>"
        + settings + "</Config>";
    WriteFile(QStringLiteral("Config.xml"), document);
    QProcess& killed = Start();
    ASSERT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    QElapsedTimer waited;
    waited.start();
    // Polls every 500 ms, up to 90 s, until the file on disk differs from what was written, which
    // means the first autosave has happened.
    while (ReadFile(QStringLiteral("Config.xml")) == document && waited.elapsed() < 90000) {
        QThread::msleep(500);
    }
    // The autosave must have caught the timer running.
    ASSERT_TRUE(ReadFile(QStringLiteral("Config.xml")).contains("<Status>1</Status>")) << "no autosave";
    ::kill(static_cast<pid_t>(killed.processId()), SIGKILL);
    killed.waitForFinished(5000);
    running.kill(); // the next start's rule finds it gone and starts nothing
    running.waitForFinished();

    QProcess& next = Start();
    ASSERT_FALSE(WaitForWindow(QStringLiteral("Zentrova")).isEmpty());
    ::kill(static_cast<pid_t>(next.processId()), SIGTERM);
    EXPECT_EQ(WaitForExit(next), 0);
    const QByteArray saved = ReadFile(QStringLiteral("Config.xml"));
    // The session held by the autosave is recorded once, by the next start and its orderly end.
    EXPECT_EQ(saved.count("<ASession>"), 1) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<Status>0</Status><TimeWorked>0</TimeWorked>")) << saved.toStdString();
}

// A once alarm due a few seconds after the start rings in its own "Alarm" window; Enter answers Stop, and the exit
// saves the document without it.
TEST_F(ProgramFixture, OnceAlarmRingsAndStopRemovesIt)
{
    // Due five seconds from now, in local time.
    const QDateTime due = QDateTime::currentDateTime().addSecs(5);
    const QDateTime wall(due.date(), due.time(), Qt::UTC); // the wall-clock fields as a day count
    // Milliseconds from the day-count epoch to the local wall time, read as UTC so no zone offset
    // enters, divided by 86,400,000 a day: a wall time of noon gives a fraction of 0.5.
    const double dueDays = QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC).msecsTo(wall) / 86400000.0;
    // Eight decimals give steps of 1e-8 day, under a millisecond; Kind 0 has every day set, and
    // the sound file does not exist.
    WriteFile(QStringLiteral("Config.xml"),
        "<Config>" + Settings + "<Alarm><AlarmInfo><Title>Tea</Title><Time>" + QByteArray::number(dueDays, 'f', 8)
            + "</Time><Sound>/no/such.wav</Sound><Occurence><Kind>0</Kind><Days><Sunday>1</Sunday><Monday>1</"
              "Monday>"
              "<Tuesday>1</Tuesday><Wednesday>1</Wednesday><Thursday>1</Thursday><Friday>1</Friday>"
              "<Saturday>1</Saturday></Days></Occurence></AlarmInfo></Alarm></Config>");
    QProcess& program = Start();
    const QByteArray mainWindow = WaitForWindow(QStringLiteral("Zentrova"));
    ASSERT_FALSE(mainWindow.isEmpty());
    const QByteArray ringing = WaitForWindow(QStringLiteral("Alarm"));
    ASSERT_FALSE(ringing.isEmpty());
    // Prints how long after the due moment the ringing window appeared, without checking it.
    std::printf("due moment to the ringing window mapped: %lld ms\n",
        static_cast<long long>(due.msecsTo(QDateTime::currentDateTime())));
    XdoTool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(ringing) });
    XdoTool({ QStringLiteral("key"), QStringLiteral("Return") });
    QElapsedTimer answered;
    answered.start();
    // Spins until the Alarm window is gone; each check returns at once while the window is present
    // and waits up to 100 ms once it is gone.
    while (!WaitForWindow(QStringLiteral("Alarm"), 100).isEmpty() && answered.elapsed() < WindowTimeoutMs) { }
    EXPECT_TRUE(WaitForWindow(QStringLiteral("Alarm"), 100).isEmpty());
    XdoTool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(mainWindow) });
    XdoTool({ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("200"), QStringLiteral("alt+g"),
        QStringLiteral("x") });
    EXPECT_EQ(WaitForExit(program), 0);
    const QByteArray saved = ReadFile(QStringLiteral("Config.xml"));
    // The saved file starts with its root element, with no declaration, and no longer holds the
    // alarm.
    EXPECT_TRUE(saved.startsWith("<Config>")) << saved.left(100).toStdString();
    EXPECT_FALSE(saved.contains("<AlarmInfo>")) << saved.toStdString();
}

namespace {

// Runs the program with one argument and no display to open; false when it did not end in time.
bool RunWithoutADisplay(QProcess& program, const char* argument)
{
    // A copy of the test's environment with no display or platform choice, so the program has no
    // display to open.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ZEN_PROGRAM_FILE), { QString::fromLatin1(argument) });
    // Waits up to ten seconds; false means the program was still running then.
    return program.waitForFinished(10000);
}

} // namespace

TEST(CommandLine, HelpAndVersionAnswerWithoutADisplay)
{
    // Both help spellings print the same start of the usage text; --version prints the name and
    // the build's ZEN_VERSION, joined with the literals at compile time.
    const std::pair<const char*, const char*> cases[] = {
        { "--help", "Usage: zentrova [--minimized]" },
        { "-h", "Usage: zentrova [--minimized]" },
        { "--version", "zentrova " ZEN_VERSION "\n" },
    };
    for (const auto& [argument, output] : cases) {
        QProcess program;
        ASSERT_TRUE(RunWithoutADisplay(program, argument)) << argument;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << argument;
        EXPECT_EQ(program.exitCode(), 0) << argument;
        EXPECT_TRUE(program.readAllStandardOutput().startsWith(output)) << argument;
    }
}

TEST(CommandLine, AnUnknownOptionIsRefusedWithoutADisplay)
{
    // minimized without dashes is unknown too, just like --foo.
    for (const char* argument : { "--foo", "minimized" }) {
        QProcess program;
        ASSERT_TRUE(RunWithoutADisplay(program, argument)) << argument;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << argument; // no abort for want of a display
        // Status 2, the usage text on standard error and nothing on standard output.
        EXPECT_EQ(program.exitCode(), 2) << argument;
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty()) << argument;
        EXPECT_TRUE(program.readAllStandardError().contains("Usage: zentrova [--minimized]")) << argument;
    }
}
