// The real program under a private X server, its sound going to SDL's disk driver: the ticks come out once a
// second, and a program that makes no sound never maps SDL.
#include "support/fifo_reader.h"
#include "support/real_time_alarm.h"
#include "support/xvfb_suite.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

QByteArray Document(const QByteArray& tick, const QByteArray& alarms = "<Alarm/>")
{
    return "<Config>" + alarms + "<Sounds><TickEverySecond>" + tick
        + "</TickEverySecond><SoundEveryHour><Kind>0</Kind><FilePath></FilePath></SoundEveryHour></Sounds>"
          "<Configuration><LastActivePage>3</LastActivePage><StoreLastActive>1</StoreLastActive>"
          "<MinimizeToTray>0</MinimizeToTray><MinimizeOnStartup>0</MinimizeOnStartup><Autosave>0</Autosave>"
          "<NavigationBar>1</NavigationBar><StatusBar>1</StatusBar><Theme>1</Theme><DockForm>1</DockForm><AutoStart>0</"
          "AutoStart></Configuration>"
          "<TimeSync><LastTimeSync>0</LastTimeSync><SyncFrequency>0</SyncFrequency></TimeSync></Config>\r\n";
}

// Sounds separated by at least 300 ms of silence in a capture of 16-bit stereo frames at 44.1 kHz.
int CountSounds(const QByteArray& capture)
{
    constexpr long Gap = 44100 * 3 / 10;
    constexpr qsizetype FrameBytes = 4;
    long lastSounding = -Gap;
    int sounds = 0;
    for (qsizetype at = 0; at + FrameBytes <= capture.size(); at += FrameBytes) {
        if (std::abs(qFromLittleEndian<std::int16_t>(capture.constData() + at)) > 4) {
            const long frame = static_cast<long>(at / FrameBytes);
            sounds += frame - lastSounding >= Gap ? 1 : 0;
            lastSounding = frame;
        }
    }
    return sounds;
}

bool SdlMapped(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libSDL2");
}

class ProgramSoundsTest : public XvfbSuite
{
protected:
    void SetUp() override
    {
        const QString program = QStringLiteral(ZEN_PROGRAM_DIR "/");
        ASSERT_TRUE(QFile::copy(program + QStringLiteral("zentrova"), Folder() + QStringLiteral("zentrova")));
        ASSERT_TRUE(
            QFile::copy(program + QStringLiteral("zen_sound_sdl.so"), Folder() + QStringLiteral("zen_sound_sdl.so")));
        QDir().mkpath(Folder() + QStringLiteral("Sound"));
        for (const QString& name : { QStringLiteral("Sound/ClockTick.wav"), QStringLiteral("Sound/Alarm.wav") }) {
            ASSERT_TRUE(QFile::copy(program + name, Folder() + name));
        }
    }

    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            EndStartedProcess(process);
        }
    }

    QString Folder() const { return folder.path() + QLatin1Char('/'); }

    // device: where SDL's disk driver writes the sound.
    void Start(const QByteArray& document, const QString& device = {})
    {
        QFile config(Folder() + QStringLiteral("Config.xml"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(document);
        config.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server->Display()));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
        env.insert(QStringLiteral("SDL_DISKAUDIOFILE"), device.isEmpty() ? Capture() : device);
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(Folder() + QStringLiteral("zentrova"));
        ASSERT_TRUE(process.waitForStarted());
    }

    int Terminate()
    {
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        if (!process.waitForFinished(20000)) {
            return -1000;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2000;
    }

    // How many visible windows have exactly this title.
    int VisibleWindows(const QString& title) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server->Display()));
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                QLatin1Char('^') + title + QLatin1Char('$') });
        if (!tool.waitForFinished(10000)) {
            tool.kill();
            tool.waitForFinished();
            return 0;
        }
        const QByteArray ids = tool.readAllStandardOutput().trimmed();
        return ids.isEmpty() ? 0 : static_cast<int>(ids.count('\n')) + 1;
    }

    QString Capture() const { return folder.path() + QStringLiteral("/capture.raw"); }

    QTemporaryDir folder;
    QTemporaryDir home;
    QTemporaryDir runtime;
    QProcess process;
};

} // namespace

TEST_F(ProgramSoundsTest, TicksComeOutEverySecond)
{
    Start(Document("1"));
    // Real time: the program runs on the system clock. The count starts once the device is open, which a loaded
    // machine may take a while to reach.
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(Capture()) && waited.elapsed() < 30000) {
        QThread::msleep(50);
    }
    ASSERT_TRUE(QFile::exists(Capture()));
    QThread::msleep(4500);
    EXPECT_TRUE(SdlMapped(process.processId()));
    EXPECT_EQ(Terminate(), 0);
    QFile capture(Capture());
    ASSERT_TRUE(capture.open(QIODevice::ReadOnly));
    const int ticks = CountSounds(capture.readAll());
    EXPECT_GE(ticks, 3);
    EXPECT_LE(ticks, 6);
}

TEST_F(ProgramSoundsTest, SilentProgramNeverMapsSdl)
{
    Start(Document("0"));
    QThread::msleep(2500);
    EXPECT_FALSE(SdlMapped(process.processId()));
    EXPECT_EQ(Terminate(), 0);
    EXPECT_FALSE(QFile::exists(Capture()));
}

// A sound server that takes 2.5 s to open its device, with the clock ticking: every later alarm still rings, in a
// window of its own, and the ticks go on once the device is open.
TEST_F(ProgramSoundsTest, AlarmsRingWhileTheDeviceIsSlowToOpen)
{
    FifoReader device(Folder() + QStringLiteral("device"));
    ASSERT_TRUE(device.Made());
    Start(Document("1",
              "<Alarm>" + OnceAlarmDueIn("First", 8) + OnceAlarmDueIn("Second", 14) + OnceAlarmDueIn("Third", 18)
                  + "</Alarm>"),
        device.Path());
    QThread::msleep(2500); // real time: the program runs on the system clock
    device.Release();
    QElapsedTimer waited;
    waited.start();
    while (VisibleWindows(QStringLiteral("Alarm")) < 3 && waited.elapsed() < 40000) {
        QThread::msleep(200);
    }
    EXPECT_EQ(VisibleWindows(QStringLiteral("Alarm")), 3);
    EXPECT_EQ(Terminate(), 0);
    EXPECT_GE(CountSounds(device.Finish()), 3); // ticks and the alarms' sound came out
}
