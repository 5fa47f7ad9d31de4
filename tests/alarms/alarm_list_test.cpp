/*
 * Tests TAlarmList through AlarmFixture: a check rings the due record, then the test answers its
 * fake window with stop or snooze, clicks the notification, finishes the fake sound or calls
 * UpdateRingingDisplay, and inspects windows, status lines, sounds, notifications and the records.
 * The cases cover snooze times per kind, stop deleting once alarms and keeping regular ones,
 * answers in either order, records deleted or edited while ringing, the sound fallback chain,
 * sounds taking turns, the window clock and StopAll.
 */
#include "alarm_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr double Minute = 1.0 / 1440;

struct AlarmList : ::testing::Test
{
    // Rings the record by the check at its time on Monday 8 December 2025.
    void RingAt(double now) { f.CheckAt(now); }

    AlarmFixture f;
};

TEST_F(AlarmList, RingingShowsTheWindowStatusAndNotification)
{
    f.Add(QStringLiteral("Tea"), At(2025, 12, 8, 8, 0), 0);
    RingAt(At(2025, 12, 8, 8, 0, 0.2));
    ASSERT_EQ(f.windows.windows.size(), 1u);
    EXPECT_TRUE(f.windows.windows[0]->shown);
    EXPECT_EQ(f.windows.windows[0]->title, QStringLiteral("Tea"));
    // The window shows the wall time with seconds truncated: the check ran at 08:00:00.2.
    EXPECT_EQ(f.windows.windows[0]->time, QStringLiteral("08:00:00"));
    EXPECT_EQ(f.status, QStringList { QStringLiteral("Alarm activated...") });
    EXPECT_EQ(f.sound.started, QStringList { QStringLiteral("/sounds/own.wav") });
    ASSERT_EQ(f.notifier.open.size(), 1u);
    EXPECT_EQ(f.notifier.open.begin()->second, QStringLiteral("Alarm|Tea"));

    // Clicking the notification raises the window; stopping then closes both, with no second
    // notification.
    f.notifier.Click(f.notifier.open.begin()->first);
    EXPECT_EQ(f.windows.windows[0]->raised, 1);
    f.windows.Answer(0, false);
    EXPECT_TRUE(f.notifier.open.empty());
    EXPECT_EQ(f.notifier.notified, 1);
    EXPECT_EQ(f.windows.OpenCount(), 0);
}

// One snooze answer per kind: expectedTime is the record's time afterwards, added the time of the
// once copy a regular alarm gets, if any.
struct SnoozeCase
{
    const char* name;
    int kind;
    double answeredAt;
    double expectedTime; // of the record itself
    std::optional<double> added; // the once alarm a snooze adds
};

// Snooze lands five minutes past the 08:00 ring while that point lies ahead, else five minutes
// past the answer: answered at 08:03 gives 08:05, at 08:07 gives 08:12. Regular kinds keep their
// week-old stored time and get the snooze moment as a once copy instead.
const SnoozeCase SnoozeCases[] = {
    { "OnceInTime", 0, At(2025, 12, 8, 8, 3), At(2025, 12, 8, 8, 5), {} },
    { "OnceSevenMinutesLate", 0, At(2025, 12, 8, 8, 7), At(2025, 12, 8, 8, 12), {} },
    { "RegularKeepsItsTime", 1, At(2025, 12, 8, 8, 3), At(2025, 12, 1, 8, 0), At(2025, 12, 8, 8, 5) },
    { "RegularLate", 2, At(2025, 12, 8, 8, 9), At(2025, 12, 1, 8, 0), At(2025, 12, 8, 8, 14) },
};

class Snooze : public ::testing::TestWithParam<SnoozeCase>
{ };

TEST_P(Snooze, Table)
{
    const SnoozeCase& c = GetParam();
    AlarmFixture f;
    // Regular records are dated a week earlier, since their date is ignored; once records are
    // dated the day they ring.
    const double time = c.kind == 0 ? At(2025, 12, 8, 8, 0) : At(2025, 12, 1, 8, 0);
    TWeekdays days = PresetDays(AlarmKindOf(c.kind));
    const TXMLAlarmInfoType alarm = f.Add(QStringLiteral("Tea"), time, c.kind, days);
    f.CheckAt(At(2025, 12, 8, 8, 0));
    ASSERT_EQ(f.list.RingingCount(), 1);
    // Setting the wall clock without a check makes the answer see answeredAt.
    f.clock.local = c.answeredAt;
    f.windows.Answer(0, true);

    EXPECT_EQ(WallMsOf(alarm.Time()), WallMsOf(c.expectedTime));
    EXPECT_EQ(alarm.Occurence().Kind(), c.kind);
    ASSERT_EQ(f.Alarms().Count(), c.added ? 2 : 1);
    if (c.added) {
        const TXMLAlarmInfoType added = f.Alarms().Items(1);
        EXPECT_EQ(added.Title(), QStringLiteral("Tea"));
        EXPECT_EQ(added.Sound(), alarm.Sound());
        EXPECT_EQ(added.Occurence().Kind(), 0);
        EXPECT_EQ(WallMsOf(added.Time()), WallMsOf(*c.added));
        EXPECT_EQ(ReadDaysOrNone(added.Occurence().Days()), days);
        // It rings then, and its Stop deletes it; the regular record stays.
        f.CheckAt(*c.added);
        ASSERT_EQ(f.windows.windows.size(), 2u);
        f.windows.Answer(1, false);
        EXPECT_EQ(f.Alarms().Count(), 1);
    } else {
        // The snoozed once record rings again at its new time, opening a second window.
        f.CheckAt(c.expectedTime);
        EXPECT_EQ(f.windows.windows.size(), 2u);
    }
    // refreshes counts calls of the list's refresh callback; at least one is expected by now.
    EXPECT_GE(f.refreshes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Alarms, Snooze, ::testing::ValuesIn(SnoozeCases), [](const auto& row) { return std::string(row.param.name); });

TEST_F(AlarmList, StopDeletesOnceAndKeepsRegular)
{
    const TXMLAlarmInfoType once = f.Add(QStringLiteral("once"), At(2025, 12, 8, 8, 0), 0);
    const TXMLAlarmInfoType regular = f.Add(QStringLiteral("regular"), At(2025, 12, 1, 8, 0), 1);
    RingAt(At(2025, 12, 8, 8, 0));
    ASSERT_EQ(f.windows.windows.size(), 2u);
    f.windows.Answer(0, false);
    f.windows.Answer(1, false);
    ASSERT_EQ(f.Alarms().Count(), 1);
    EXPECT_EQ(f.Alarms().Items(0), regular);
    EXPECT_EQ(WallMsOf(regular.Time()), WallMsOf(At(2025, 12, 1, 8, 0)));
    // Stop deleted the once record, so its handle no longer belongs to the document.
    EXPECT_FALSE(once.BelongsToDocument());
}

TEST_F(AlarmList, NestedAnswersInEitherOrderKeepTheirOwnOutcomes)
{
    // Two once alarms ring at 08:00 and 08:00:30; at 08:01 a is snoozed and b stopped, in window
    // order, then reversed, each time in a fresh fixture. Either way a moves to 08:05, five
    // minutes past its own ring, and b is gone.
    for (const bool firstAnsweredFirst : { true, false }) {
        AlarmFixture g;
        const TXMLAlarmInfoType a = g.Add(QStringLiteral("a"), At(2025, 12, 8, 8, 0), 0);
        const TXMLAlarmInfoType b = g.Add(QStringLiteral("b"), At(2025, 12, 8, 8, 0, 30), 0);
        g.CheckAt(At(2025, 12, 8, 8, 0));
        g.CheckAt(At(2025, 12, 8, 8, 0, 30));
        ASSERT_EQ(g.list.RingingCount(), 2);
        g.clock.local = At(2025, 12, 8, 8, 1);
        g.windows.Answer(firstAnsweredFirst ? 0 : 1, firstAnsweredFirst); // snooze a, or stop b
        g.windows.Answer(firstAnsweredFirst ? 1 : 0, !firstAnsweredFirst);
        if (firstAnsweredFirst) {
            EXPECT_EQ(WallMsOf(a.Time()), WallMsOf(At(2025, 12, 8, 8, 5)));
            EXPECT_FALSE(b.BelongsToDocument());
        } else {
            EXPECT_FALSE(b.BelongsToDocument());
            EXPECT_EQ(WallMsOf(a.Time()), WallMsOf(At(2025, 12, 8, 8, 5)));
        }
        EXPECT_EQ(g.list.RingingCount(), 0);
    }
}

TEST_F(AlarmList, StopWithinASecondRingsOnce)
{
    f.Add(QStringLiteral("a"), At(2025, 12, 1, 7, 0), 1);
    // Rings 0.7 s early; after the stop, checks at 07:00:00.3 and 07:00:01.3 still fall in its
    // window but open nothing.
    f.CheckAt(At(2025, 12, 8, 6, 59, 59.3));
    f.windows.Answer(0, false);
    f.CheckAt(At(2025, 12, 8, 7, 0, 0.3));
    f.CheckAt(At(2025, 12, 8, 7, 0, 1.3));
    EXPECT_EQ(f.windows.windows.size(), 1u);
    // The next day it rings again.
    f.CheckAt(At(2025, 12, 9, 7, 0), 86400000);
    EXPECT_EQ(f.windows.windows.size(), 2u);
}

TEST_F(AlarmList, DueAgainWhileRingingIsIgnored)
{
    f.Add(QStringLiteral("a"), At(2025, 12, 8, 7, 0), 0);
    // Rings half a second early; the next check is still within the window, but a ringing alarm is
    // not rung twice.
    f.CheckAt(At(2025, 12, 8, 6, 59, 59.5));
    f.CheckAt(At(2025, 12, 8, 7, 0, 0.5));
    EXPECT_EQ(f.windows.windows.size(), 1u);
}

TEST_F(AlarmList, DeletedWhileRinging)
{
    const TXMLAlarmInfoType once = f.Add(QStringLiteral("once"), At(2025, 12, 8, 8, 0), 0);
    const TXMLAlarmInfoType regular = f.Add(QStringLiteral("regular"), At(2025, 12, 1, 8, 0), 1);
    const TXMLAlarmInfoType other = f.Add(QStringLiteral("other"), At(2025, 12, 1, 9, 0), 1);
    RingAt(At(2025, 12, 8, 8, 0));
    f.Alarms().Remove(once);
    f.Alarms().Remove(regular);
    // Both ringing records were removed; stopping one and snoozing the other add nothing back and
    // remove nothing else, so only "other" is left.
    f.windows.Answer(0, false);
    f.windows.Answer(1, true);
    ASSERT_EQ(f.Alarms().Count(), 1);
    EXPECT_EQ(f.Alarms().Items(0), other);
}

TEST_F(AlarmList, EditedWhileRingingStaysAsEdited)
{
    const TXMLAlarmInfoType stopped = f.Add(QStringLiteral("stopped"), At(2025, 12, 8, 8, 0), 0);
    const TXMLAlarmInfoType snoozed = f.Add(QStringLiteral("snoozed"), At(2025, 12, 8, 8, 0), 0);
    const TXMLAlarmInfoType madeRegular = f.Add(QStringLiteral("made regular"), At(2025, 12, 8, 8, 0), 0);
    RingAt(At(2025, 12, 8, 8, 0));
    stopped.SetTime(At(2025, 12, 9, 8, 0));
    snoozed.SetTime(At(2025, 12, 9, 9, 0));
    madeRegular.Occurence().SetKind(1);
    // The edits stand: the stopped once alarm whose time moved is kept, the snooze keeps the
    // edited 09:00 time, and the one made regular stays on stop.
    f.windows.Answer(0, false);
    f.windows.Answer(1, true);
    f.windows.Answer(2, false);
    ASSERT_EQ(f.Alarms().Count(), 3);
    EXPECT_EQ(WallMsOf(stopped.Time()), WallMsOf(At(2025, 12, 9, 8, 0)));
    EXPECT_EQ(WallMsOf(snoozed.Time()), WallMsOf(At(2025, 12, 9, 9, 0)));
}

struct FallbackCase
{
    const char* name;
    QStringList failing;
    QString played; // empty: silent
};

// Files are tried in order: the record's own, then the fixture's shipped sound, then the resource
// path; when all fail the alarm rings silently.
const FallbackCase FallbackCases[] = {
    { "OwnFile", {}, QStringLiteral("/sounds/own.wav") },
    { "Shipped", { QStringLiteral("/sounds/own.wav") }, QStringLiteral("/program/Sound/Alarm.wav") },
    { "Resource", { QStringLiteral("/sounds/own.wav"), QStringLiteral("/program/Sound/Alarm.wav") },
        QStringLiteral(":/sounds/Alarm.wav") },
    { "Silent",
        { QStringLiteral("/sounds/own.wav"), QStringLiteral("/program/Sound/Alarm.wav"),
            QStringLiteral(":/sounds/Alarm.wav") },
        QString() },
};

class SoundFallback : public ::testing::TestWithParam<FallbackCase>
{ };

TEST_P(SoundFallback, Table)
{
    AlarmFixture f;
    for (const QString& path : GetParam().failing) {
        f.sound.failing.insert(path);
    }
    f.Add(QStringLiteral("a"), At(2025, 12, 8, 8, 0), 0);
    f.CheckAt(At(2025, 12, 8, 8, 0));
    const QStringList expected = GetParam().played.isEmpty() ? QStringList() : QStringList { GetParam().played };
    EXPECT_EQ(f.sound.started, expected);
    // Repeats play what worked, without trying the failed files again.
    f.sound.Finish();
    f.sound.tried.clear();
    f.list.UpdateRingingDisplay();
    EXPECT_EQ(f.sound.tried, expected);
    EXPECT_EQ(f.list.RingingCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Alarms, SoundFallback, ::testing::ValuesIn(FallbackCases),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AlarmList, WindowOpensAtOnceDuringALongSoundAndPlaysWhenIdle)
{
    // Another sound is still playing: the window opens at once, and no file is tried until it
    // finishes.
    f.sound.playing = true;
    f.Add(QStringLiteral("a"), At(2025, 12, 8, 8, 0), 0);
    RingAt(At(2025, 12, 8, 8, 0));
    ASSERT_EQ(f.windows.windows.size(), 1u);
    EXPECT_TRUE(f.windows.windows[0]->shown);
    EXPECT_TRUE(f.sound.tried.isEmpty());
    f.list.UpdateRingingDisplay();
    EXPECT_TRUE(f.sound.tried.isEmpty());
    f.sound.Finish();
    f.list.UpdateRingingDisplay();
    EXPECT_EQ(f.sound.started, QStringList { QStringLiteral("/sounds/own.wav") });
}

TEST_F(AlarmList, RingingAlarmsTakeTurnsWithTheSound)
{
    f.Add(QStringLiteral("a"), At(2025, 12, 8, 8, 0), 0, TWeekdays(), QStringLiteral("/a.wav"));
    f.Add(QStringLiteral("b"), At(2025, 12, 8, 8, 0), 0, TWeekdays(), QStringLiteral("/b.wav"));
    RingAt(At(2025, 12, 8, 8, 0));
    // Three finishes after the first start give four starts, alternating between the two alarms'
    // files.
    for (int i = 0; i < 3; ++i) {
        f.sound.Finish();
        f.list.UpdateRingingDisplay();
    }
    EXPECT_EQ(f.sound.started,
        (QStringList {
            QStringLiteral("/a.wav"), QStringLiteral("/b.wav"), QStringLiteral("/a.wav"), QStringLiteral("/b.wav") }));
}

TEST_F(AlarmList, TheClockAdvancesInTheWindow)
{
    f.Add(QStringLiteral("a"), At(2025, 12, 8, 8, 0), 0);
    RingAt(At(2025, 12, 8, 8, 0));
    // 1.2 s after the ring the window reads 08:00:01, seconds truncated.
    f.clock.local = At(2025, 12, 8, 8, 0, 1.2);
    f.list.UpdateRingingDisplay();
    EXPECT_EQ(f.windows.windows[0]->time, QStringLiteral("08:00:01"));
}

TEST_F(AlarmList, ExitStopsEveryRingingAlarmLatestFirst)
{
    f.Add(QStringLiteral("a"), At(2025, 12, 8, 8, 0), 0);
    f.Add(QStringLiteral("b"), At(2025, 12, 8, 8, 0, 30), 0);
    const TXMLAlarmInfoType regular = f.Add(QStringLiteral("r"), At(2025, 12, 1, 9, 0), 1);
    f.CheckAt(At(2025, 12, 8, 8, 0));
    f.CheckAt(At(2025, 12, 8, 8, 0, 30));
    // StopAll closes windows latest ring first, b then a, drops the notifications and deletes both
    // once records; r never rang and stays.
    f.list.StopAll();
    EXPECT_EQ(f.list.RingingCount(), 0);
    EXPECT_EQ(f.windows.closed, (QStringList { QStringLiteral("b"), QStringLiteral("a") }));
    EXPECT_TRUE(f.notifier.open.empty());
    ASSERT_EQ(f.Alarms().Count(), 1);
    EXPECT_EQ(f.Alarms().Items(0), regular);
}

} // namespace
