/*
 * Table-driven tests run a TStopwatch against a FakeClock whose tick count, local time and UTC
 * move only when the test advances them. Each case sets a start tick, builds a fresh stopwatch,
 * runs its steps in order and compares Text() with the expected display. The other tests expect
 * wall-clock jumps to leave the count alone, lap and reset to act only in the right state, and the
 * time separator to follow the locale.
 */
#include "stopwatch/stopwatch.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One scripted action; what labels it, and action receives both the stopwatch and the clock so a
// step can press a button or move time.
struct Step
{
    const char* what;
    std::function<void(TStopwatch&, FakeClock&)> action;
};

// Starting and stopping share the one StartStop button, so a case's meaning rests on the order of
// its steps.
void Start(TStopwatch& s, FakeClock&)
{
    s.StartStop();
}
void Wait(FakeClock& clock, std::uint32_t ms)
{
    clock.Advance(ms);
}

struct Case
{
    const char* name;
    std::uint32_t startTick;
    std::vector<Step> steps;
    const char* shown;
};

} // namespace

TEST(Stopwatch, CountsByTheTickCount)
{
    // wait(ms) builds a step that only moves the fake clock; press turns any no-argument button,
    // given as a member pointer, into a step.
    const auto wait = [](std::uint32_t ms) { return [ms](TStopwatch&, FakeClock& c) { Wait(c, ms); }; };
    const auto press
        = [](void (TStopwatch::*button)()) { return [button](TStopwatch& s, FakeClock&) { (s.*button)(); }; };
    // Reads the display while still running, so the case checks the live count rather than a
    // stopped one.
    const auto draw = [](TStopwatch& s, FakeClock&) { s.DrawElapsed(); };
    // Worked values: 3456 ms shows 03.45, so thousandths are dropped, not rounded. 5000 running,
    // 10000 stopped and 2000 running give 07.00. (25×60+3)×60×1000 = 90,180,000 ms, or 25 h 3 min,
    // shows 01:03, so hours run modulo 24. Starting at 0xFFFFFFFF−1500 and adding 3456 wraps the
    // tick to 1955, yet the expected 03.45 matches the unwrapped case. The stopped 5000 ms gap
    // across the wrap adds nothing: 2000 + 500 = 02.50.
    const Case cases[] = {
        { "hundredths truncated", 1000,
            { { "start", Start }, { "wait", wait(3456) }, { "stop", press(&TStopwatch::StartStop) } }, "00:00:03.45" },
        { "a later start goes on from the time shown", 1000,
            { { "start", Start }, { "wait", wait(5000) }, { "stop", press(&TStopwatch::StartStop) },
                { "wait", wait(10000) }, { "start", Start }, { "wait", wait(2000) },
                { "stop", press(&TStopwatch::StartStop) } },
            "00:00:07.00" },
        { "reset counts from zero", 1000,
            { { "start", Start }, { "wait", wait(5000) }, { "stop", press(&TStopwatch::StartStop) },
                { "reset", press(&TStopwatch::Reset) }, { "start", Start }, { "wait", wait(1230) },
                { "stop", press(&TStopwatch::StartStop) } },
            "00:00:01.23" },
        { "stop while a lap is held shows the current time", 1000,
            { { "start", Start }, { "wait", wait(1000) }, { "lap", press(&TStopwatch::ToggleLap) },
                { "wait", wait(4000) }, { "stop", press(&TStopwatch::StartStop) } },
            "00:00:05.00" },
        { "hours wrap after a day", 1000,
            { { "start", Start }, { "wait", wait((25 * 60 + 3) * 60 * 1000) }, { "draw", draw } }, "01:03:00.00" },
        { "the tick counter wraps during the count", 0xFFFFFFFFu - 1500,
            { { "start", Start }, { "wait", wait(3456) }, { "stop", press(&TStopwatch::StartStop) } }, "00:00:03.45" },
        { "a stopped gap across the wrap cancels out", 0xFFFFFFFFu - 3000,
            { { "start", Start }, { "wait", wait(2000) }, { "stop", press(&TStopwatch::StartStop) },
                { "wait", wait(5000) }, { "start", Start }, { "wait", wait(500) }, { "draw", draw } },
            "00:00:02.50" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        clock.tick = c.startTick;
        TStopwatch stopwatch(clock, QLocale::c());
        // Expects zero before any step, whatever start tick the case uses.
        EXPECT_EQ(stopwatch.Text(), QStringLiteral("00:00:00.00"));
        for (const Step& step : c.steps) {
            step.action(stopwatch, clock);
        }
        EXPECT_EQ(stopwatch.Text(), QString::fromLatin1(c.shown));
    }
}

TEST(Stopwatch, WallClockJumpsDoNotMoveTheCount)
{
    FakeClock clock;
    TStopwatch stopwatch(clock, QLocale::c());
    stopwatch.StartStop();
    clock.Advance(1000);
    // Local time and UTC go back an hour, then forward two. Only 2000 ms of tick count pass, so
    // the expected 02.00 shows the count follows the tick count alone.
    clock.local -= 1.0 / 24; // the end of daylight saving time
    clock.utc -= 1.0 / 24;
    clock.Advance(1000);
    clock.local += 2.0 / 24; // and a synchronization an hour forward
    clock.utc += 2.0 / 24;
    EXPECT_EQ(stopwatch.DrawElapsed(), QStringLiteral("00:00:02.00"));
}

TEST(Stopwatch, LapHoldsOnlyWhileRunningAndResetOnlyWhileStopped)
{
    FakeClock clock;
    TStopwatch stopwatch(clock, QLocale::c());
    // Pressed before starting, the lap must not take hold.
    stopwatch.ToggleLap();
    EXPECT_FALSE(stopwatch.LapHeld());
    stopwatch.StartStop();
    stopwatch.ToggleLap();
    EXPECT_TRUE(stopwatch.LapHeld());
    clock.Advance(2000);
    stopwatch.Reset(); // ignored while running
    EXPECT_EQ(stopwatch.DrawElapsed(), QStringLiteral("00:00:02.00"));
    stopwatch.StartStop();
    // Stopping clears a held lap.
    EXPECT_FALSE(stopwatch.LapHeld());
}

TEST(Stopwatch, RegionalTimeSeparator)
{
    struct Row
    {
        const char* locale;
        const char* separator;
    };
    // Among these locales only fi_FI expects "." as the separator.
    const Row rows[] = { { "C", ":" }, { "en_US", ":" }, { "fi_FI", "." }, { "de_DE", ":" } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        EXPECT_EQ(
            TStopwatch::TimeSeparator(QLocale(QString::fromLatin1(row.locale))), QString::fromLatin1(row.separator));
    }
    // ElapsedText takes milliseconds and a separator directly: 3450 with "." gives 00.00.03.45.
    EXPECT_EQ(TStopwatch::ElapsedText(3450, QStringLiteral(".")), QStringLiteral("00.00.03.45"));
}
