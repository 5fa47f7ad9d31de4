// Counting, the automatic rule, and every way a running timer's work session is kept.
#include "config/config_document.h"
#include "support/fake_activity_monitor.h"
#include "support/fake_clock.h"
#include "support/fake_process_list.h"
#include "worktimer/activity_recency.h"
#include "worktimer/process_control.h"
#include "worktimer/timer_settings.h"
#include "worktimer/work_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Session times are stored in days, so one second is 1/86400 of a day.
constexpr double Second = 1.0 / 86400;

struct WorkTimerTest : ::testing::Test
{
    FakeClock clock;
    FakeProcessList processes;
    // Members are built in declaration order, so processes and clock exist before control takes
    // them.
    TProcessControl control { processes, clock };
    TActivityRecency mouse;
    TActivityRecency keyboard;
    std::unique_ptr<TConfigDocument> document;
    // The timer reaches the document only through the lambda given in Load. That lambda reads
    // document at each call, so a document swapped in later is the one the next tick sees.
    std::unique_ptr<TWorkTimer> timer;

    void Load(const QByteArray& projects)
    {
        document = TConfigDocument::FromBytes("<Config><WorkTime>" + projects + "</WorkTime></Config>");
        timer = std::make_unique<TWorkTimer>(
            [this] { return document->Root().WorkTime(); }, clock, control, mouse, keyboard);
    }
    TXMLProjectType Project(int index) const { return document->Root().WorkTime().Items(index); }
    // One main tick: counting first, the rule later.
    void Tick()
    {
        // The fake tick count is in milliseconds, so one tick is a second. Because counting runs
        // before the rule, a timer the rule starts is first counted on the following tick.
        clock.Advance(1000);
        timer->CountWorkTime();
        timer->CheckAutoTimers();
    }
    static double SessionSeconds(const TXMLASessionType& session)
    {
        // The result is rounded because a difference of day fractions is seldom a whole number of
        // seconds exactly.
        return std::round((session.Finished() - session.Started()) * 86400);
    }
};

QByteArray Automatic(const QByteArray& running, const QByteArray& extra = {})
{
    // Builds an automatic project (Kind 1) that is stopped, at zero and has both activity flags
    // off. Its ProgramsRunning holds the given markup and is followed by extra, such as a
    // ProgramsNotRunning list.
    return "<Project><Title>A</Title><Kind>1</Kind><MouseActivity>0</MouseActivity><KeybActivity>0</KeybActivity>"
           "<Status>0</Status><TimeWorked>0</TimeWorked><TimeNow>0</TimeNow><ProgramsRunning>"
        + running + "</ProgramsRunning>" + extra + "</Project>";
}

// TimeWorked 37 and TimeNow 100 let a test see that a start clears TimeWorked while TimeNow
// carries on from 100.
const QByteArray Manual = "<Project><Title>M</Title><Kind>0</Kind><Status>0</Status><TimeWorked>37</TimeWorked>"
                          "<TimeNow>100</TimeNow></Project>";

} // namespace

// The monitor runs only while an automatic timer asks for input: a manual timer's flags and an automatic timer whose
// flags cannot be read ask for nothing.
TEST_F(WorkTimerTest, InputIsWatchedOnlyWhileAnAutomaticTimerAsksForIt)
{
    FakeActivityMonitor input;
    document = TConfigDocument::FromBytes("<Config><WorkTime>" + Automatic("<Item>editor</Item>") + Automatic({})
        + "<Project><Title>M</Title><Kind>0</Kind><MouseActivity>1</MouseActivity><Status>0</Status>"
          "<TimeWorked>0</TimeWorked><TimeNow>0</TimeNow></Project>"
          "<Project><Title>D</Title><Kind>1</Kind><MouseActivity>x</MouseActivity><KeybActivity>1</KeybActivity>"
          "<Status>0</Status><TimeWorked>0</TimeWorked><TimeNow>0</TimeNow></Project></WorkTime></Config>");
    timer = std::make_unique<TWorkTimer>(
        [this] { return document->Root().WorkTime(); }, clock, control, mouse, keyboard, &input);
    // Nothing asks for input yet. Project 0 lists a program but has both flags off, the manual M's
    // mouse flag counts for nothing, and D's mouse flag reads as x.
    Tick();
    EXPECT_EQ(input.setHookCalls, 0);

    Project(0).SetMouseActivity(1);
    Tick();
    EXPECT_TRUE(input.hooked);
    Project(1).SetKeybActivity(1);
    Project(0).SetMouseActivity(0);
    Tick();
    EXPECT_TRUE(input.hooked); // the other timer still asks
    Tick();
    // Handing the request from one timer to the other set the hook once and never unhooked it in
    // between.
    EXPECT_EQ(input.setHookCalls, 1);
    EXPECT_EQ(input.unsetHookCalls, 0);

    Project(1).SetKeybActivity(0);
    Tick();
    EXPECT_FALSE(input.hooked);
    EXPECT_EQ(input.unsetHookCalls, 1);
}

TEST_F(WorkTimerTest, AManualTimerCountsFromStartToStop)
{
    Load(Manual);
    ASSERT_TRUE(timer->StartStop(Project(0)));
    // The start clears the 37 left from an earlier run.
    EXPECT_EQ(Project(0).TimeWorked(), 0);
    for (int i = 0; i < 3; ++i) {
        Tick();
    }
    EXPECT_EQ(Project(0).TimeWorked(), 3);
    // TimeNow goes on from 100 by the three counted seconds.
    EXPECT_EQ(Project(0).TimeNow(), 103);
    ASSERT_TRUE(timer->StartStop(Project(0)));
    EXPECT_EQ(Project(0).Status(), 0);
    EXPECT_EQ(Project(0).TimeWorked(), 3); // kept, unshown, until the next start
    ASSERT_EQ(Project(0).WorkSessions().Count(), 1);
    EXPECT_EQ(SessionSeconds(Project(0).WorkSessions().Items(0)), 3);
    EXPECT_DOUBLE_EQ(Project(0).WorkSessions().Items(0).Finished(), clock.LocalNow());
    EXPECT_EQ(processes.scans, 0); // no automatic timer asked anything
}

TEST_F(WorkTimerTest, StopRightAfterStartRecordsASessionOfLengthZero)
{
    Load(Manual);
    timer->StartStop(Project(0));
    timer->StartStop(Project(0));
    ASSERT_EQ(Project(0).WorkSessions().Count(), 1);
    // A stop with no tick after the start still records a session, of zero seconds.
    EXPECT_EQ(SessionSeconds(Project(0).WorkSessions().Items(0)), 0);
}

TEST_F(WorkTimerTest, AnAutomaticTimerCountsFromTheStepAfterItsRuleHolds)
{
    Load(Automatic("<Name>sleep</Name>"));
    Tick();
    EXPECT_EQ(Project(0).Status(), 0);
    processes.names = { "sleep" };
    Tick(); // step n: the rule starts it after counting
    EXPECT_EQ(Project(0).Status(), 1);
    EXPECT_EQ(Project(0).TimeWorked(), 0);
    Tick(); // step n+1: its first second
    EXPECT_EQ(Project(0).TimeWorked(), 1);
    processes.names = {};
    Tick(); // step m: counted, then stopped
    EXPECT_EQ(Project(0).Status(), 0);
    EXPECT_EQ(Project(0).TimeWorked(), 0);
    EXPECT_EQ(Project(0).TimeNow(), 2);
    ASSERT_EQ(Project(0).WorkSessions().Count(), 1);
    // Two seconds were counted, at steps n+1 and m, and the session records both even though the
    // stop cleared TimeWorked.
    EXPECT_EQ(SessionSeconds(Project(0).WorkSessions().Items(0)), 2);
}

TEST_F(WorkTimerTest, TheRuleOfBothLists)
{
    const struct
    {
        const char* proves;
        QByteArray running;
        QByteArray notRunning;
        std::vector<std::string> processes;
        bool holds;
    } cases[] = {
        { "an empty running list never holds", "", "", { "sleep" }, false },
        { "a listed program runs", "<Name>sleep</Name><Name>vim</Name>", "", { "vim" }, true },
        { "none of them runs", "<Name>sleep</Name>", "", { "vim" }, false },
        { "an empty not-running list restricts nothing", "<Name>sleep</Name>", "<ProgramsNotRunning/>", { "sleep" },
            true },
        { "a not-running program runs", "<Name>sleep</Name>",
            "<ProgramsNotRunning><Name>Game</Name></ProgramsNotRunning>", { "sleep", "game" }, false },
        { "the not-running programs are absent", "<Name>sleep</Name>",
            "<ProgramsNotRunning><Name>game</Name></ProgramsNotRunning>", { "sleep" }, true },
        { "a stored empty name never matches", "<Name></Name>", "", { "sleep" }, false },
    };
    for (const auto& c : cases) {
        // Each case gets a fresh document and timer, so no case sees what the one before it kept.
        // The Game case also shows that not-running names match regardless of letter case.
        Load(Automatic(c.running, c.notRunning));
        processes.names = c.processes;
        Tick();
        EXPECT_EQ(Project(0).Status() != 0, c.holds) << c.proves;
    }
}

// The steps keep what they read between ticks; any change made to the document between two ticks is seen by the
// next one.
TEST_F(WorkTimerTest, AChangeBetweenTicksIsSeenByTheNextTick)
{
    const struct
    {
        const char* proves;
        std::function<void(WorkTimerTest&)> change;
        int index; // of the timer looked at: 0 automatic, 1 manual
        int status;
        int timeNow;
    } cases[] = {
        { "a manual timer started from outside counts", [](WorkTimerTest& t) { t.Project(1).SetRunning(true); }, 1, 1,
            101 },
        { "a manual timer made automatic follows the rule",
            [](WorkTimerTest& t) {
                // The timer is made automatic in place. The rule starts it on this tick after
                // counting has run, so TimeNow stays at 100.
                t.Project(1).SetTimerKind(TTimerKind::Automatic);
                t.Project(1).SetMouseActivity(0);
                t.Project(1).SetKeybActivity(0);
                t.Project(1).ProgramsRunning().Add(QStringLiteral("sleep"));
            },
            1, 1, 100 },
        { "a program added to the list is looked for",
            [](WorkTimerTest& t) { t.Project(0).ProgramsRunning().Add(QStringLiteral("sleep")); }, 0, 1, 0 },
        { "a new document is read whole",
            [](WorkTimerTest& t) {
                // The document object itself is replaced, so the timer has to read through the new
                // pointer.
                t.document = TConfigDocument::FromBytes(
                    "<Config><WorkTime>" + Automatic("<Name>sleep</Name>") + Manual + "</WorkTime></Config>");
            },
            0, 1, 0 },
    };
    for (const auto& c : cases) {
        // The automatic timer's empty list never holds, so only a change can start it.
        Load(Automatic("") + Manual);
        processes.names = { "sleep" };
        Tick();
        Tick(); // what the steps read is kept by now
        c.change(*this);
        Tick();
        EXPECT_EQ(Project(c.index).Status(), c.status) << c.proves;
        EXPECT_EQ(Project(c.index).TimeNow(), c.timeNow) << c.proves;
    }
}

TEST_F(WorkTimerTest, EveryNonZeroKindIsAutomatic)
{
    QByteArray project = Automatic("<Name>sleep</Name>");
    // Kind 2 is neither 0 nor 1 and still follows the rule like Kind 1.
    project.replace("<Kind>1</Kind>", "<Kind>2</Kind>");
    Load(project);
    processes.names = { "sleep" };
    Tick();
    EXPECT_EQ(Project(0).Status(), 1);
    // StartStop on an automatic timer returns false and leaves it running.
    EXPECT_FALSE(timer->StartStop(Project(0))); // the button is a manual timer's only
    EXPECT_EQ(Project(0).Status(), 1);
}

TEST_F(WorkTimerTest, ActivityExactly15000MsOldIsStillRecent)
{
    Load(Automatic("<Name>sleep</Name>")
             .replace("<MouseActivity>0", "<MouseActivity>1")
             .replace("<KeybActivity>0", "<KeybActivity>1"));
    processes.names = { "sleep" };
    // The tick count is set directly, so the reports below are made at 100000 ms.
    clock.tick = 100000;
    mouse.Report(clock.tick);
    keyboard.Report(clock.tick);
    clock.Advance(14000);
    // The rule runs first here and starts the timer while the reports are 14000 ms old.
    timer->CheckAutoTimers(); // 14000 ms
    // One second is counted here; it becomes the length of the session recorded below.
    timer->CountWorkTime();
    clock.Advance(1000);
    timer->CheckAutoTimers(); // 15000 ms
    // A report exactly 15000 ms old still counts as recent, so the limit is inclusive.
    EXPECT_EQ(Project(0).Status(), 1);
    keyboard.Report(clock.tick); // the keyboard stays recent; the mouse alone gets old
    clock.Advance(1);
    timer->CheckAutoTimers(); // 15001 ms since the mouse
    // With both flags set, each input must be recent; the fresh keyboard does not make up for the
    // old mouse.
    EXPECT_EQ(Project(0).Status(), 0);
    ASSERT_EQ(Project(0).WorkSessions().Count(), 1);
    EXPECT_EQ(SessionSeconds(Project(0).WorkSessions().Items(0)), 1);
}

TEST_F(WorkTimerTest, ActivityNeverReportedIsNotRecentEvenAtTickZero)
{
    Load(Automatic("<Name>sleep</Name>").replace("<MouseActivity>0", "<MouseActivity>1"));
    processes.names = { "sleep" };
    // Even with the tick count at 0, where no time has passed, an input never reported is not
    // recent and the timer stays stopped.
    clock.tick = 0;
    timer->CheckAutoTimers();
    EXPECT_EQ(Project(0).Status(), 0);
}

TEST(ActivityRecencyTest, AReportSeenOldStaysOldAcrossTheTickWrap)
{
    TActivityRecency recency;
    EXPECT_FALSE(recency.IsRecent(0));
    recency.Report(100);
    EXPECT_TRUE(recency.IsRecent(15100));
    // Observing at exactly 15000 ms after the report leaves it recent.
    recency.Observe(15100);
    EXPECT_TRUE(recency.IsRecent(15100));
    // One millisecond later, Observe marks the report old.
    recency.Observe(15101);
    EXPECT_FALSE(recency.IsRecent(15101));
    EXPECT_FALSE(recency.IsRecent(110)); // 2^32 ms after the report the tick count reads 110 again
    // Only a new Report makes it recent again.
    recency.Report(200);
    EXPECT_TRUE(recency.IsRecent(200));
}

TEST_F(WorkTimerTest, AnUnreadableProjectCostsOnlyItself)
{
    // The broken project sits at index 1, between a manual and an automatic timer, with an empty
    // Kind and Status.
    Load(Manual + "<Project><Title>Broken</Title><Kind></Kind><Status></Status></Project>"
        + Automatic("<Name>sleep</Name>"));
    timer->StartStop(Project(0));
    processes.names = { "sleep" };
    Tick();
    Tick();
    EXPECT_EQ(Project(0).TimeWorked(), 2);
    EXPECT_EQ(Project(2).Status(), 1);
    // The rule started it on the first tick, and it was counted once on the second.
    EXPECT_EQ(Project(2).TimeWorked(), 1);
    // StartStop refuses a project whose kind or status cannot be read.
    EXPECT_FALSE(timer->StartStop(Project(1)));
}

TEST_F(WorkTimerTest, CountingStopsAtTheLargestCount)
{
    // TimeNow is already at 2147483647, the largest 32-bit int, and TimeWorked is one short of it.
    Load("<Project><Kind>0</Kind><Status>1</Status><TimeWorked>2147483646</TimeWorked>"
         "<TimeNow>2147483647</TimeNow></Project>");
    timer->CountWorkTime();
    timer->CountWorkTime();
    // Counting stops at the largest count instead of wrapping: the first call reaches it and the
    // second leaves both values there.
    EXPECT_EQ(Project(0).TimeWorked(), 2147483647);
    EXPECT_EQ(Project(0).TimeNow(), 2147483647);
}

TEST_F(WorkTimerTest, StartUpRecordsTheSessionsTheLastSaveHeldRunning)
{
    // Four projects: a running automatic timer with 120 s, a stopped manual one, a running one
    // with an empty TimeWorked, and a running one with a count of 0.
    Load("<Project><Kind>1</Kind><MouseActivity>0</MouseActivity><KeybActivity>0</KeybActivity><Status>1</Status>"
         "<TimeWorked>120</TimeWorked><TimeNow>500</TimeNow></Project>"
         "<Project><Kind>0</Kind><Status>0</Status><TimeWorked>5</TimeWorked><TimeNow>5</TimeNow></Project>"
         "<Project><Kind>0</Kind><Status>1</Status><TimeWorked></TimeWorked><TimeNow>5</TimeNow></Project>"
         "<Project><Kind>0</Kind><Status>1</Status><TimeWorked>0</TimeWorked><TimeNow>5</TimeNow></Project>");
    clock.utc = clock.local - 1.0 / 24; // local time one hour ahead of UTC
    // The save time is given in UTC, and the session ends at that instant expressed in local time.
    timer->StopAllProjects(clock.utc - 60 * Second); // saved a minute ago
    ASSERT_EQ(Project(0).WorkSessions().Count(), 1);
    const TXMLASessionType session = Project(0).WorkSessions().Items(0);
    EXPECT_NEAR(session.Finished(), clock.local - 60 * Second, 1e-9);
    // The session's length is the 120 s that TimeWorked held, counted back from its end.
    EXPECT_EQ(SessionSeconds(session), 120);
    EXPECT_EQ(Project(0).TimeWorked(), 0);
    EXPECT_EQ(Project(0).TimeNow(), 500);
    EXPECT_EQ(Project(1).TimeWorked(), 5); // a stopped timer keeps its last count
    EXPECT_EQ(Project(2).WorkSessions().Count(), 0); // unreadable count: left as it is, running
    EXPECT_EQ(Project(2).Status(), 1);
    // A count of 0 records no session, but the timer is still stopped.
    EXPECT_EQ(Project(3).WorkSessions().Count(), 0);
    for (const int i : { 0, 1, 3 }) {
        EXPECT_EQ(Project(i).Status(), 0);
    }
}

TEST_F(WorkTimerTest, ASaveTimeInTheFutureEndsTheSessionNow)
{
    const QByteArray running = "<Project><Kind>0</Kind><Status>1</Status><TimeWorked>10</TimeWorked>"
                               "<TimeNow>10</TimeNow></Project>";
    Load(running);
    // The save time is one day after now in UTC; an end in the future is moved back to now.
    timer->StopAllProjects(clock.utc + 1);
    EXPECT_DOUBLE_EQ(Project(0).WorkSessions().Items(0).Finished(), clock.local);
    Load(running);
    // With no save time at all, the session also ends now.
    timer->StopAllProjects(std::nullopt);
    EXPECT_DOUBLE_EQ(Project(0).WorkSessions().Items(0).Finished(), clock.local);
}

TEST_F(WorkTimerTest, ExitStopsRunningTimersAsTheirStopOrRuleWould)
{
    Load("<Project><Kind>0</Kind><Status>1</Status><TimeWorked>10</TimeWorked><TimeNow>10</TimeNow></Project>"
         "<Project><Kind>1</Kind><MouseActivity>0</MouseActivity><KeybActivity>0</KeybActivity><Status>1</Status>"
         "<TimeWorked>20</TimeWorked><TimeNow>20</TimeNow></Project>"
         "<Project><Kind>1</Kind><Status>0</Status><TimeWorked>0</TimeWorked></Project>");
    // The manual timer keeps its 10 s, as its own stop would. The automatic one is cleared, as its
    // rule's stop would do. The stopped third project records nothing.
    timer->StopRunningProjects();
    EXPECT_EQ(Project(0).Status(), 0);
    EXPECT_EQ(Project(0).TimeWorked(), 10);
    EXPECT_EQ(SessionSeconds(Project(0).WorkSessions().Items(0)), 10);
    EXPECT_EQ(Project(1).Status(), 0);
    EXPECT_EQ(Project(1).TimeWorked(), 0);
    EXPECT_EQ(SessionSeconds(Project(1).WorkSessions().Items(0)), 20);
    EXPECT_EQ(Project(2).WorkSessions().Count(), 0);
}

TEST_F(WorkTimerTest, SessionEndRecordsAndTheTimerRunsOn)
{
    Load("<Project><Kind>0</Kind><Status>1</Status><TimeWorked>10</TimeWorked><TimeNow>50</TimeNow></Project>");
    // A session is recorded and TimeWorked is cleared, while the status stays running.
    timer->RecordWorkSessions();
    EXPECT_EQ(Project(0).Status(), 1);
    EXPECT_EQ(Project(0).TimeWorked(), 0);
    EXPECT_EQ(SessionSeconds(Project(0).WorkSessions().Items(0)), 10);
    Tick(); // the logout was cancelled: it counts on
    timer->StartStop(Project(0));
    ASSERT_EQ(Project(0).WorkSessions().Count(), 2);
    // The second session holds only the one second counted after the first was recorded.
    EXPECT_EQ(SessionSeconds(Project(0).WorkSessions().Items(1)), 1);
    // TimeNow is not reset by the recorded session: it is 50 plus one counted second.
    EXPECT_EQ(Project(0).TimeNow(), 51);
}

TEST_F(WorkTimerTest, TheEditorsOkKeepsTheRunningSession)
{
    Load("<Project><Title>Old</Title><Kind>0</Kind><Status>1</Status><TimeWorked>30</TimeWorked>"
         "<TimeNow>90</TimeNow></Project>");
    TTimerSettings settings;
    settings.title = QStringLiteral("New");
    settings.automatic = true;
    settings.running = { QStringLiteral("notepad"), QStringLiteral("calc") };
    // Making a running manual timer automatic records its 30 s session and leaves it stopped with
    // both counts at 0. The new title and program list are stored.
    ApplyTimerSettings(Project(0), settings, *timer);
    ASSERT_EQ(Project(0).WorkSessions().Count(), 1);
    EXPECT_EQ(SessionSeconds(Project(0).WorkSessions().Items(0)), 30);
    EXPECT_EQ(Project(0).Status(), 0);
    EXPECT_EQ(Project(0).TimeWorked(), 0);
    EXPECT_EQ(Project(0).TimeNow(), 0);
    EXPECT_EQ(ReadTimerSettings(Project(0)).running, settings.running);
    EXPECT_EQ(Project(0).Title(), QStringLiteral("New"));
}
