/*
 * Checks the test double for activity monitors. It reports mouse as 1 and keyboard as 2 to the
 * main-window callback only while hooked, and counts the calls to its setup methods. When marked
 * unsupported, it does not take the hook and never reports.
 */
#include "support/fake_activity_monitor.h"

#include <gtest/gtest.h>

#include <vector>

TEST(FakeActivityMonitor, ReportsOnlyWhileHooked)
{
    FakeActivityMonitor fake;
    std::vector<int> reports;
    fake.SetMainWindow([&](int kind) { reports.push_back(kind); });
    // Before SetHook nothing is reported, and the emit says so by returning false.
    EXPECT_FALSE(fake.EmitMouse());

    fake.SetHook();
    EXPECT_TRUE(fake.EmitMouse());
    EXPECT_TRUE(fake.EmitKeyboard());
    fake.UnsetHook();
    EXPECT_FALSE(fake.EmitKeyboard());

    // Only the two inputs made while hooked were reported, in the order they happened.
    EXPECT_EQ(reports, (std::vector<int> { 1, 2 }));
    EXPECT_EQ(fake.setMainWindowCalls, 1);
    EXPECT_EQ(fake.setHookCalls, 1);
    EXPECT_EQ(fake.unsetHookCalls, 1);
}

TEST(FakeActivityMonitor, UnsupportedNeverReports)
{
    FakeActivityMonitor fake;
    fake.supported = false;
    int reports = 0;
    fake.SetMainWindow([&](int) { ++reports; });
    fake.SetHook();
    // An unsupported monitor ignores SetHook, so it stays unhooked and Emit returns false.
    EXPECT_FALSE(fake.hooked);
    EXPECT_FALSE(fake.Emit(ActivityMonitor::Keyboard));
    EXPECT_EQ(reports, 0);
}
