// The main window on a private X server: input anywhere on the desktop reaches what listens to the real activity
// monitor once the window has started it, and minimizing under a window manager behaves as on a desktop.
#include "platform/linux/x11_activity_monitor.h"
#include "support/main_form_harness.h"
#include "support/recording_activity_monitor.h"
#include "support/test_application.h"
#include "support/widget_tests_on_x.h"
#include "support/window_manager_suite.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

void XdoTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(tool.waitForFinished(10000));
    ASSERT_EQ(tool.exitCode(), 0);
}

// The X server's view of a window: "IsViewable", "IsUnMapped" or "IsUnviewable".
QString MapState(WId window)
{
    const QString info = RunXTool(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(window) });
    const int at = info.indexOf(QStringLiteral("Map State: "));
    return at < 0 ? QString() : info.mid(at + 11).section(QLatin1Char('\n'), 0, 0).trimmed();
}

struct MinimizeOnX11 : WindowManagerSuite
{ };

} // namespace

TEST_F(MinimizeOnX11, MinimizeHidesToTheTrayOrIconifies)
{
    for (const bool toTray : { true, false }) {
        SCOPED_TRACE(toTray ? "minimize to tray" : "iconify");
        MainFormHarness h;
        ASSERT_TRUE(h.Load(QByteArray("<Config><Configuration><MinimizeToTray>") + (toTray ? "1" : "0")
            + "</MinimizeToTray><Autosave>0</Autosave><NavigationBar>1</NavigationBar><StatusBar>1</StatusBar>"
              "<Theme>1</Theme><DockForm>1</DockForm></Configuration></Config>"));
        h.Create();
        TMainForm& form = *h.form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 30000));
        const WId window = form.winId();
        static_cast<void>(QTest::qWaitFor([&] { return MapState(window) == QStringLiteral("IsViewable"); },
            10000)); // compared below, with both values shown
        ASSERT_EQ(MapState(window), QStringLiteral("IsViewable"));

        XdoTool({ QStringLiteral("windowminimize"), QString::number(window) });
        ASSERT_TRUE(QTest::qWaitFor([&] { return MapState(window) != QStringLiteral("IsViewable"); }, 10000));
        // It must stay off the screen, not come back as an empty frame.
        for (int sample = 0; sample < 20; ++sample) {
            QTest::qWait(50);
            ASSERT_NE(MapState(window), QStringLiteral("IsViewable")) << "sample " << sample;
        }
        if (toTray) {
            EXPECT_FALSE(form.isVisible());
        } else {
            EXPECT_TRUE(form.isMinimized());
        }

        form.ShowMainWindow();
        static_cast<void>(QTest::qWaitFor([&] { return MapState(window) == QStringLiteral("IsViewable"); },
            10000)); // compared below, with both values shown
        ASSERT_EQ(MapState(window), QStringLiteral("IsViewable"));
        EXPECT_FALSE(form.isMinimized());
        EXPECT_TRUE(form.isVisible());
    }
}

TEST(MainFormOnX11, KeyboardAndMouseReportsSetTheirTicks)
{
    MainFormHarness h;
    ASSERT_TRUE(h.Load("<Config><Configuration><MinimizeToTray>1</MinimizeToTray><NavigationBar>1</"
                       "NavigationBar><StatusBar>1</StatusBar>"
                       "</Configuration></Config>"));
    h.clock.tick = 4242;
    const auto monitor = std::make_unique<X11ActivityMonitor>();
    ASSERT_TRUE(monitor->IsSupported());
    RecordingActivityMonitor activity(*monitor, h.clock);
    TMainForm form(
        { h.clock, *h.scheduler, h.store, h.prompts, activity, *h.mainTick, *h.firstShow }, PlaceholderPages(), false);
    activity.SetHook(); // as a work timer that asks for input does

    XdoTool({ QStringLiteral("key"), QStringLiteral("a") });
    ASSERT_TRUE(QTest::qWaitFor([&] { return activity.lastKeybTick == 4242u; }, 10000));
    EXPECT_EQ(activity.lastMouseTick, 0u);

    h.clock.tick = 5000;
    XdoTool({ QStringLiteral("mousemove_relative"), QStringLiteral("5"), QStringLiteral("5") });
    ASSERT_TRUE(QTest::qWaitFor([&] { return activity.lastMouseTick == 5000u; }, 10000));
    EXPECT_EQ(activity.lastKeybTick, 4242u);
}

int main(int argc, char** argv)
{
    return RunWidgetTestsOnPrivateXServer(argc, argv);
}
