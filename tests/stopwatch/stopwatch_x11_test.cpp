// The stop watch stays above the main window under a window manager (openbox on a private X server).
#include "stopwatch/stopwatch.h"
#include "stopwatch/ui/stopwatch_form.h"
#include "support/fake_clock.h"
#include "support/test_application.h"
#include "support/widget_tests_on_x.h"
#include "support/window_manager.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>

TEST(StopwatchOnX11, StaysAboveTheMainWindow)
{
    WindowManager manager;
    // An empty error text means the window manager came up on the current display.
    const QString error = manager.Start(qgetenv("DISPLAY"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    FakeClock clock;
    TStopwatch stopwatch(clock, QLocale::c());
    TStopwatchForm form(stopwatch, QStringLiteral(":"));
    QWidget mainForm;
    mainForm.setWindowTitle(QStringLiteral("Zentrova"));
    mainForm.resize(615, 421);
    mainForm.show();
    // Waits up to 30 s for each window to be mapped and exposed before its id is used.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainForm, 30000));
    form.ShowStopwatch(mainForm);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 30000));

    const QString main = QString::number(mainForm.winId());
    // Activating the main window with --sync makes it the window the stopwatch must still stay
    // above; the 300 ms pause gives the manager time to restack.
    RunXTool(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QStringLiteral("--sync"), main });
    QTest::qWait(300);
    const QString watch = QString::number(form.winId());
    // Polls for up to 10 s until both window ids appear in the stacking list.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return StackingOrder().contains(watch) && StackingOrder().contains(main); }, 10000));
    const QStringList order = StackingOrder();
    // Expects the stopwatch's id later in StackingOrder's list than the main window's.
    EXPECT_GT(order.indexOf(watch), order.indexOf(main)) << order.join(QLatin1Char(' ')).toStdString();
    const QString state
        = RunXTool(QStringLiteral("xprop"), { QStringLiteral("-id"), watch, QStringLiteral("_NET_WM_STATE") });
    // The window manager must also report the above flag in the stopwatch's _NET_WM_STATE.
    EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << state.toStdString();
}

int main(int argc, char** argv)
{
    return RunWidgetTestsOnPrivateXServer(argc, argv);
}
