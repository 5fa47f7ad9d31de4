#include "platform/sound_output.h"
#include "sound_capture.h"
#include "support/test_application.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_FALSE(SdlMapped());
    const QString capture = dir.filePath(QStringLiteral("capture.raw"));
    CaptureInto(capture);
    const QString tick = QStringLiteral(ZEN_PROGRAM_DIR "/Sound/ClockTick.wav");
    ASSERT_EQ(output->StartFile(tick, SoundOutput::Format::Wav), SoundOutput::Start::Started);
    EXPECT_TRUE(SdlMapped());
    EXPECT_TRUE(output->IsPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended == 1; }, 10000));
    output->Close();
    EXPECT_NEAR(SoundCapture(capture).SoundingMilliseconds(), WavSoundingMilliseconds(tick), 30);
}

TEST(SoundModule, WithoutTheModuleEverythingIsSilent)
{
    EnsureApplication<QCoreApplication>();
    QTemporaryDir dir;
    const std::unique_ptr<SoundOutput> output = CreateSoundOutput({ dir.path() });
    EXPECT_FALSE(output->IsSupported());
    EXPECT_EQ(output->StartFile(QStringLiteral(ZEN_PROGRAM_DIR "/Sound/ClockTick.wav"), SoundOutput::Format::Wav),
        SoundOutput::Start::NoDevice);
    EXPECT_FALSE(output->IsPlaying());
}
