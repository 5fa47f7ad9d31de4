#include "platform/linux/sdl_sound_output.h"
#include "sound_capture.h"
#include "support/test_application.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {

constexpr int EndTimeout = 10000;

QString Shipped(const char* name)
{
    return QStringLiteral(ZEN_PROGRAM_DIR "/Sound/") + QLatin1String(name);
}

int ThreadCount()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

struct SdlSoundOutputTest : ::testing::Test
{
    static void SetUpTestSuite() { EnsureApplication<QCoreApplication>(); }

    QTemporaryDir dir;
    SdlSoundOutput output { SdlSoundTimings { 100, 300, 2000 } };
    int ended = 0;

    void SetUp() override
    {
        output.SetEndedHandler([this] { ++ended; });
    }

    // Plays one sound into its own capture file and waits until the device has closed again.
    SoundCapture Play(const std::function<SoundOutput::Start()>& start, SoundOutput::Start expected, int ends)
    {
        const QString capture = dir.filePath(QStringLiteral("capture-%1.raw").arg(++m_captures));
        CaptureInto(capture);
        EXPECT_EQ(start(), expected);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended == ends && !output.IsOpen(); }, EndTimeout));
        EXPECT_EQ(ended, ends);
        return SoundCapture(capture);
    }

private:
    int m_captures = 0;
};

} // namespace

TEST_F(SdlSoundOutputTest, ShippedSoundsAndAnMp3ComeOutWhole)
{
    const struct
    {
        QString file;
        SoundOutput::Format format;
        int length;
    } sounds[] = {
        { Shipped("ClockTick.wav"), SoundOutput::Format::Wav, WavSoundingMilliseconds(Shipped("ClockTick.wav")) },
        { Shipped("Alarm.wav"), SoundOutput::Format::Wav, WavSoundingMilliseconds(Shipped("Alarm.wav")) },
        { Shipped("Ring.wav"), SoundOutput::Format::Wav, WavSoundingMilliseconds(Shipped("Ring.wav")) },
        { Shipped("Bell.wav"), SoundOutput::Format::Wav, WavSoundingMilliseconds(Shipped("Bell.wav")) },
        { QStringLiteral(ZEN_TEST_MP3), SoundOutput::Format::Mp3, WavSoundingMilliseconds(Shipped("Ring.wav")) },
    };
    int ends = 0;
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound.file.toStdString());
        const SoundCapture capture
            = Play([&] { return output.StartFile(sound.file, sound.format); }, SoundOutput::Start::Started, ++ends);
        // The MP3 encoder smears the edges a little.
        EXPECT_NEAR(capture.SoundingMilliseconds(), sound.length, 30);
        EXPECT_GT(capture.Peak(), 1000);
    }
}

TEST_F(SdlSoundOutputTest, DecoderFallsBackToTheOtherFormat)
{
    const SoundCapture capture = Play([&] { return output.StartFile(Shipped("Ring.wav"), SoundOutput::Format::Mp3); },
        SoundOutput::Start::Started, 1);
    EXPECT_NEAR(capture.SoundingMilliseconds(), WavSoundingMilliseconds(Shipped("Ring.wav")), 30);
}

TEST_F(SdlSoundOutputTest, SoundFromMemoryAndATruncatedWav)
{
    QFile file(Shipped("Bell.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    SoundCapture capture
        = Play([&] { return output.StartBytes(whole, SoundOutput::Format::Wav); }, SoundOutput::Start::Started, 1);
    EXPECT_NEAR(capture.SoundingMilliseconds(), WavSoundingMilliseconds(Shipped("Bell.wav")), 30);
    // The header still announces 2 s; what the file holds plays.
    const qsizetype quarter = (whole.size() - 44) / 8 * 2;
    capture = Play([&] { return output.StartBytes(whole.left(44 + quarter), SoundOutput::Format::Wav); },
        SoundOutput::Start::Started, 2);
    EXPECT_NEAR(capture.SoundingMilliseconds(), WavSoundingMilliseconds(Shipped("Bell.wav"), quarter), 30);
}

TEST_F(SdlSoundOutputTest, JunkAndEmptyFilesLeaveTheOutputSilent)
{
    QFile junk(dir.filePath(QStringLiteral("junk.mp3")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray("This is not a sound at all, only some text that happens to end in .mp3\n").repeated(50));
    junk.close();
    QFile empty(dir.filePath(QStringLiteral("empty.wav")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    for (const auto& [file, format] : { std::pair { junk.fileName(), SoundOutput::Format::Mp3 },
             std::pair { empty.fileName(), SoundOutput::Format::Wav },
             std::pair { dir.filePath(QStringLiteral("gone.wav")), SoundOutput::Format::Wav } }) {
        SCOPED_TRACE(file.toStdString());
        const SoundCapture capture
            = Play([&] { return output.StartFile(file, format); }, SoundOutput::Start::Undecodable, 0);
        EXPECT_EQ(capture.SoundingMilliseconds(), 0);
        EXPECT_FALSE(output.IsPlaying());
    }
}

TEST_F(SdlSoundOutputTest, DeviceClosesAfterTheIdleDelayLeavingNoThreadAndNoSignalHandler)
{
    const int threadsBefore = ThreadCount();
    struct sigaction before = {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &before), 0);
    CaptureInto(dir.filePath(QStringLiteral("capture.raw")));
    ASSERT_EQ(output.StartFile(Shipped("ClockTick.wav"), SoundOutput::Format::Wav), SoundOutput::Start::Started);
    EXPECT_TRUE(output.IsOpen());
    EXPECT_GT(ThreadCount(), threadsBefore);
    struct sigaction open = {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &open), 0);
    EXPECT_EQ(open.sa_handler, before.sa_handler);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended == 1; }, EndTimeout));
    EXPECT_TRUE(output.IsOpen()); // the idle delay has only begun
    EXPECT_TRUE(QTest::qWaitFor([&] { return !output.IsOpen(); }, EndTimeout));
    EXPECT_EQ(ThreadCount(), threadsBefore);
}

TEST_F(SdlSoundOutputTest, CloseStopsAPlayingSoundWithoutReportingItsEnd)
{
    CaptureInto(dir.filePath(QStringLiteral("capture.raw")));
    ASSERT_EQ(output.StartFile(Shipped("Alarm.wav"), SoundOutput::Format::Wav), SoundOutput::Start::Started);
    QTest::qWait(200);
    output.Close();
    EXPECT_FALSE(output.IsOpen());
    EXPECT_FALSE(output.IsPlaying());
    QTest::qWait(100);
    EXPECT_EQ(ended, 0);
}

TEST_F(SdlSoundOutputTest, FailedOpenIsNotRetriedAtOnce)
{
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_EQ(output.StartFile(Shipped("ClockTick.wav"), SoundOutput::Format::Wav), SoundOutput::Start::NoDevice);
    CaptureInto(dir.filePath(QStringLiteral("capture.raw")));
    EXPECT_EQ(output.StartFile(Shipped("ClockTick.wav"), SoundOutput::Format::Wav), SoundOutput::Start::NoDevice);
    QTest::qWait(400); // the retry delay of this output
    EXPECT_EQ(output.StartFile(Shipped("ClockTick.wav"), SoundOutput::Format::Wav), SoundOutput::Start::Started);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended == 1; }, EndTimeout));
}

// A device that stops taking samples (an unplugged headset) never reports the end: the sound counts as ended once
// its length and the grace have passed. Here the disk driver waits 2 s between buffers.
TEST_F(SdlSoundOutputTest, UnreportedEndCountsAsEndedAfterTheLength)
{
    CaptureInto(dir.filePath(QStringLiteral("capture.raw")));
    qputenv("SDL_DISKAUDIODELAY", "2000");
    SdlSoundOutput stalled(SdlSoundTimings { 100, 300, 200 });
    int stalledEnds = 0;
    stalled.SetEndedHandler([&stalledEnds] { ++stalledEnds; });
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(stalled.StartFile(Shipped("ClockTick.wav"), SoundOutput::Format::Wav), SoundOutput::Start::Started);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stalledEnds == 1; }, EndTimeout));
    EXPECT_LT(timer.elapsed(), 1500); // before the device got to the end
    EXPECT_FALSE(stalled.IsPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !stalled.IsOpen(); }, EndTimeout));
    QTest::qWait(100);
    EXPECT_EQ(stalledEnds, 1); // the device's late report is not a second end
    qunsetenv("SDL_DISKAUDIODELAY");
}
