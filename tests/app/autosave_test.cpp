/*
 * Checks TAutosave's per-tick counting and TStatusLine's timeout. Each CheckAutosave call adds one
 * to Count, asks the passed function for the interval setting, and runs the save callback once
 * Count reaches that interval, then restarts at zero. The status line keeps its text for ten
 * seconds of a fake clock.
 */
#include "app/autosave.h"
#include "app/status_line.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Autosave, SavesAtTheIntervalsTickThenCountsAgain)
{
    struct Case
    {
        int setting;
        int seconds;
    };
    // For setting 3, the 599 calls before the last leave saves at 0, and call 600 saves and
    // returns Count to 0.
    for (const Case c : { Case { 1, 60 }, Case { 2, 180 }, Case { 3, 600 }, Case { 4, 1800 }, Case { 5, 3600 } }) {
        SCOPED_TRACE(c.setting);
        int saves = 0;
        TAutosave autosave([&saves] { ++saves; });
        for (int tick = 1; tick < c.seconds; ++tick) {
            autosave.CheckAutosave([&c] { return c.setting; });
        }
        EXPECT_EQ(saves, 0);
        autosave.CheckAutosave([&c] { return c.setting; });
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(autosave.Count(), 0);
    }
}

TEST(Autosave, NeverOrUnknownSettingDoesNotSaveButCountsOn)
{
    // Settings 0, 6 and -1 never save but still count, so Count reaches 4000 and the switch to
    // setting 1 saves on the next call.
    for (int setting : { 0, 6, -1 }) {
        int saves = 0;
        TAutosave autosave([&saves] { ++saves; });
        for (int tick = 0; tick < 4000; ++tick) {
            autosave.CheckAutosave([setting] { return setting; });
        }
        EXPECT_EQ(saves, 0);
        EXPECT_EQ(autosave.Count(), 4000);
        // Switching to an interval saves at once when more than the interval has passed.
        autosave.CheckAutosave([] { return 1; });
        EXPECT_EQ(saves, 1);
    }
}

TEST(Autosave, UnreadableSettingThrowsAfterCounting)
{
    TAutosave autosave([] {});
    // Count is 1 after the throw, so the tick is counted before the setting is asked for.
    EXPECT_THROW(autosave.CheckAutosave([]() -> int { throw std::runtime_error("'' is not a valid integer value"); }),
        std::runtime_error);
    EXPECT_EQ(autosave.Count(), 1);
}

TEST(Autosave, NoSecondSaveWhileTheFirstOnesFailureMessageIsOpen)
{
    int saves = 0;
    // The callback re-enters CheckAutosave 120 times through self, twice the 60-tick interval, and
    // self can only be set once the object exists; saves must stay 1.
    TAutosave* self = nullptr;
    TAutosave autosave([&] {
        ++saves;
        // The failure message is open: nested ticks keep coming for two minutes.
        for (int tick = 0; tick < 120; ++tick) {
            self->CheckAutosave([] { return 1; });
        }
    });
    self = &autosave;
    for (int tick = 0; tick < 60; ++tick) {
        autosave.CheckAutosave([] { return 1; });
    }
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(autosave.Count(), 0); // reset once the save returned
}

TEST(StatusLine, TextStaysTenSecondsAndIsClearedByTheNextTick)
{
    FakeClock clock;
    clock.tick = 0xFFFFFFFFu - 4000; // the wrap falls inside the ten seconds
    TStatusLine status(clock);
    status.ShowStatusText(QStringLiteral("Configuration saved"));
    // Exactly 10000 ms after ShowStatusText the text is kept and one more millisecond clears it,
    // so the limit is inclusive and is measured across the wrap.
    clock.Advance(10000);
    status.ExpireStatusText();
    EXPECT_EQ(status.Text(), QStringLiteral("Configuration saved"));
    clock.Advance(1);
    status.ExpireStatusText();
    EXPECT_TRUE(status.Text().isEmpty());
}
