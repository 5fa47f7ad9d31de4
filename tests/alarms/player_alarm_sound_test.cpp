// The ringing list on the program's player and an output that learns only after a start that a file cannot be
// decoded: the alarm still ends up playing its fallback.
#include "alarm_fixture.h"
#include "alarms/player_alarm_sound.h"
#include "sounds/sound_player.h"
#include "support/fake_sound_output.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct PlayerFallbackCase
{
    const char* name;
    QStringList undecodable; // of own.wav and Alarm.wav
    QString played; // what rings in the end
};

const PlayerFallbackCase PlayerFallbackCases[] = {
    { "OwnFile", {}, QStringLiteral("own.wav") },
    { "Shipped", { QStringLiteral("own.wav") }, QStringLiteral("Alarm.wav") },
    { "BuiltIn", { QStringLiteral("own.wav"), QStringLiteral("Alarm.wav") }, QStringLiteral(":resource") },
};

class PlayerSoundFallback : public ::testing::TestWithParam<PlayerFallbackCase>
{
protected:
    FakeSoundOutput output;
    TSoundPlayer player { output };
    TPlayerAlarmSound alarmSound { player };
};

} // namespace

TEST_P(PlayerSoundFallback, Table)
{
    QTemporaryDir dir;
    for (const QString& name : { QStringLiteral("own.wav"), QStringLiteral("Alarm.wav") }) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("RIFF"), 4);
        if (GetParam().undecodable.contains(name)) {
            output.undecodable.insert(file.fileName());
        }
    }
    AlarmFixture f(&alarmSound, dir.filePath(QStringLiteral("Alarm.wav")));
    f.Add(QStringLiteral("a"), At(2025, 12, 8, 8, 0), 0, TWeekdays::All(), dir.filePath(QStringLiteral("own.wav")));
    f.CheckAt(At(2025, 12, 8, 8, 0));
    // The ringing window's updates: a failure ends its sound at once and the next update tries the fallback; a
    // sound that plays is heard to its end.
    QStringList rang;
    for (int update = 0; update < 8; ++update) {
        output.Update();
        if (output.playing) {
            const FakeSoundOutput::Started& last = output.started.back();
            rang << (last.fileName.isEmpty() ? QStringLiteral(":resource") : QFileInfo(last.fileName).fileName());
            output.Finish();
        }
        f.list.UpdateRingingDisplay();
    }
    EXPECT_GE(rang.size(), 6);
    EXPECT_EQ(rang.count(GetParam().played), rang.size());
    // Each failing file was given to the output once only.
    for (const QString& name : GetParam().undecodable) {
        EXPECT_EQ(output.StartsOf(dir.filePath(name)), 1) << name.toStdString();
    }
    EXPECT_EQ(f.list.RingingCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Alarms, PlayerSoundFallback, ::testing::ValuesIn(PlayerFallbackCases),
    [](const auto& row) { return std::string(row.param.name); });
