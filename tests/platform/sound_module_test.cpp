/*
 * Tests that the sound output keeps SDL out of the process until the first sound starts, and then
 * loads it from the module in the directories passed to CreateSoundOutput. Each test builds its
 * own output over a temporary directory, and an ended handler counts or records how each start
 * finishes. SDL's disk driver, set up through environment variables before the first start,
 * records what was played so its length can be compared with the source WAV.
 */
#include "platform/sound_output.h"
#include "sound_capture.h"
#include "support/test_application.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// True once libSDL2 appears among this process's memory mappings, read from /proc/self/maps.
bool SdlMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libSDL2");
}

} // namespace

// The program maps SDL only when its first sound starts, from the module beside it.
TEST(SoundModule, LoadedAtTheFirstSound)
{
    EnsureApplication<QCoreApplication>();
    QTemporaryDir dir;
    const std::unique_ptr<SoundOutput> output = CreateSoundOutput({ dir.path(), QStringLiteral(ZEN_PROGRAM_DIR) });
    int ended = 0;
    output->SetEndedHandler([&ended](SoundOutput::End) { ++ended; });
    EXPECT_FALSE(output->IsPlaying());
    // Must still be false here, so nothing earlier in this test binary may have loaded SDL.
    EXPECT_FALSE(SdlMapped());
    const QString capture = dir.filePath(QStringLiteral("capture.raw"));
    // The driver variables are set before the first start, while SDL is not yet loaded to read
    // them.
    CaptureInto(capture);
    const QString tick = QStringLiteral(ZEN_PROGRAM_DIR "/Sound/ClockTick.wav");
    ASSERT_EQ(output->StartFile(tick, SoundOutput::Format::Wav), SoundOutput::Start::Started);
    EXPECT_TRUE(output->IsPlaying()); // from the start on, while the module still loads
    EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended == 1; }, 10000));
    EXPECT_TRUE(SdlMapped());
    output->Close();
    // Allows 30 ms between the captured sounding span and the WAV's own.
    EXPECT_NEAR(SoundCapture(capture).SoundingMilliseconds(), WavSoundingMilliseconds(tick), 30);
}

TEST(SoundModule, WithoutTheModuleEverythingIsSilent)
{
    EnsureApplication<QCoreApplication>();
    QTemporaryDir dir;
    // Only the empty temporary directory is given, so there is no module to find.
    const std::unique_ptr<SoundOutput> output = CreateSoundOutput({ dir.path() });
    EXPECT_FALSE(output->IsSupported());
    EXPECT_EQ(output->StartFile(QStringLiteral(ZEN_PROGRAM_DIR "/Sound/ClockTick.wav"), SoundOutput::Format::Wav),
        SoundOutput::Start::NoDevice);
    EXPECT_FALSE(output->IsPlaying());
}

// A module file that cannot be loaded: the start made while it loaded ends with NoDevice, and later starts answer
// NoDevice at once.
TEST(SoundModule, AnUnloadableModuleEndsTheWaitingStart)
{
    EnsureApplication<QCoreApplication>();
    QTemporaryDir dir;
    // The file has the module's name but holds no library, so the output claims support until it
    // actually tries to load it.
    QFile junk(dir.filePath(QStringLiteral("zen_sound_sdl.so")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    ASSERT_EQ(junk.write("not a library"), 13);
    junk.close();
    const std::unique_ptr<SoundOutput> output = CreateSoundOutput({ dir.path() });
    std::vector<SoundOutput::End> ends;
    output->SetEndedHandler([&ends](SoundOutput::End end) { ends.push_back(end); });
    const QString tick = QStringLiteral(ZEN_PROGRAM_DIR "/Sound/ClockTick.wav");
    EXPECT_TRUE(output->IsSupported());
    EXPECT_EQ(output->StartFile(tick, SoundOutput::Format::Wav), SoundOutput::Start::Started);
    EXPECT_TRUE(QTest::qWaitFor([&ends] { return !ends.empty(); }, 10000));
    // Exactly one end, NoDevice, for the start that was waiting on the load.
    EXPECT_EQ(ends, std::vector { SoundOutput::End::NoDevice });
    EXPECT_FALSE(output->IsPlaying());
    EXPECT_FALSE(output->IsSupported());
    EXPECT_EQ(output->StartFile(tick, SoundOutput::Format::Wav), SoundOutput::Start::NoDevice);
}
