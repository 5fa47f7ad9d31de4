#include "config/config_document.h"
#include "sound_timeline.h"
#include "sounds/clock_sounds.h"
#include "sounds/sound_player.h"
#include "support/fake_clock.h"
#include "support/fake_sound_output.h"
#include "support/test_application.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

constexpr double Day = 46000; // 9 December 2025

double At(int hour, int minute, double second)
{
    return Day + (hour * 3600 + minute * 60 + second) / 86400.0;
}

struct ClockSoundsTest : ::testing::Test
{
    static void SetUpTestSuite() { EnsureApplication<QCoreApplication>(); }

    QTemporaryDir dir;
    FakeClock clock;
    FakeSoundOutput output { &clock };
    TSoundPlayer player { output };
    TSoundTimeline timeline { clock, output };
    std::unique_ptr<TConfigDocument> document;
    std::vector<QString> statusTexts;
    const QString tickFile = Make(QStringLiteral("ClockTick.wav"));
    const QString hourFile = Make(QStringLiteral("Bell.wav"));
    std::unique_ptr<TClockSounds> sounds;

    QString Make(const QString& name)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
        return file.fileName();
    }

    void Settings(const QByteArray& tick, const QByteArray& kind, const QString& filePath)
    {
        document = TConfigDocument::FromBytes("<Config><Sounds><TickEverySecond>" + tick
            + "</TickEverySecond><SoundEveryHour><Kind>" + kind + "</Kind><FilePath>" + filePath.toUtf8()
            + "</FilePath></SoundEveryHour></Sounds></Config>");
        sounds = std::make_unique<TClockSounds>(
            player, clock, [this] { return document->Root().Sounds(); },
            [this](const QString& text) { statusTexts.push_back(text); }, tickFile);
    }

    // The hourly step once at local time `when` (the timeline's first step comes 100 ms later than it is set).
    void HourlyAt(double when)
    {
        clock.local = when - 0.1 / 86400;
        timeline.At(TSoundTimeline::Step, [this] { sounds->PlayHourlySound(); });
    }
};

struct HourlyCase
{
    const char* name;
    const char* kind;
    int hour;
    int minute;
    double second;
    int strokes;
};

class HourlySound : public ClockSoundsTest, public ::testing::WithParamInterface<HourlyCase>
{ };

} // namespace

TEST_P(HourlySound, StrikesTheHourOnceJustAfterIt)
{
    const HourlyCase& row = GetParam();
    Settings("0", row.kind, hourFile);
    output.lengths[hourFile] = 500;
    HourlyAt(At(row.hour, row.minute, row.second));
    timeline.Run(20000);
    EXPECT_EQ(output.StartsOf(hourFile), row.strokes);
    EXPECT_EQ(statusTexts.size(), row.strokes > 0 ? 1U : 0U);
    if (!statusTexts.empty()) {
        EXPECT_EQ(statusTexts[0], QStringLiteral("For whom the bell tolls..."));
    }
    EXPECT_EQ(output.cutShort, 0);
}

INSTANTIATE_TEST_SUITE_P(Hours, HourlySound,
    ::testing::Values(HourlyCase { "BellAtThree", "2", 15, 0, 0.4, 3 },
        HourlyCase { "BellAtMidnight", "2", 0, 0, 0.9, 12 }, HourlyCase { "BellAtNoon", "2", 12, 0, 1.0, 12 },
        HourlyCase { "BellAtOnePm", "2", 13, 0, 0.0, 1 }, HourlyCase { "BellAtElevenPm", "2", 23, 0, 1.7, 11 },
        HourlyCase { "BellPastTheWindow", "2", 15, 0, 2.0, 0 },
        HourlyCase { "BellBeforeTheHour", "2", 14, 59, 59.9, 0 }, HourlyCase { "RingAtThree", "1", 15, 0, 0.4, 1 },
        HourlyCase { "RingAtMidnight", "1", 0, 0, 0.5, 1 }, HourlyCase { "RingAtNoon", "1", 12, 0, 1.0, 1 },
        HourlyCase { "None", "0", 15, 0, 0.4, 0 }, HourlyCase { "OtherKindStrikesAsBell", "7", 15, 0, 0.4, 3 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ClockSoundsTest, TwoTicksInsideTheWindowSoundTheHourOnce)
{
    Settings("0", "1", hourFile);
    clock.local = At(16, 0, 0.1);
    timeline.At(100, [this] { sounds->PlayHourlySound(); }); // 16:00:00.2
    timeline.At(1100, [this] { sounds->PlayHourlySound(); }); // 16:00:01.2
    timeline.Run(5000);
    EXPECT_EQ(output.StartsOf(hourFile), 1);
    EXPECT_EQ(statusTexts.size(), 1U);
}

TEST_F(ClockSoundsTest, BellStrikesWithTheFileChosenUnderRing)
{
    const QString ringFile = Make(QStringLiteral("Ring.mp3"));
    Settings("0", "2", ringFile);
    HourlyAt(At(2, 0, 0.5));
    timeline.Run(10000);
    EXPECT_EQ(output.StartsOf(ringFile), 2);
}

TEST_F(ClockSoundsTest, UnplayableHourlyFileStillShowsTheStatusText)
{
    Settings("0", "2", QString());
    HourlyAt(At(3, 0, 0.5));
    timeline.Run(1000);
    EXPECT_TRUE(output.started.empty());
    EXPECT_EQ(statusTexts.size(), 1U);
}

// "No sound yet" is not a tick count: the first full hour sounds even when the tick count is small, right after
// boot or after it wrapped; the hour after a wrap sounds too.
TEST_F(ClockSoundsTest, FirstFullHourSoundsWhateverTheTickCount)
{
    Settings("0", "1", hourFile);
    clock.tick = 5000; // 5 s after boot
    clock.local = At(9, 0, 0.5);
    sounds->PlayHourlySound();
    EXPECT_EQ(output.StartsOf(hourFile), 1);
}

TEST_F(ClockSoundsTest, HourlySoundAcrossTheTickCountWrap)
{
    Settings("0", "1", hourFile);
    clock.tick = std::numeric_limits<std::uint32_t>::max() - 1000; // the hour before the wrap
    clock.local = At(10, 0, 0.2);
    sounds->PlayHourlySound();
    output.Finish();
    clock.Advance(3600000); // the tick count has wrapped
    sounds->PlayHourlySound();
    clock.Advance(1000); // and the second tick inside the window stays silent
    sounds->PlayHourlySound();
    EXPECT_EQ(output.StartsOf(hourFile), 2);
}

TEST_F(ClockSoundsTest, TicksFollowTheSettingEverySecond)
{
    Settings("1", "0", QString());
    output.lengths[tickFile] = 40;
    timeline.Every(1000, 1000, [this] { sounds->PlayClockTick(); });
    timeline.At(3500, [this] { document->Root().Sounds().SetTickEverySecond(0); });
    timeline.Run(6000);
    EXPECT_EQ(output.StartsOf(tickFile), 3);
    EXPECT_TRUE(statusTexts.empty());
}

// At the start the device takes a while to open: the first tick only opens it, so the ticks that are heard come
// one a second instead of the first one late and close before the second.
TEST_F(ClockSoundsTest, TickWhileTheDeviceOpensIsLeftOutNotPlayedLate)
{
    Settings("1", "0", QString());
    output.ready = false;
    sounds->PlayClockTick();
    EXPECT_TRUE(output.started.empty());
    EXPECT_EQ(output.prepares, 1);
    output.ready = true; // opened 600 ms later
    clock.Advance(1000);
    sounds->PlayClockTick();
    ASSERT_EQ(output.started.size(), 1u);
    EXPECT_EQ(output.started[0].tick, 1000u);
    EXPECT_EQ(output.prepares, 1);
}

TEST_F(ClockSoundsTest, MissingTickFileIsSilent)
{
    Settings("1", "0", QString());
    ASSERT_TRUE(QFile::remove(tickFile));
    sounds->PlayClockTick();
    EXPECT_TRUE(output.started.empty());
    EXPECT_TRUE(statusTexts.empty());
}

// A 60-second hourly song with ticks on: one tick at most waits under it, and the hour is not struck twice by the
// ticks that run inside the waits.
TEST_F(ClockSoundsTest, LongHourlySongWithTicksOn)
{
    Settings("1", "1", hourFile);
    output.lengths[hourFile] = 60000;
    output.lengths[tickFile] = 40;
    clock.local = At(17, 0, 0.0);
    int mostWaiting = 0;
    timeline.Every(1000, 100, [&] {
        sounds->PlayClockTick();
        sounds->PlayHourlySound();
        mostWaiting = std::max(mostWaiting, player.WaitingRequests());
    });
    timeline.Run(62500);
    EXPECT_EQ(output.StartsOf(hourFile), 1);
    EXPECT_EQ(mostWaiting, 1);
    EXPECT_EQ(output.started.front().fileName, tickFile);
    EXPECT_EQ(output.cutShort, 0);
}

TEST(BellStrokes, TwelveHourDial)
{
    EXPECT_EQ(BellStrokes(At(0, 0, 0)), 12);
    EXPECT_EQ(BellStrokes(At(1, 0, 0)), 1);
    EXPECT_EQ(BellStrokes(At(12, 0, 0)), 12);
    EXPECT_EQ(BellStrokes(At(13, 0, 0)), 1);
    EXPECT_EQ(BellStrokes(At(23, 0, 0)), 11);
}

// When summer time ends, the local clock shows the same full hour twice, an hour apart: it is struck again.
TEST_F(ClockSoundsTest, RepeatedHourIsStruckAgain)
{
    Settings("0", "1", hourFile);
    clock.local = At(2, 0, 0.5);
    sounds->PlayHourlySound();
    output.Finish();
    clock.tick += 3600000;
    clock.local = At(2, 0, 0.5); // 02:00 again, in winter time
    sounds->PlayHourlySound();
    EXPECT_EQ(statusTexts.size(), 2U);
    EXPECT_EQ(output.StartsOf(hourFile), 2);
}
