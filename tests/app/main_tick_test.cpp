/*
 * Checks the once-a-second main tick and the first-show actions against a fake clock. Each step is
 * added with an order number and a name, and Tick runs the steps lowest order first. A throwing
 * step is caught, and its report goes to the callback given to SetReport; a slow step is logged
 * under the tick's category. UntilNextSecond gives the wait to the next run from the clock's UTC
 * reading. TFirstShowActions runs its actions once, by order, each guarded on its own.
 */
#include "app/first_show.h"
#include "app/main_tick.h"
#include "config/config_error.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Features' orders as a feature would declare them, among the frame's own.
constexpr TTickOrder CountWorkTime { 100 };
// Orders between and beside the frame's own TTickOrder values; only their relative size matters
// here: the first test shows 100 runs before CheckAutosave and 800 before ExpireStatusText.
constexpr TTickOrder PlayClockTick { 200 };
constexpr TTickOrder CheckSyncSchedule { 500 };
constexpr TTickOrder CheckAlarms { 800 };
// First-show orders placed so that 300 sorts before RegisterTasks and 800 after it, as the last
// test expects.
constexpr TFirstShowOrder StopAllProjects { 300 };
constexpr TFirstShowOrder RefreshAlarmList { 800 };

// Messages of the tick's log category, filled only while CollectTickLog is installed as Qt's
// message handler and cleared by the test that installs it.
QStringList logged;

// Keeps only the tick category, so other Qt output during a test cannot change the counts.
void CollectTickLog(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("zentrova.tick")) {
        logged << message;
    }
}

struct MainTickFixture : ::testing::Test
{
    FakeClock clock;
    // The tick reads time only from clock, so Advance decides both how long a step seems to take
    // and where the next second begins.
    TMainTick tick { clock };
    std::vector<std::string> runs;
    QStringList reports;

    void SetUp() override
    {
        // Every report the tick makes lands in reports, so a test can count how often a failure
        // was shown.
        tick.SetReport([this](const QString& text) { reports << text; });
    }

    // Wraps a step that records its name in runs and then calls extra, which may throw, advance
    // the clock or tick again; name and extra are captured by value because the step outlives this
    // call.
    void Add(TTickOrder order, const std::string& name, const std::function<void()>& extra = {})
    {
        tick.Add(order, MakeTickStep(QString::fromStdString(name), [this, name, extra] {
            runs.push_back(name);
            if (extra) {
                extra();
            }
        }));
    }
};

} // namespace

TEST_F(MainTickFixture, StepsRunInTheirOrderWhateverOrderTheyWereAddedIn)
{
    Add(TTickOrder::ExpireStatusText, "status");
    Add(CheckAlarms, "alarms");
    Add(CountWorkTime, "count");
    Add(TTickOrder::CheckAutosave, "autosave");
    // Same order as alarms: the expected list shows that equal orders keep the order in which they
    // were added.
    Add(CheckAlarms, "alarms 2");
    tick.Tick();
    EXPECT_EQ(runs, (std::vector<std::string> { "count", "autosave", "alarms", "alarms 2", "status" }));
}

TEST_F(MainTickFixture, FailingStepEndsOnlyItselfAndIsReportedOncePerStreak)
{
    bool broken = true;
    Add(TTickOrder::CheckAutosave, "autosave", [&broken] {
        if (broken) {
            throw EConfigReadError(QStringLiteral("'' is not a valid integer value"));
        }
    });
    Add(CheckSyncSchedule, "sync");
    Add(TTickOrder::ExpireStatusText, "status");
    // Autosave fails on all three ticks, yet sync and status still run on each; only the first
    // failure of the streak is reported.
    for (int second = 0; second < 3; ++second) {
        tick.Tick();
    }
    EXPECT_EQ(std::count(runs.begin(), runs.end(), "sync"), 3);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), "status"), 3);
    ASSERT_EQ(reports.size(), 1);
    // The report puts a fixed configuration message before the exception's own text.
    EXPECT_EQ(reports[0],
        QStringLiteral("The configuration file 'config.xml' contains invalid data! '' is not a valid integer value"));

    // One successful run ends the streak without a report of its own, so the next failure counts
    // as new.
    broken = false;
    tick.Tick();
    EXPECT_EQ(reports.size(), 1);
    broken = true; // a new streak after a success is reported again
    tick.Tick();
    tick.Tick();
    EXPECT_EQ(reports.size(), 2);
}

TEST_F(MainTickFixture, EveryKindOfFailureIsCaught)
{
    // The runtime_error is shown with its what() text and the thrown int with a generic text;
    // alarms still runs after both.
    Add(CountWorkTime, "runtime", [] { throw std::runtime_error("disk gone"); });
    Add(PlayClockTick, "anything", [] { throw 42; });
    Add(CheckAlarms, "alarms");
    tick.Tick();
    EXPECT_EQ(runs.back(), "alarms");
    EXPECT_EQ(reports, QStringList({ QStringLiteral("Error: disk gone"), QStringLiteral("Error: unknown error") }));
}

TEST_F(MainTickFixture, NestedTickInsideAStepRunsEveryStep)
{
    int depth = 0;
    // The first call ticks again from inside the step, and depth keeps the inner call from going
    // deeper.
    Add(TTickOrder::CheckAutosave, "autosave", [this, &depth] {
        if (++depth == 1) {
            tick.Tick(); // as under a message box that processes events
        }
    });
    Add(CheckAlarms, "alarms");
    tick.Tick();
    // The inner tick runs the whole list, alarms included, before the outer tick goes on to its
    // own alarms.
    EXPECT_EQ(runs, (std::vector<std::string> { "autosave", "autosave", "alarms", "alarms" }));
}

TEST_F(MainTickFixture, StepThatOverrunsIsLoggedAtMostOnceAMinute)
{
    std::uint32_t takes = 0;
    Add(PlayClockTick, "PlayClockTick", [this, &takes] { clock.Advance(takes); });
    Add(CheckAlarms, "CheckAlarms");
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectTickLog);
    // Each call sets the step's duration, ticks, then moves the clock a second on, so one call
    // spans takes + 1000 ms.
    const auto tickTaking = [&](std::uint32_t ms) {
        takes = ms;
        tick.Tick();
        clock.Advance(1000);
    };
    tickTaking(200); // at the limit: not an overrun
    tickTaking(2500);
    // At 300 + 1000 ms a call, these 30 calls span 39 s after the 2500 ms report, still inside its
    // minute, so nothing more is logged.
    for (int second = 0; second < 30; ++second) {
        tickTaking(300); // the same step again within the minute
    }
    const int withinTheMinute = static_cast<int>(logged.size());
    // These 40 calls add 52 s and pass the minute once, so exactly one more line; 1 + 1 + 30 + 40
    // = 72 ticks each ran CheckAlarms.
    for (int second = 0; second < 40; ++second) {
        tickTaking(300);
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(withinTheMinute, 1);
    ASSERT_EQ(logged.size(), 2);
    EXPECT_EQ(logged[0], QStringLiteral("PlayClockTick took 2500 ms"));
    EXPECT_EQ(logged[1], QStringLiteral("PlayClockTick took 300 ms"));
    EXPECT_EQ(std::count(runs.begin(), runs.end(), "CheckAlarms"), 72);
}

// The tick runs just after each second of UTC begins, never before: the wait from any moment within a second.
TEST_F(MainTickFixture, NextRunIsJustAfterTheNextSecondOfUtcBegins)
{
    struct Case
    {
        const char* name;
        std::uint32_t intoSecond; // milliseconds past the start of a second of UTC
        std::int64_t wait;
    };
    // The wait is 1000 - intoSecond + 1, so the tick lands 1 ms after the next boundary: at 0 it
    // waits a whole second plus one, not 1 ms, and at 999 it waits 2.
    const Case cases[] = {
        { "AtTheSecond", 0, 1001 },
        { "JustAfterIt", 1, 1000 },
        { "WithinIt", 250, 751 },
        { "AtItsLastMillisecond", 999, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock at; // its UTC reading starts at a whole second
        at.local += 0.25; // the local time has no say
        at.Advance(c.intoSecond);
        EXPECT_EQ(TMainTick(at).UntilNextSecond(), c.wait);
    }
}

TEST(FirstShowActions, RunInOrderEachUnderItsOwnGuard)
{
    TFirstShowActions actions;
    std::vector<std::string> runs;
    actions.Add(RefreshAlarmList, QStringLiteral("alarms"), [&runs] { runs.push_back("alarms"); });
    // Added second but ordered 300, so it runs first; its throw does not stop the two actions
    // after it.
    actions.Add(StopAllProjects, QStringLiteral("stop"), [&runs] {
        runs.push_back("stop");
        throw EConfigReadError(QStringLiteral("'x' is not a valid integer value"));
    });
    actions.Add(TFirstShowOrder::RegisterTasks, QStringLiteral("tasks"), [&runs] { runs.push_back("tasks"); });
    actions.Run();
    EXPECT_EQ(runs, (std::vector<std::string> { "stop", "tasks", "alarms" }));
}
