// The window offscreen: captions and states, the menu item on an open window, closing and reopening, and when
// the 10 ms redraw runs.
#include "stopwatch/stopwatch.h"
#include "stopwatch/ui/stopwatch_display.h"
#include "stopwatch/ui/stopwatch_form.h"
#include "support/fake_clock.h"
#include "support/test_application.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct StopwatchFormTest : ::testing::Test
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    FakeClock clock;
    TStopwatch stopwatch { clock, QLocale::c() };
    TStopwatchForm form { stopwatch, QStringLiteral(":") };
    QWidget mainForm;

    QPushButton* Button(const char* name) const { return form.findChild<QPushButton*>(QString::fromLatin1(name)); }
    QString Shown() const { return form.Display()->Text(); }
};

} // namespace

TEST_F(StopwatchFormTest, ButtonsFollowTheState)
{
    mainForm.setGeometry(100, 100, 615, 421);
    form.ShowStopwatch(mainForm);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Stop Watch"));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(Button("LapButton")->toolTip(), QStringLiteral("Hold the current time but do not stop the timer"));
    struct State
    {
        const char* name;
        const char* press; // nothing: the state after showing
        const char* caption;
        bool lap;
        bool reset;
        bool redrawing;
    };
    const State states[] = {
        { "shown", nullptr, "&Start", false, true, false },
        { "running", "StartButton", "&Stop", true, false, true },
        { "lap held", "LapButton", "&Stop", true, false, false },
        { "lap released", "LapButton", "&Stop", true, false, true },
        { "stopped", "StartButton", "&Start", false, true, false },
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        if (s.press) {
            clock.Advance(1000);
            Button(s.press)->click();
        }
        EXPECT_EQ(Button("StartButton")->text(), QString::fromLatin1(s.caption));
        EXPECT_EQ(Button("LapButton")->isEnabled(), s.lap);
        EXPECT_EQ(Button("ResetButton")->isEnabled(), s.reset);
        EXPECT_EQ(form.Redrawing(), s.redrawing);
    }
    EXPECT_EQ(Shown(), QStringLiteral("00:00:03.00")); // started at the first press, stopped at the last
    Button("ResetButton")->click();
    EXPECT_EQ(Shown(), QStringLiteral("00:00:00.00"));
}

TEST_F(StopwatchFormTest, MenuItemOnAnOpenWatchLeavesTheCountAndReopeningShowsZero)
{
    form.ShowStopwatch(mainForm);
    Button("StartButton")->click();
    clock.Advance(2500);
    form.ShowStopwatch(mainForm); // already open: only to the front
    EXPECT_TRUE(stopwatch.Running());
    EXPECT_EQ(stopwatch.DrawElapsed(), QStringLiteral("00:00:02.50"));

    form.showMinimized();
    EXPECT_FALSE(form.Redrawing()); // nothing to see
    form.showNormal();
    EXPECT_TRUE(form.Redrawing());
    EXPECT_TRUE(stopwatch.Running()); // restoring is not reopening

    form.close();
    EXPECT_FALSE(form.Redrawing());
    form.ShowStopwatch(mainForm);
    EXPECT_FALSE(stopwatch.Running());
    EXPECT_EQ(Shown(), QStringLiteral("00:00:00.00"));
    EXPECT_EQ(Button("StartButton")->text(), QStringLiteral("&Start"));
}

TEST_F(StopwatchFormTest, DisplayFitsTheWidestTime)
{
    EXPECT_EQ(form.Display()->size(), QSize(243, 46));
    EXPECT_GT(form.Display()->PixelSize(), 20);
    EXPECT_LE(form.Display()->PixelSize(), 48);
}
