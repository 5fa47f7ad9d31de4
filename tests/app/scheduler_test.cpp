#include "app/scheduler.h"
#include "support/fake_clock.h"
#include "support/test_application.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

QStringList logged;

void CollectTickLog(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("zentrova.tick")) {
        logged << message;
    }
}

struct SchedulerFixture : ::testing::Test
{
    // The scheduler's timer needs an application's event loop thread.
    static void SetUpTestSuite() { EnsureApplication<QCoreApplication>(); }

    FakeClock clock;
    TScheduler scheduler { clock };
    std::vector<std::string> runs;

    int Add(std::uint32_t interval, const std::string& name)
    {
        return scheduler.AddTask(QString::fromStdString(name), interval, true, [this, name] { runs.push_back(name); });
    }

    void AddThreeTasks()
    {
        Add(100, "display");
        Add(20, "animation");
        Add(1000, "tick");
    }
};

} // namespace

TEST_F(SchedulerFixture, FirstPassRunsEveryTaskInRegistrationOrder)
{
    clock.tick = 50; // below every interval: a new task is due anyway
    AddThreeTasks();
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 0);
    scheduler.Pass();
    EXPECT_EQ(runs, (std::vector<std::string> { "display", "animation", "tick" }));
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 20);
}

TEST_F(SchedulerFixture, TaskRunsWhenItsIntervalHasPassed)
{
    AddThreeTasks();
    scheduler.Pass();
    runs.clear();
    clock.Advance(99);
    scheduler.Pass();
    EXPECT_EQ(runs, (std::vector<std::string> { "animation" }));
    clock.Advance(1);
    scheduler.Pass();
    EXPECT_EQ(runs, (std::vector<std::string> { "animation", "display" }));
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 19); // the animation ran at 99
}

TEST_F(SchedulerFixture, MissedPeriodsAreNotMadeUp)
{
    Add(1000, "tick");
    scheduler.Pass();
    clock.Advance(5000); // the user-interface thread was blocked
    scheduler.Pass();
    scheduler.Pass();
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 1000);
}

TEST_F(SchedulerFixture, TickCountWrapIsHarmless)
{
    clock.tick = 0xFFFFFFFFu - 299; // 300 ms before the wrap
    Add(500, "tick");
    scheduler.Pass();
    clock.tick = 200; // 500 ms later, after the wrap
    scheduler.Pass();
    EXPECT_EQ(runs.size(), 2u);
    clock.tick = 699;
    scheduler.Pass();
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 1);
}

TEST_F(SchedulerFixture, FailingTaskEndsThePassAndLaterTasksRunNextPass)
{
    Add(100, "first");
    scheduler.AddTask(QStringLiteral("failing"), 100, true, [] { throw std::runtime_error("unreadable value"); });
    Add(100, "third");
    scheduler.Pass();
    EXPECT_EQ(runs, (std::vector<std::string> { "first" }));
    ASSERT_NE(scheduler.Task(1), nullptr);
    EXPECT_TRUE(scheduler.Task(1)->hasRun); // its last run was set before the call
    EXPECT_FALSE(scheduler.Task(2)->hasRun);
    clock.Advance(1);
    scheduler.Pass();
    EXPECT_EQ(runs, (std::vector<std::string> { "first", "third" }));
    EXPECT_TRUE(scheduler.IsArmed());
}

// A page task failing at every pass is named in the log once, and again only after it has run well once.
TEST_F(SchedulerFixture, FailingTaskIsLoggedByNameOncePerStreak)
{
    bool fails = true;
    scheduler.AddTask(QStringLiteral("UpdateSyncDisplay"), 20, true, [&fails] {
        if (fails) {
            throw std::runtime_error("no font");
        }
    });
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectTickLog);
    for (const bool failing : { true, true, true, false, true }) {
        fails = failing;
        scheduler.Pass();
        clock.Advance(20);
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(logged,
        QStringList({ QStringLiteral("UpdateSyncDisplay failed: Error: no font"),
            QStringLiteral("UpdateSyncDisplay failed: Error: no font") }));
}

TEST_F(SchedulerFixture, TaskAddedDuringAPassWaitsForTheNextPass)
{
    scheduler.AddTask(QStringLiteral("adder"), 100, true, [this] {
        runs.push_back("adder");
        if (scheduler.Count() == 1) {
            Add(100, "added");
        }
    });
    scheduler.Pass();
    EXPECT_EQ(runs, (std::vector<std::string> { "adder" }));
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 0);
    scheduler.Pass();
    EXPECT_EQ(runs, (std::vector<std::string> { "adder", "added" }));
}

TEST_F(SchedulerFixture, NestedPassRunsOtherTasksButNoTaskTwice)
{
    Add(100, "display");
    scheduler.AddTask(QStringLiteral("tick"), 1000, true, [this] {
        runs.push_back("tick");
        if (runs.size() < 3) {
            clock.Advance(100); // a message box is open for a while: a pass runs nested
            scheduler.Pass();
        }
    });
    scheduler.Pass();
    // The nested pass ran the display task; the outer pass does not run the tick or the display again.
    EXPECT_EQ(runs, (std::vector<std::string> { "display", "tick", "display" }));
}

TEST_F(SchedulerFixture, IdleTaskNeitherRunsNorWakesAndRunsAgainWhenActive)
{
    const int display = Add(100, "display");
    Add(1000, "tick");
    scheduler.SetTaskActive(display, false);
    scheduler.Pass();
    EXPECT_EQ(runs, (std::vector<std::string> { "tick" }));
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 1000);
    clock.Advance(10);
    scheduler.SetTaskActive(display, true);
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 0);
    scheduler.Pass();
    EXPECT_EQ(runs, (std::vector<std::string> { "tick", "display" }));

    // Idle again shortly after it ran, then active: it runs at once, not only when its interval has passed.
    scheduler.SetTaskActive(display, false);
    clock.Advance(10);
    scheduler.SetTaskActive(display, true);
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 0);
    scheduler.Pass();
    EXPECT_EQ(runs, (std::vector<std::string> { "tick", "display", "display" }));
}

TEST_F(SchedulerFixture, TaskByIndexOutsideTheListIsNothing)
{
    Add(100, "only");
    EXPECT_EQ(scheduler.Task(-1), nullptr);
    EXPECT_EQ(scheduler.Task(1), nullptr);
    EXPECT_NE(scheduler.Task(0), nullptr);
}

TEST_F(SchedulerFixture, DisabledTaskNeverRuns)
{
    scheduler.AddTask(QStringLiteral("disabled"), 100, false, [this] { runs.push_back("disabled"); });
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), -1);
    scheduler.Pass();
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(scheduler.IsArmed());
}

TEST_F(SchedulerFixture, TaskThatSaysWhenItNextRunsIsTimedByItsAnswers)
{
    std::vector<std::uint32_t> answers { 400, 1000 };
    scheduler.AddTask(
        QStringLiteral("clock"), 1000, true, [this] { runs.push_back("clock"); },
        [this, &answers] {
            clock.Advance(3); // the run itself took a while: the answer counts from its end
            const std::uint32_t next = answers.front();
            answers.erase(answers.begin());
            return next;
        });
    scheduler.Pass();
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 400);
    clock.Advance(399);
    scheduler.Pass();
    EXPECT_EQ(runs.size(), 1u);
    clock.Advance(1);
    scheduler.Pass();
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 1000);
}

TEST_F(SchedulerFixture, WokenTaskRunsAtTheNextPass)
{
    const int tick = Add(1000, "tick");
    scheduler.Pass();
    clock.Advance(10);
    scheduler.Wake(tick);
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 0);
    scheduler.Pass();
    EXPECT_EQ(runs, (std::vector<std::string> { "tick", "tick" }));
    scheduler.SetTaskActive(tick, false);
    scheduler.Wake(tick);
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), -1); // an idle task stays idle
}

namespace {

struct OverrunCase
{
    const char* name;
    std::uint32_t startTick;
    std::uint32_t overrun; // how long the tick's own run takes, in milliseconds
};

class SchedulerOverrun : public SchedulerFixture, public ::testing::WithParamInterface<OverrunCase>
{ };

} // namespace

// A run longer than its own interval (a slow sound device, a loaded machine) leaves the task overdue: the next pass
// is armed at once and every task keeps running.
TEST_P(SchedulerOverrun, OverdueTaskKeepsTheSchedulerRunning)
{
    clock.tick = GetParam().startTick;
    Add(100, "display");
    bool overran = false;
    scheduler.AddTask(QStringLiteral("tick"), 1000, true, [this, &overran] {
        runs.push_back("tick");
        if (!overran) {
            overran = true;
            clock.Advance(GetParam().overrun);
        }
    });
    scheduler.Pass();
    ASSERT_EQ(runs, (std::vector<std::string> { "display", "tick" }));
    EXPECT_TRUE(scheduler.IsArmed());
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 0);
    EXPECT_EQ(scheduler.ArmedWait(), 0);

    for (int second = 0; second < 3; ++second) {
        runs.clear();
        scheduler.Pass();
        EXPECT_EQ(runs, (std::vector<std::string> { "display", "tick" }));
        EXPECT_TRUE(scheduler.IsArmed());
        EXPECT_GE(scheduler.ArmedWait(), 0);
        EXPECT_LE(scheduler.ArmedWait(), 100);
        clock.Advance(1000);
    }
}

INSTANTIATE_TEST_SUITE_P(Scheduler, SchedulerOverrun,
    ::testing::Values(OverrunCase { "OneInterval", 5000, 1000 }, OverrunCase { "ThreeIntervals", 5000, 3000 },
        OverrunCase { "ThousandIntervals", 5000, 1000000 },
        OverrunCase { "AcrossTheTickWrap", 0xFFFFFFFFu - 1200, 2500 }),
    [](const ::testing::TestParamInfo<OverrunCase>& row) { return std::string(row.param.name); });

TEST_F(SchedulerFixture, IntervalLongerThanTheTimerTakesIsWaitedForInSteps)
{
    constexpr std::int64_t Month = 31LL * 24 * 60 * 60 * 1000; // beyond INT_MAX ms and across the tick wrap
    clock.tick = 0xFFFFFFFFu - 1000;
    scheduler.AddTask(QStringLiteral("monthly"), Month, true, [this] { runs.push_back("monthly"); });
    Add(1000, "tick");
    scheduler.Pass();
    scheduler.SetTaskActive(1, false);
    runs.clear();
    std::int64_t waited = 0;
    while (runs.empty() && waited <= Month) {
        ASSERT_TRUE(scheduler.IsArmed());
        ASSERT_GT(scheduler.ArmedWait(), 0);
        ASSERT_LE(scheduler.ArmedWait(), TScheduler::MaxWait);
        clock.Advance(static_cast<std::uint32_t>(scheduler.ArmedWait()));
        waited += scheduler.ArmedWait();
        scheduler.Pass();
    }
    EXPECT_EQ(waited, Month);
    EXPECT_EQ(runs, (std::vector<std::string> { "monthly" }));
    scheduler.SetTaskActive(1, true);
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 0);
}

TEST_F(SchedulerFixture, TasksMadeIdleDuringAPassLeaveTheOthersRunning)
{
    const int display = Add(100, "display");
    scheduler.AddTask(QStringLiteral("closer"), 100, true, [this, display] {
        runs.push_back("closer");
        clock.Advance(250); // overdue as well
        scheduler.SetTaskActive(display, false);
        scheduler.SetTaskActive(1, false);
    });
    Add(100, "tick");
    scheduler.Pass();
    EXPECT_EQ(runs, (std::vector<std::string> { "display", "closer", "tick" }));
    EXPECT_TRUE(scheduler.IsArmed());
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 0); // the tick ran at the pass's start and is overdue now
    runs.clear();
    scheduler.Pass();
    EXPECT_EQ(runs, (std::vector<std::string> { "tick" }));
}

namespace {

struct CoalesceCase
{
    const char* name;
    std::int64_t later; // how much later than the first task the second one falls due, in milliseconds
    bool shared;
};

class SchedulerCoalesce : public SchedulerFixture, public ::testing::WithParamInterface<CoalesceCase>
{ };

} // namespace

// Two tasks due a few milliseconds apart wake the program once, at the later moment; further apart, each wakes it.
TEST_P(SchedulerCoalesce, TasksDueAFewMillisecondsApartShareOnePass)
{
    Add(1000, "first");
    Add(static_cast<std::uint32_t>(1000 + GetParam().later), "second");
    scheduler.Pass();
    runs.clear();
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 1000);
    const std::int64_t wait = scheduler.MillisecondsToNextPass();
    EXPECT_EQ(wait, GetParam().shared ? 1000 + GetParam().later : 1000);
    EXPECT_EQ(scheduler.ArmedWait(), wait);
    clock.Advance(static_cast<std::uint32_t>(wait));
    scheduler.Pass();
    EXPECT_EQ(runs,
        GetParam().shared ? (std::vector<std::string> { "first", "second" }) : (std::vector<std::string> { "first" }));
}

INSTANTIATE_TEST_SUITE_P(Scheduler, SchedulerCoalesce,
    ::testing::Values(CoalesceCase { "SameMoment", 0, true }, CoalesceCase { "OneLater", 1, true },
        CoalesceCase { "AtTheLimit", TScheduler::CoalesceMs, true },
        CoalesceCase { "BeyondTheLimit", TScheduler::CoalesceMs + 1, false }, CoalesceCase { "FarApart", 500, false }),
    [](const ::testing::TestParamInfo<CoalesceCase>& row) { return std::string(row.param.name); });

// Two clocks that redraw when a second begins, one answering a millisecond after the other: over 10 s they wake
// the program once a second, each pass running both, at the later one's moment.
TEST_F(SchedulerFixture, ClocksAMillisecondApartWakeOnceASecond)
{
    clock.Advance(337);
    for (std::uint32_t after : { 0u, 1u }) {
        scheduler.AddTask(
            QStringLiteral("clock"), 1000, true, [this] { runs.push_back("clock"); },
            [this, after] { return static_cast<std::int64_t>(1000 - clock.tick % 1000 + after); });
    }
    scheduler.Pass();
    const std::int64_t passes = scheduler.PassCount();
    while (clock.tick < 10000) {
        clock.Advance(static_cast<std::uint32_t>(scheduler.ArmedWait()));
        scheduler.Pass();
        EXPECT_EQ(clock.tick % 1000, 1u);
    }
    EXPECT_EQ(scheduler.PassCount() - passes, 10);
    EXPECT_EQ(runs.size(), 22u);
}
