// The window offscreen: captions and states, the menu item on an open window, closing and reopening, when the
// redraw runs and how often, and what one redraw paints.
#include "platform/font_registry.h"
#include "stopwatch/stopwatch.h"
#include "stopwatch/ui/stopwatch_display.h"
#include "stopwatch/ui/stopwatch_form.h"
#include "support/fake_clock.h"
#include "support/test_application.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The fake clock drives the stopwatch, so elapsed time moves only on Advance; mainForm is passed
// to ShowStopwatch as the main window.
struct StopwatchFormTest : ::testing::Test
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    FakeClock clock;
    TStopwatch stopwatch { clock, QLocale::c() };
    TStopwatchForm form { stopwatch, QStringLiteral(":") };
    QWidget mainForm;

    QPushButton* Button(const char* name) const { return form.findChild<QPushButton*>(QString::fromLatin1(name)); }
    // The text the display holds, not what it painted.
    QString Shown() const { return form.Display()->Text(); }
};

// Records the paint events of a window's widgets.
struct PaintLog : QObject
{
    struct Entry
    {
        QObject* widget;
        QRect rect;
    };
    std::vector<Entry> entries;

    // Watches the window and the children it has now; widgets added later are not logged.
    explicit PaintLog(QWidget& window)
    {
        window.installEventFilter(this);
        for (QWidget* child : window.findChildren<QWidget*>()) {
            child->installEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            entries.push_back({ watched, static_cast<QPaintEvent*>(event)->rect() });
        }
        // Returning false lets each paint event go on to its widget.
        return false;
    }
};

} // namespace

TEST(StopwatchRedraw, OneFrameOfTheScreenAtMostSixtyASecond)
{
    struct Row
    {
        const char* name;
        qreal refreshRate;
        int interval;
    };
    // By these rows, the interval is 1000 ms over the rate, rounded up, with the rate capped at
    // 60: 60 or 144 Hz gives 17, 30 Hz gives 34, and 0 or a negative rate gives 17.
    const Row rows[] = {
        { "60 Hz: every frame", 60, 17 },
        { "144 Hz: 60 a second", 144, 17 },
        { "30 Hz: every frame", 30, 34 },
        { "unknown: 60 a second", 0, 17 },
        { "nonsense: 60 a second", -1, 17 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TStopwatchForm::RedrawIntervalFor(row.refreshRate), row.interval);
    }
}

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
    // Each press follows a 1000 ms advance. Start at 1000, lap hold at 2000, lap release at 3000
    // and stop at 4000 give 3000 ms elapsed, as the hold does not stop the timer. Redrawing pauses
    // while the lap is held.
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
    // An open window is only brought to the front; the count goes on.
    form.ShowStopwatch(mainForm); // already open: only to the front
    EXPECT_TRUE(stopwatch.Running());
    EXPECT_EQ(stopwatch.DrawElapsed(), QStringLiteral("00:00:02.50"));

    // A minimised window stops redrawing, and restoring resumes it without resetting.
    form.showMinimized();
    EXPECT_FALSE(form.Redrawing()); // nothing to see
    form.showNormal();
    EXPECT_TRUE(form.Redrawing());
    EXPECT_TRUE(stopwatch.Running()); // restoring is not reopening

    // Closing stops redrawing; reopening starts stopped at zero.
    form.close();
    EXPECT_FALSE(form.Redrawing());
    form.ShowStopwatch(mainForm);
    EXPECT_FALSE(stopwatch.Running());
    EXPECT_EQ(Shown(), QStringLiteral("00:00:00.00"));
    EXPECT_EQ(Button("StartButton")->text(), QStringLiteral("&Start"));
}

TEST_F(StopwatchFormTest, RedrawFollowsTheScreenShowingTheWindow)
{
    form.ShowStopwatch(mainForm);
    Button("StartButton")->click();
    ASSERT_TRUE(form.Redrawing());
    ASSERT_NE(form.screen(), nullptr);
    // The interval comes from the refresh rate of the screen that shows the window.
    EXPECT_EQ(form.RedrawInterval(), TStopwatchForm::RedrawIntervalFor(form.screen()->refreshRate()));
}

TEST(StopwatchDisplay, ANewTimeRepaintsOnlyItsChangedDigits)
{
    EnsureApplication<QApplication>();
    struct Row
    {
        const char* before;
        const char* after;
        bool partial; // the hours are unchanged, so the repaint starts to their right
    };
    // partial holds only where the hours digits are unchanged.
    const Row rows[] = {
        { "00:00:01.23", "00:00:01.24", true },
        { "00:00:01.99", "00:00:02.00", true },
        { "00:59:59.99", "01:00:00.00", false },
        { "00:00:00.00", "23:59:59.99", false },
        { "00:00:00.00", "88:88:88.88", false },
    };
    // In the fallback face and in the LCD face, whose separators reach into the digits' places.
    for (const bool lcd : { false, true }) {
        SCOPED_TRACE(lcd ? "LCD face" : "fallback face");
        std::optional<LcdFont> face;
        if (lcd) {
            // The LCD face is loaded from the program folder; an empty family means it was not
            // found.
            face.emplace(QStringLiteral(ZEN_PROGRAM_DIR));
            ASSERT_FALSE(face->Family().isEmpty());
        }
        QWidget window;
        auto* display = new TStopwatchDisplay(QStringLiteral(":"), &window);
        display->move(7, 5);
        window.resize(260, 60);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (const Row& row : rows) {
            SCOPED_TRACE(row.after);
            display->SetText(QString::fromLatin1(row.before));
            // Paints the old text before the log starts, so only the change to the new text is
            // logged.
            QCoreApplication::processEvents();
            PaintLog log(window);
            display->SetText(QString::fromLatin1(row.after));
            QCoreApplication::processEvents();
            // Exactly one paint, of the display alone, right after SetText.
            ASSERT_EQ(log.entries.size(), 1U); // painted at once, the display alone
            EXPECT_EQ(log.entries.front().widget, display);
            const QRect painted = log.entries.front().rect;
            EXPECT_EQ(painted.right(), display->rect().right());
            // The repainted area reaches the display's right edge and starts beyond a third of its
            // width only when the hours are unchanged.
            EXPECT_EQ(painted.left() > display->width() / 3, row.partial) << painted.left();
            // What reached the screen is what drawing the whole display draws.
            const QImage shown
                = window.screen()
                      ->grabWindow(window.winId(), display->x(), display->y(), display->width(), display->height())
                      .toImage()
                      .convertToFormat(QImage::Format_RGB32);
            QImage whole(display->size(), QImage::Format_RGB32);
            display->Render(whole);
            // The pixels grabbed from the screen must equal a full render of the display.
            EXPECT_EQ(shown, whole);
        }
    }
}

TEST_F(StopwatchFormTest, DisplayFitsTheWidestTime)
{
    // The display size is fixed by the widest time, and its font pixel size stays between 20 and
    // 48.
    EXPECT_EQ(form.Display()->size(), QSize(243, 46));
    EXPECT_GT(form.Display()->PixelSize(), 20);
    EXPECT_LE(form.Display()->PixelSize(), 48);
}
