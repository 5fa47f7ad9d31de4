#include "app/scheduler.h"
#include "support/fake_clock.h"
#include "support/test_application.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct SchedulerFixture : ::testing::Test
{
    // The scheduler's timer needs an application's event loop thread.
    static void SetUpTestSuite() { EnsureApplication<QCoreApplication>(); }

    FakeClock clock;
    TScheduler scheduler { clock };
    std::vector<std::string> runs;

    int Add(std::uint32_t interval, const std::string& name)
    {
        return scheduler.AddTask(interval, true, [this, name] { runs.push_back(name); });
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
    scheduler.AddTask(100, true, [] { throw std::runtime_error("unreadable value"); });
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

TEST_F(SchedulerFixture, TaskAddedDuringAPassWaitsForTheNextPass)
{
    scheduler.AddTask(100, true, [this] {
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
    scheduler.AddTask(1000, true, [this] {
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
    scheduler.AddTask(100, false, [this] { runs.push_back("disabled"); });
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), -1);
    scheduler.Pass();
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(scheduler.IsArmed());
}

TEST_F(SchedulerFixture, TaskThatSaysWhenItNextRunsIsTimedByItsAnswers)
{
    std::vector<std::uint32_t> answers { 400, 1000 };
    scheduler.AddTask(
        1000, true, [this] { runs.push_back("clock"); },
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
