// The 500 ms cache of the running programs and how names are compared.
#include "support/fake_clock.h"
#include "support/fake_process_list.h"
#include "worktimer/process_control.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh clock, fake list and control, so the scan count starts at zero.
struct ProcessControlTest : ::testing::Test
{
    FakeClock clock;
    FakeProcessList processes;
    TProcessControl control { processes, clock };

    void SetUp() override { processes.names = { "notepad", "bash", "bash", "caf\xc3\xa9" }; }
};

} // namespace

TEST_F(ProcessControlTest, TheFirstQuestionScansAndTheAnswersLast500Ms)
{
    EXPECT_EQ(processes.scans, 0); // nothing asked, nothing scanned
    // A first question at tick 0 must not be taken for a recent scan: it scans anyway.
    clock.tick = 0; // a first question at tick 0 still scans
    EXPECT_TRUE(control.IsProcessRunning(QStringLiteral("notepad")));
    EXPECT_EQ(processes.scans, 1);
    // With the fake emptied, later answers come from the cache. At 499 ms "notepad" is still found
    // and four names are listed; at 500 ms a new scan runs and finds nothing.
    processes.names = {};
    clock.Advance(499);
    EXPECT_TRUE(control.IsProcessRunning(QStringLiteral("notepad")));
    EXPECT_EQ(control.GetProcessList().size(), 4);
    EXPECT_EQ(processes.scans, 1);
    clock.Advance(1);
    EXPECT_FALSE(control.IsProcessRunning(QStringLiteral("notepad")));
    EXPECT_EQ(processes.scans, 2);
}

TEST_F(ProcessControlTest, TheCacheHoldsAcrossTheTickWrap)
{
    // The tick starts 256 before the 32-bit counter wraps. After 300 ticks it reads 44, below the
    // start, yet only 300 ms count as elapsed and no scan runs. Another 200 make exactly 500 and
    // it scans.
    clock.tick = 0xFFFFFF00u;
    control.GetProcessList();
    clock.Advance(300); // wrapped: 0x2c
    control.GetProcessList();
    EXPECT_EQ(processes.scans, 1);
    clock.Advance(200);
    control.GetProcessList();
    EXPECT_EQ(processes.scans, 2);
}

TEST_F(ProcessControlTest, AFailedScanMeansNothingRunsUntilTheNext)
{
    // A failed scan is cached like a good one: for 500 ms nothing runs and the list is empty, even
    // after the fake recovers.
    processes.fails = true;
    EXPECT_FALSE(control.IsProcessRunning(QStringLiteral("bash")));
    EXPECT_TRUE(control.GetProcessList().isEmpty());
    processes.fails = false;
    clock.Advance(499);
    EXPECT_FALSE(control.IsProcessRunning(QStringLiteral("bash")));
    clock.Advance(1);
    EXPECT_TRUE(control.IsProcessRunning(QStringLiteral("bash")));
    EXPECT_EQ(processes.scans, 2);
}

TEST_F(ProcessControlTest, ATicksManyQuestionsShareOneScan)
{
    // Two hundred different names asked at one instant cost a single scan.
    for (int i = 0; i < 200; ++i) {
        control.IsProcessRunning(QStringLiteral("prog%1").arg(i));
    }
    EXPECT_EQ(processes.scans, 1);
}

TEST_F(ProcessControlTest, NamesMatchFoldingOnlyAToZ)
{
    // Only ASCII letters fold, so "NOTEPAD" and "Bash" match while the upper-case accented letter
    // does not. An extension, a leading space or an empty name never matches.
    const struct
    {
        QString name;
        bool running;
    } cases[] = {
        { QStringLiteral("NOTEPAD"), true },
        { QStringLiteral("notepad.exe"), false },
        { QStringLiteral("Bash"), true },
        { QStringLiteral("caf\u00e9"), true },
        { QStringLiteral("CAF\u00c9"), false }, // only A to Z fold
        { QStringLiteral(" bash"), false },
        { QString(), false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(control.IsProcessRunning(c.name), c.running) << c.name.toStdString();
    }
}

TEST_F(ProcessControlTest, TheListKeepsTheSystemsOrderAndRepeats)
{
    // Repeats stay and the order is the scan's, unlike the picker rows, which sort and collapse.
    EXPECT_EQ(control.GetProcessList(),
        QStringList({ QStringLiteral("notepad"), QStringLiteral("bash"), QStringLiteral("bash"),
            QStringLiteral("caf\u00e9") }));
}
