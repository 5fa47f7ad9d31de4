/*
 * Checks when TAlarmCheck rings a stored alarm, with AlarmFixture standing in for the clock,
 * windows and sound. Each test adds records, may run an earlier check so the next one has a
 * previous wall time and tick to compare with, then runs CheckAt at the moment under test and
 * counts ringing alarms or opened windows. The cases cover weekday flags, once and regular kinds,
 * late ticks, clock jumps both ways, daylight-saving shifts, a tick-count wrap, records changed
 * between checks, and damaged records, which must neither ring nor change.
 */
#include "alarm_fixture.h"

#include "config/config_error.h"
#include "config/value_format.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Day numbers start at Sunday = 0: 7 December 2025 is a Sunday, so AllBut(0) leaves it unflagged
// and Only(1) flags Monday the 8th.
TWeekdays Only(int weekday)
{
    TWeekdays days;
    days.Set(weekday, true);
    return days;
}

TWeekdays AllBut(int weekday)
{
    TWeekdays days = TWeekdays::All();
    days.Set(weekday, false);
    return days;
}

// One DueRule row: the alarm's time as day number plus day fraction, its kind (0 once, any other
// value regular, as kinds 2, 3 and 9 show), its day flags, the moment checked and whether it must
// ring.
struct DueCase
{
    const char* name;
    double time;
    int kind;
    TWeekdays days;
    double now;
    std::optional<double> previous; // the wall clock of the previous check, one second ago by the tick count
    bool due;
};

// Monday 8 December 2025.
const DueCase DueCases[] = {
    { "MondayAlarmDueJustBefore", At(2025, 12, 8, 7, 0), 1, Only(1), At(2025, 12, 8, 6, 59, 59.2), {}, true },
    { "OneSecondAfterIsNotDue", At(2025, 12, 8, 7, 0), 1, Only(1), At(2025, 12, 8, 7, 0, 1.0), {}, false },
    { "OtherWeekdayNotDue", At(2025, 12, 8, 7, 0), 1, Only(1), At(2025, 12, 9, 7, 0), {}, false },
    { "MidnightNotDueTheSecondBefore", At(2025, 12, 1, 0, 0), 1, TWeekdays::All(), At(2025, 12, 8, 23, 59, 59.5), {},
        false },
    { "MidnightDueJustAfter", At(2025, 12, 1, 0, 0), 1, TWeekdays::All(), At(2025, 12, 9, 0, 0, 0.5), {}, true },
    { "NoDayFlagNeverDue", At(2025, 12, 8, 7, 0), 1, TWeekdays(), At(2025, 12, 8, 7, 0), {}, false },
    { "EveryDayWithoutSundayNotDueOnSunday", At(2025, 12, 8, 7, 0), 1, AllBut(0), At(2025, 12, 7, 7, 0), {}, false },
    { "DateOfRegularAlarmIgnored", At(2020, 1, 1, 7, 0), 2, Only(1), At(2025, 12, 8, 7, 0, 0.3), {}, true },
    { "UnknownKindIsRegular", At(2025, 12, 8, 7, 0), 9, Only(1), At(2025, 12, 8, 7, 0), {}, true },
    { "OnceDueOnItsMoment", At(2025, 12, 8, 12, 0), 0, TWeekdays(), At(2025, 12, 8, 11, 59, 59.5), {}, true },
    { "OncePastNotDue", At(2025, 12, 7, 12, 0), 0, TWeekdays(), At(2025, 12, 8, 12, 0), {}, false },
    { "OnceOtherDateNotDue", At(2025, 12, 9, 12, 0), 0, TWeekdays(), At(2025, 12, 8, 12, 0), {}, false },
    { "TickLateByTwoAndAHalfSeconds", At(2025, 12, 8, 7, 0), 1, Only(1), At(2025, 12, 8, 7, 0, 1.0),
        At(2025, 12, 8, 6, 59, 58.5), true },
    { "OnceAfterLateTick", At(2025, 12, 8, 7, 0), 0, TWeekdays(), At(2025, 12, 8, 7, 0, 1.0),
        At(2025, 12, 8, 6, 59, 58.5), true },
    { "ClockSetForwardThreeSeconds", At(2025, 12, 8, 7, 0), 1, Only(1), At(2025, 12, 8, 7, 0, 2.5),
        At(2025, 12, 8, 6, 59, 58.5), true },
    { "SkippedHourRingsAtItsEnd", At(2025, 3, 30, 2, 30), 0, TWeekdays(), At(2025, 3, 30, 3, 0, 0.5),
        At(2025, 3, 30, 1, 59, 59.5), true },
    { "RegularInSkippedHour", At(2025, 3, 1, 2, 30), 3, Only(0), At(2025, 3, 30, 3, 0, 0.5),
        At(2025, 3, 30, 1, 59, 59.5), true },
    { "ForwardFiveHoursLastMinuteRings", At(2025, 12, 8, 7, 0), 1, Only(1), At(2025, 12, 8, 7, 0, 30),
        At(2025, 12, 8, 2, 0, 29), true },
    { "ForwardFiveHoursEarlierDoesNot", At(2025, 12, 8, 6, 59), 1, Only(1), At(2025, 12, 8, 7, 0, 30),
        At(2025, 12, 8, 2, 0, 29), false },
    { "ClockSetBackRingsNothingMissed", At(2025, 12, 8, 6, 30), 0, TWeekdays(), At(2025, 12, 8, 6, 0),
        At(2025, 12, 8, 7, 0), false },
    { "MissedSpanCrossesMidnight", At(2025, 12, 1, 23, 59, 59.5), 1, Only(1), At(2025, 12, 9, 0, 0, 1.5),
        At(2025, 12, 8, 23, 59, 58), true },
};

class DueRule : public ::testing::TestWithParam<DueCase>
{ };

TEST_P(DueRule, Table)
{
    const DueCase& c = GetParam();
    AlarmFixture f;
    f.Add(QStringLiteral("a"), c.time, c.kind, c.days);
    // The earlier check runs with the default 1000 ms tick step and must ring nothing, so the
    // count below comes from the last check alone. It stretches the window back to the previous
    // wall time: TickLateByTwoAndAHalfSeconds rings at 07:00:01.0 after a check at 06:59:58.5,
    // while OneSecondAfterIsNotDue, checked alone at that moment, does not.
    if (c.previous) {
        f.CheckAt(*c.previous);
        ASSERT_EQ(f.list.RingingCount(), 0);
    }
    f.CheckAt(c.now);
    EXPECT_EQ(f.list.RingingCount(), c.due ? 1 : 0);
}

// Row names become gtest test names, so they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Alarms, DueRule, ::testing::ValuesIn(DueCases), [](const auto& row) { return std::string(row.param.name); });

TEST(AlarmCheck, RepeatedHourRingsOnce)
{
    AlarmFixture f;
    // Daily at 02:30 on every day; the four checks one second apart around 02:30 on 26 October
    // open exactly one window, which is then stopped.
    f.Add(QStringLiteral("a"), At(2025, 10, 1, 2, 30), 1);
    for (double s = 0; s < 4; s += 1) {
        f.CheckAt(At(2025, 10, 26, 2, 29, 58 + s));
    }
    ASSERT_EQ(f.windows.windows.size(), 1u);
    f.windows.Answer(0, false);
    // Summer time ends: 02:59:59 is followed by 02:00:00, and 02:30 comes again.
    f.CheckAt(At(2025, 10, 26, 2, 59, 59));
    f.CheckAt(At(2025, 10, 26, 2, 0, 0));
    // The tick catches up by the 29 minutes the wall clock then moves on, so the repeated checks
    // see no jump; 02:30 has already rung and must not open a second window.
    f.clock.tick += 29 * 60000;
    for (double s = 0; s < 4; s += 1) {
        f.CheckAt(At(2025, 10, 26, 2, 29, 58 + s));
    }
    EXPECT_EQ(f.windows.windows.size(), 1u);
}

// This is the first check, with no previous wall time, so a once alarm 3 s past counts as gone,
// not missed.
TEST(AlarmCheck, FirstCheckAfterStartRingsNothingMissed)
{
    AlarmFixture f;
    f.Add(QStringLiteral("a"), At(2025, 12, 8, 7, 0), 0);
    f.CheckAt(At(2025, 12, 8, 7, 0, 3));
    EXPECT_EQ(f.list.RingingCount(), 0);
}

TEST(AlarmCheck, LongSleepRingsOnlyTheLastMinute)
{
    AlarmFixture f;
    f.Add(QStringLiteral("recent"), At(2025, 12, 8, 7, 0), 0);
    f.Add(QStringLiteral("old"), At(2025, 12, 8, 5, 0, 30), 0);
    // The last check is the evening before; the next comes eight hours of tick later at 07:00:30.
    // Both alarms lie in that gap, but only the one within the last minute rings: 07:00 does,
    // 05:00:30 does not.
    f.CheckAt(At(2025, 12, 7, 23, 0, 30));
    f.CheckAt(At(2025, 12, 8, 7, 0, 30), 8 * 3600 * 1000);
    ASSERT_EQ(f.windows.windows.size(), 1u);
    EXPECT_EQ(f.windows.windows[0]->title, QStringLiteral("recent"));
}

TEST(AlarmCheck, LateTickAcrossTheTickCountWrap)
{
    AlarmFixture f;
    f.Add(QStringLiteral("a"), At(2025, 12, 8, 7, 0), 0);
    // 0xFFFFFA00 is 1536 ms short of 2^32, so the 2500 ms step below wraps the tick to 964, as
    // EXPECT_LT confirms. The 2.5 s of tick match the 2.5 s between the wall times, and the late
    // check still rings.
    f.clock.tick = 0xFFFFFA00u;
    f.CheckAt(At(2025, 12, 8, 6, 59, 58.5), 0);
    f.CheckAt(At(2025, 12, 8, 7, 0, 1.0), 2500);
    EXPECT_LT(f.clock.tick, 0x1000u);
    EXPECT_EQ(f.list.RingingCount(), 1);
}

TEST(AlarmCheck, AnUnreadableRecordIsSkipped)
{
    AlarmFixture f;
    const TXMLAlarmInfoType broken = f.Add(QStringLiteral("broken"), At(2025, 12, 8, 7, 0), 1);
    f.Add(QStringLiteral("after"), At(2025, 12, 8, 7, 0), 1);
    // Monday 0 gives the broken record the only <Monday>0</Monday> in the markup, so the replace
    // below touches it alone.
    broken.Occurence().Days().SetMonday(0);
    // An unreadable flag of the day it is tested on.
    auto document
        = TConfigDocument::FromBytes(f.document->Markup().replace("<Monday>0</Monday>", "<Monday>x</Monday>"));
    // The check reads records through f.Alarms() on each call, so it follows the replacement
    // document.
    f.document = std::move(document);
    EXPECT_THROW(
        TAlarmCheck::DueMoment(f.Alarms().Items(0), { WallMsOf(At(2025, 12, 8, 7, 0)), {} }), EConfigReadError);
    // DueMoment throws for the damaged record, yet the check goes on: only "after" opens a window.
    f.CheckAt(At(2025, 12, 8, 7, 0));
    ASSERT_EQ(f.windows.windows.size(), 1u);
    EXPECT_EQ(f.windows.windows[0]->title, QStringLiteral("after"));
}

TEST(AlarmCheck, EachCheckSeesTheRecordsAsTheyAreNow)
{
    const double seven = At(2025, 12, 8, 7, 0);
    struct Row
    {
        const char* name;
        std::function<void(AlarmFixture&, const TXMLAlarmInfoType&)> change;
        bool rings;
    };
    const Row rows[] = {
        { "unchanged, due later", [](AlarmFixture&, const TXMLAlarmInfoType&) {}, false },
        { "its time moved to now", [&](AlarmFixture&, const TXMLAlarmInfoType& a) { a.SetTime(seven); }, true },
        { "made daily", [](AlarmFixture&, const TXMLAlarmInfoType& a) { a.Occurence().SetKind(1); }, true },
        { "its day unflagged",
            [](AlarmFixture&, const TXMLAlarmInfoType& a) {
                a.Occurence().SetKind(1);
                a.Occurence().Days().SetMonday(0);
            },
            false },
        { "a new one due now", [&](AlarmFixture& f, const TXMLAlarmInfoType&) { f.Add(QStringLiteral("b"), seven, 0); },
            true },
        { "deleted",
            [](AlarmFixture& f, const TXMLAlarmInfoType& a) {
                a.SetTime(At(2025, 12, 8, 7, 0));
                f.Alarms().Remove(a);
            },
            false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh fixture: a once alarm dated a week ago, a check two seconds before
        // 07:00, the row's change, then a check at 07:00:00.2. Kind 1 ignores the old date and
        // rings, but not with Monday unflagged.
        AlarmFixture f;
        const TXMLAlarmInfoType alarm = f.Add(QStringLiteral("a"), At(2025, 12, 1, 7, 0), 0); // once, a week ago
        f.CheckAt(At(2025, 12, 8, 6, 59, 58));
        row.change(f, alarm);
        f.CheckAt(At(2025, 12, 8, 7, 0, 0.2));
        EXPECT_EQ(f.list.RingingCount(), row.rings ? 1 : 0);
    }
}

TEST(AlarmCheck, SameSecondAlarmsBothRingWhereverTheTickFalls)
{
    for (const double second : { 59.05, 59.5, 59.95, 0.4, 0.95 }) {
        AlarmFixture f;
        f.Add(QStringLiteral("one"), At(2025, 12, 8, 7, 0), 1);
        f.Add(QStringLiteral("two"), At(2025, 12, 8, 7, 0), 0);
        const double now = second > 1 ? At(2025, 12, 8, 6, 59, second) : At(2025, 12, 8, 7, 0, second);
        // The earlier check is one wall second (1/86400 day) before, matching the default tick
        // step; both the daily and the once alarm must open a window wherever around 07:00 the
        // checks fall.
        f.CheckAt(now - 1.0 / 86400);
        f.CheckAt(now);
        EXPECT_EQ(f.windows.windows.size(), 2u) << second;
    }
}

// An alarm as the program writes it, every day on but Monday and Tuesday as given.
QByteArray StoredAlarm(const QByteArray& title, const QByteArray& time, const QByteArray& kind,
    const QByteArray& monday = "1", const QByteArray& tuesday = "1")
{
    // An empty value becomes a self-closing element, so an empty time or flag is stored as <Time/>
    // or <Monday/>.
    const auto leaf = [](const QByteArray& name, const QByteArray& value) -> QByteArray {
        if (value.isEmpty()) {
            return "<" + name + "/>";
        }
        return "<" + name + ">" + value + "</" + name + ">";
    };
    return "<AlarmInfo><Title>" + title + "</Title>" + leaf("Time", time) + "<Sound>/sounds/own.wav</Sound><Occurence>"
        + leaf("Kind", kind) + "<Days><Sunday>1</Sunday>" + leaf("Monday", monday) + leaf("Tuesday", tuesday)
        + "<Wednesday>1</Wednesday><Thursday>1</Thursday><Friday>1</Friday><Saturday>1</Saturday></Days></Occurence>"
          "</AlarmInfo>";
}

TEST(AlarmCheck, DamagedRecordsStayByteIdenticalThroughTheChecksAndTheRinging)
{
    // Written by FormatDateTime, as the program stores times, so undamaged records read back.
    const QByteArray seven = FormatDateTime(At(2025, 12, 8, 7, 0)).toLatin1(); // a Monday
    const struct
    {
        const char* proves;
        QByteArray record;
    } damaged[] = {
        { "a once alarm whose time cannot be read", StoredAlarm("Time", "7:00", "0") },
        { "an empty time", StoredAlarm("Empty", "", "1") },
        { "an alarm whose kind cannot be read", StoredAlarm("Kind", seven, "daily") },
        { "a regular alarm whose flag for the day cannot be read", StoredAlarm("Flag", seven, "1", "x") },
        { "a custom alarm whose flag for the day is empty", StoredAlarm("Custom", seven, "4", "") },
        { "a regular alarm with an unreadable flag of another day rings and stays",
            StoredAlarm("Other day", seven, "1", "1", "x") },
    };
    // Two readable alarms first: Tea is once and Standup kind 2 with Monday flagged, so both ring
    // at 07:00.
    QByteArray alarms = StoredAlarm("Tea", seven, "0") + StoredAlarm("Standup", seven, "2");
    for (const auto& row : damaged) {
        alarms += row.record;
    }
    AlarmFixture f;
    f.document = TConfigDocument::FromBytes("<Config><Alarm>" + alarms + "</Alarm></Config>");
    // One check per second from ten seconds before to ten after 07:00, each followed by a display
    // update.
    for (int second = -10; second <= 10; ++second) {
        f.CheckAt(At(2025, 12, 8, 7, 0, 0) + second / 86400.0);
        f.list.UpdateRingingDisplay();
    }
    QStringList rung;
    for (const auto& window : f.windows.windows) {
        rung << window->title;
    }
    // Only readable records ring, in document order; "Other day" has only its Tuesday flag damaged
    // and rings on Monday.
    EXPECT_EQ(rung.join(u','), QStringLiteral("Tea,Standup,Other day"));
    f.list.StopAll(); // the exit's answer: the once alarm goes, the regular ones stay
    const QByteArray markup = f.document->Markup();
    EXPECT_FALSE(markup.contains("<Title>Tea</Title>"));
    // The regular Standup, rung and stopped, keeps its exact bytes, as does each damaged record
    // below.
    EXPECT_TRUE(markup.contains(StoredAlarm("Standup", seven, "2")));
    for (const auto& row : damaged) {
        EXPECT_TRUE(markup.contains(row.record)) << row.proves;
    }
}

} // namespace
