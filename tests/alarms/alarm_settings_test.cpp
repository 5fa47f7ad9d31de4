/*
 * Tests the alarm editor's helpers: SettingsForNew for a fresh alarm, LoadFromAlarm and
 * SaveToAlarm round-tripping a record, and the messages of ValidateAlarm.
 */
#include "alarms/alarm_settings.h"
#include "config/alarm_records.h"
#include "config/config_document.h"
#include "moment/calendar.h"

#include <gtest/gtest.h>

namespace {

// Sets the given day numbers, Sunday being 0, as the Workdays row 1 to 5 and the Weekend row 0 and
// 6 show.
TWeekdays Days(std::initializer_list<int> days)
{
    TWeekdays set;
    for (const int day : days) {
        set.Set(day, true);
    }
    return set;
}

// A fresh document that adds "Tea" records at 45000.25, 06:00 on day 45000, with a fixed sound.
struct Document
{
    TXMLAlarmInfoType Record(int kind, TWeekdays days) const
    {
        const TXMLAlarmInfoType alarm = document->Root().Alarm().Add();
        alarm.SetTitle(QStringLiteral("Tea"));
        alarm.SetTime(45000.25);
        alarm.SetSound(QStringLiteral("/s.wav"));
        alarm.Occurence().SetKind(kind);
        alarm.Occurence().Days().SetWeekdays(days);
        return alarm;
    }
    std::unique_ptr<TConfigDocument> document = TConfigDocument::FromBytes("<Config/>");
};

TEST(AlarmSettings, NewAlarmIsOnceAnHourFromNow)
{
    // 23:30 on 3 May; an hour later is 00:30 on 4 May, 0.5/24 of a day into that date.
    const double now = static_cast<double>(DayNumber(2025, 5, 3)) + (23 * 3600 + 30 * 60) / 86400.0;
    const TAlarmSettings settings = SettingsForNew(now, QStringLiteral("/p/Sound/Alarm.wav"));
    EXPECT_TRUE(settings.once);
    EXPECT_EQ(settings.preset, TAlarmKind::EveryDay);
    EXPECT_EQ(settings.days, TWeekdays::All());
    EXPECT_TRUE(settings.title.isEmpty());
    EXPECT_EQ(settings.sound, QStringLiteral("/p/Sound/Alarm.wav"));
    EXPECT_NEAR(settings.time, static_cast<double>(DayNumber(2025, 5, 4)) + 0.5 / 24, 1e-9);
}

struct LoadCase
{
    const char* name;
    int kind;
    TWeekdays stored;
    bool once;
    TAlarmKind preset;
    TWeekdays shown;
};

// Preset kinds show and save their own day pattern whatever is stored (kind 2 stored as Sunday and
// Monday shows Monday to Friday); custom kinds, and unknown kind 7, keep the stored days; once
// shows Every day with all days.
const LoadCase LoadCases[] = {
    { "OnceUnderEveryDay", 0, TWeekdays(), true, TAlarmKind::EveryDay, TWeekdays::All() },
    { "WorkdaysShowsItsPattern", 2, Days({ 0, 1 }), false, TAlarmKind::Workdays, Days({ 1, 2, 3, 4, 5 }) },
    { "WeekendPattern", 3, TWeekdays(), false, TAlarmKind::Weekend, Days({ 0, 6 }) },
    { "CustomStoredDays", 4, Days({ 1, 3 }), false, TAlarmKind::Custom, Days({ 1, 3 }) },
    { "UnknownKindAsCustom", 7, Days({ 2 }), false, TAlarmKind::Custom, Days({ 2 }) },
};

class LoadFromRecord : public ::testing::TestWithParam<LoadCase>
{ };

TEST_P(LoadFromRecord, Table)
{
    const LoadCase& c = GetParam();
    Document d;
    const TXMLAlarmInfoType alarm = d.Record(c.kind, c.stored);
    const TAlarmSettings settings = LoadFromAlarm(alarm, SettingsForNew(46000, QString()));
    EXPECT_EQ(settings.once, c.once);
    EXPECT_EQ(settings.preset, c.preset);
    EXPECT_EQ(settings.days, c.shown);
    EXPECT_EQ(settings.time, 45000.25);
    EXPECT_EQ(settings.title, QStringLiteral("Tea"));
    // OK writes the pattern back (the Kind 2 record altered by hand gets its workdays again).
    SaveToAlarm(settings, alarm);
    EXPECT_EQ(ReadDaysOrNone(alarm.Occurence().Days()), c.shown);
    // The saved kind is 0 for once, else the preset's enum value, so TAlarmKind values equal
    // stored kinds.
    EXPECT_EQ(alarm.Occurence().Kind(), c.once ? 0 : static_cast<int>(c.preset));
}

INSTANTIATE_TEST_SUITE_P(Alarms, LoadFromRecord, ::testing::ValuesIn(LoadCases),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AlarmSettings, UnreadableRecordLoadsAsNewKeepingTitleAndSound)
{
    const auto document = TConfigDocument::FromBytes("<Config><Alarm><AlarmInfo><Title>Tea</Title><Time>x</Time>"
                                                     "<Sound>/s.wav</Sound></AlarmInfo></Alarm></Config>");
    const TAlarmSettings forNew = SettingsForNew(46000, QStringLiteral("/d.wav"));
    const TXMLAlarmInfoType alarm = document->Root().Alarm().Items(0);
    TAlarmSettings expected = forNew;
    expected.title = QStringLiteral("Tea");
    expected.sound = QStringLiteral("/s.wav");
    // With the time unreadable, the result equals the new-alarm settings with only title and sound
    // taken from the record; saving writes the new-alarm time and kind 0.
    const TAlarmSettings settings = LoadFromAlarm(alarm, forNew);
    EXPECT_EQ(settings, expected);
    SaveToAlarm(settings, alarm);
    EXPECT_NEAR(alarm.Time(), forNew.time, 1e-9);
    EXPECT_EQ(alarm.Occurence().Kind(), 0);
}

TEST(AlarmSettings, ValidationReportsTheFirstFailure)
{
    const auto exists = [](const QString& path) { return path == QStringLiteral("/here.wav"); };
    TAlarmSettings settings;
    EXPECT_EQ(ValidateAlarm(settings, exists), QStringLiteral("You have to enter a title!"));
    // A title of spaces passes the title check; the next failure reported is the missing sound.
    settings.title = QStringLiteral("  ");
    EXPECT_EQ(
        ValidateAlarm(settings, exists), QStringLiteral("You have to specify a sound to play when the alarm is due!"));
    settings.sound = QStringLiteral("/gone.wav");
    // Existence is asked of the given callback, not the file system.
    EXPECT_EQ(ValidateAlarm(settings, exists), QStringLiteral("The sound file you have entered does not exist!"));
    settings.sound = QStringLiteral("/here.wav");
    EXPECT_EQ(ValidateAlarm(settings, exists), std::nullopt);
}

} // namespace
