#include "platform/linux/sdl_sound_output.h"
#include "sound_capture.h"
#include "support/fifo_reader.h"
#include "support/test_application.h"
#include "wav_fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <string>
#include <vector>

namespace {

using End = SoundOutput::End;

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
    static void SetUpTestSuite()
    {
        EnsureApplication<QCoreApplication>();
        for (const WavShape& shape : WavShapes) {
            tones[shape.name] = ToneWav(shape);
        }
    }
    static inline std::map<std::string, QByteArray> tones; // by the shape's name

    void TearDown() override { qunsetenv("SDL_DISKAUDIODELAY"); }

    QTemporaryDir dir;
    SdlSoundOutput output { SdlSoundTimings { 100, 300, 2000 } };
    std::vector<End> ends; // what the ended handler was told, in order

    void SetUp() override
    {
        output.SetEndedHandler([this](End end) { ends.push_back(end); });
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return file.fileName();
    }

    // Plays one sound into its own capture file and waits until the device has closed again, so that every report
    // about the sound has come.
    SoundCapture Play(const std::function<SoundOutput::Start()>& start, End expected)
    {
        const QString capture = dir.filePath(QStringLiteral("capture-%1.raw").arg(++m_captures));
        CaptureInto(capture);
        const std::size_t before = ends.size();
        EXPECT_EQ(start(), SoundOutput::Start::Started);
        EXPECT_TRUE(output.IsPlaying());
        EXPECT_TRUE(QTest::qWaitFor([&] { return ends.size() > before && !output.IsOpen(); }, EndTimeout));
        EXPECT_EQ(ends.size(), before + 1);
        EXPECT_TRUE(ends.size() > before && ends.back() == expected);
        EXPECT_FALSE(output.IsPlaying());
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
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound.file.toStdString());
        const SoundCapture capture = Play([&] { return output.StartFile(sound.file, sound.format); }, End::Played);
        // The MP3 encoder smears the edges a little.
        EXPECT_NEAR(capture.SoundingMilliseconds(), sound.length, 30);
        EXPECT_GT(capture.Peak(), 1000);
    }
}

// Every shape of WAV that SDL's loader reads plays to its last sample, whatever the name says.
TEST_F(SdlSoundOutputTest, EveryWavShapeComesOutWhole)
{
    for (const WavShape& shape : WavShapes) {
        SCOPED_TRACE(shape.name);
        const QByteArray wav = tones[shape.name];
        ASSERT_FALSE(wav.isEmpty());
        const QString file = Write(QLatin1String(shape.name) + QStringLiteral(".wav"), wav);
        const SoundCapture capture
            = Play([&] { return output.StartFile(file, SoundOutput::Format::Wav); }, End::Played);
        // Nothing cut from the end; an ADPCM encoder pads its last block.
        EXPECT_GE(capture.SoundingMilliseconds(), ToneMilliseconds - 5);
        EXPECT_LE(capture.SoundingMilliseconds(), ToneMilliseconds + 25);
        EXPECT_GT(capture.Peak(), 12000);
    }
    const QString named = Write(QStringLiteral("ima.mp3"), tones["ImaAdpcm22kHz"]);
    const SoundCapture capture = Play([&] { return output.StartFile(named, SoundOutput::Format::Mp3); }, End::Played);
    EXPECT_GE(capture.SoundingMilliseconds(), ToneMilliseconds - 5);
}

// MP3 frames wrapped in a RIFF WAVE header (format 0x55, which SDL's WAV loader refuses) would play through the MP3
// decoder; WAV data never reaches it.
TEST_F(SdlSoundOutputTest, RiffWaveNeverReachesTheMp3Decoder)
{
    QFile mp3(QStringLiteral(ZEN_TEST_MP3));
    ASSERT_TRUE(mp3.open(QIODevice::ReadOnly));
    const QString file = Write(QStringLiteral("wrapped.mp3"), Mp3InRiffWave(mp3.readAll()));
    const SoundCapture capture
        = Play([&] { return output.StartFile(file, SoundOutput::Format::Mp3); }, End::Undecodable);
    EXPECT_EQ(capture.SoundingMilliseconds(), 0);
}

TEST_F(SdlSoundOutputTest, SoundFromMemoryAndATruncatedWav)
{
    QFile file(Shipped("Bell.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    SoundCapture capture = Play([&] { return output.StartBytes(whole, SoundOutput::Format::Wav); }, End::Played);
    EXPECT_NEAR(capture.SoundingMilliseconds(), WavSoundingMilliseconds(Shipped("Bell.wav")), 30);
    // The header still announces 2 s; what the file holds plays.
    const qsizetype quarter = (whole.size() - 44) / 8 * 2;
    capture = Play([&] { return output.StartBytes(whole.left(44 + quarter), SoundOutput::Format::Wav); }, End::Played);
    EXPECT_NEAR(capture.SoundingMilliseconds(), WavSoundingMilliseconds(Shipped("Bell.wav"), quarter), 30);
}

// The start is accepted; the failure is reported once, through the ended handler.
TEST_F(SdlSoundOutputTest, JunkAndEmptyFilesEndAtOnceAsUndecodable)
{
    const QString junk = Write(QStringLiteral("junk.mp3"),
        QByteArray("This is not a sound at all, only some text that happens to end in .mp3\n").repeated(50));
    const QString empty = Write(QStringLiteral("empty.wav"), {});
    for (const auto& [file, format] :
        { std::pair { junk, SoundOutput::Format::Mp3 }, std::pair { empty, SoundOutput::Format::Wav },
            std::pair { dir.filePath(QStringLiteral("gone.wav")), SoundOutput::Format::Wav } }) {
        SCOPED_TRACE(file.toStdString());
        const SoundCapture capture = Play([&] { return output.StartFile(file, format); }, End::Undecodable);
        EXPECT_EQ(capture.SoundingMilliseconds(), 0);
    }
}

// The device's open waits for the FIFO's reader: the start returns while the worker is held in it, the sound counts
// as playing all that time, and it comes out whole once the device is open.
TEST_F(SdlSoundOutputTest, StartReturnsWhileTheDeviceIsStillOpening)
{
    FifoReader fifo(dir.filePath(QStringLiteral("device")));
    ASSERT_TRUE(fifo.Made());
    CaptureInto(fifo.Path());
    ASSERT_EQ(output.StartFile(Shipped("Ring.wav"), SoundOutput::Format::Wav), SoundOutput::Start::Started);
    QTest::qWait(300); // events go on while the device opens
    EXPECT_TRUE(output.IsPlaying());
    EXPECT_FALSE(output.IsOpen());
    EXPECT_TRUE(ends.empty());
    fifo.Release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ends.empty() && !output.IsOpen(); }, EndTimeout));
    EXPECT_EQ(ends, std::vector<End> { End::Played });
    EXPECT_NEAR(SoundCapture(fifo.Finish()).SoundingMilliseconds(), WavSoundingMilliseconds(Shipped("Ring.wav")), 30);
}

TEST_F(SdlSoundOutputTest, CloseWhileTheDeviceOpensReturnsAtOnceAndReportsNothing)
{
    FifoReader fifo(dir.filePath(QStringLiteral("device")));
    ASSERT_TRUE(fifo.Made());
    CaptureInto(fifo.Path());
    ASSERT_EQ(output.StartFile(Shipped("Ring.wav"), SoundOutput::Format::Wav), SoundOutput::Start::Started);
    QTest::qWait(100);
    output.Close();
    EXPECT_FALSE(output.IsPlaying());
    fifo.Release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return output.IsOpen(); }, EndTimeout));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !output.IsOpen(); }, EndTimeout));
    QTest::qWait(100);
    EXPECT_TRUE(ends.empty());
}

TEST_F(SdlSoundOutputTest, DeviceClosesAfterTheIdleDelayLeavingNoThreadAndNoSignalHandler)
{
    const int threadsBefore = ThreadCount();
    struct sigaction before = {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &before), 0);
    CaptureInto(dir.filePath(QStringLiteral("capture.raw")));
    ASSERT_EQ(output.StartFile(Shipped("ClockTick.wav"), SoundOutput::Format::Wav), SoundOutput::Start::Started);
    EXPECT_TRUE(QTest::qWaitFor([&] { return output.IsOpen(); }, EndTimeout));
    EXPECT_GT(ThreadCount(), threadsBefore);
    struct sigaction open = {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &open), 0);
    EXPECT_EQ(open.sa_handler, before.sa_handler);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ends.size() == 1; }, EndTimeout));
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
    EXPECT_FALSE(output.IsPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !output.IsOpen(); }, EndTimeout));
    QTest::qWait(100);
    EXPECT_TRUE(ends.empty());
}

// The first failure is learnt after the start; until the retry delay has passed every start is refused at once.
TEST_F(SdlSoundOutputTest, FailedOpenIsNotRetriedAtOnce)
{
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_EQ(output.StartFile(Shipped("ClockTick.wav"), SoundOutput::Format::Wav), SoundOutput::Start::Started);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ends.empty(); }, EndTimeout));
    EXPECT_EQ(ends, std::vector<End> { End::NoDevice });
    EXPECT_FALSE(output.IsPlaying());
    CaptureInto(dir.filePath(QStringLiteral("capture.raw")));
    EXPECT_EQ(output.StartFile(Shipped("ClockTick.wav"), SoundOutput::Format::Wav), SoundOutput::Start::NoDevice);
    QTest::qWait(400); // the retry delay of this output
    EXPECT_EQ(output.StartFile(Shipped("ClockTick.wav"), SoundOutput::Format::Wav), SoundOutput::Start::Started);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ends.size() == 2; }, EndTimeout));
    EXPECT_EQ(ends, (std::vector<End> { End::NoDevice, End::Played }));
}

// Audio that runs slower than real time (here the disk driver takes 2.5 times as long as each buffer lasts) ends
// when the mixer has played the last sample, long after the sound's length has passed on the wall clock.
TEST_F(SdlSoundOutputTest, TheMixerNotTheWallClockEndsASound)
{
    const QString file = Write(QStringLiteral("tone.wav"), tones["Signed16Bit44kHz"]);
    const QString capture = dir.filePath(QStringLiteral("capture.raw"));
    CaptureInto(capture);
    qputenv("SDL_DISKAUDIODELAY", "58"); // 1024 frames last 23 ms
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(output.StartFile(file, SoundOutput::Format::Wav), SoundOutput::Start::Started);
    int heardAtEnd = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (ends.empty()) {
                return false;
            }
            heardAtEnd = SoundCapture(capture).SoundingMilliseconds();
            return true;
        },
        EndTimeout));
    EXPECT_GT(timer.elapsed(), ToneMilliseconds * 2);
    EXPECT_NEAR(heardAtEnd, ToneMilliseconds, 30);
    EXPECT_EQ(ends, std::vector<End> { End::Played });
}

// A device that stops taking samples (an unplugged headset) never lets the mixer finish: the sound counts as ended
// once 1.5 times its length and the grace have passed. Here the disk driver waits 2 s between buffers.
TEST_F(SdlSoundOutputTest, UnreportedEndCountsAsEndedAfterTheFallbackTime)
{
    CaptureInto(dir.filePath(QStringLiteral("capture.raw")));
    qputenv("SDL_DISKAUDIODELAY", "2000");
    constexpr int Grace = 300;
    SdlSoundOutput stalled(SdlSoundTimings { 100, 300, Grace });
    int stalledEnds = 0;
    stalled.SetEndedHandler([&stalledEnds](End) { ++stalledEnds; });
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(stalled.StartFile(Shipped("ClockTick.wav"), SoundOutput::Format::Wav), SoundOutput::Start::Started);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stalledEnds == 1; }, EndTimeout));
    EXPECT_GE(timer.elapsed(), 40 * 3 / 2 + Grace); // ClockTick.wav lasts 40 ms
    EXPECT_LT(timer.elapsed(), 1500); // before the device got to the end
    EXPECT_FALSE(stalled.IsPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !stalled.IsOpen(); }, EndTimeout));
    QTest::qWait(100);
    EXPECT_EQ(stalledEnds, 1); // the device's late report is not a second end
}
