// The main window with the real activity monitor on a private X server: input anywhere on the desktop reaches
// LastMouseTick and LastKeybTick.
#include "platform/activity_monitor.h"
#include "support/main_form_harness.h"
#include "support/test_application.h"
#include "support/xvfb_server.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void XdoTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(tool.waitForFinished(10000));
    ASSERT_EQ(tool.exitCode(), 0);
}

} // namespace

TEST(MainFormOnX11, KeyboardAndMouseReportsSetTheirTicks)
{
    MainFormHarness h;
    ASSERT_TRUE(h.Load("<Config><Configuration><MinimizeToTray>1</MinimizeToTray><StatusBar>1</StatusBar>"
                       "</Configuration></Config>"));
    h.clock.tick = 4242;
    const auto activity = CreateActivityMonitor();
    ASSERT_TRUE(activity->IsSupported());
    TMainForm form(
        { h.clock, *h.scheduler, h.store, h.prompts, *activity, *h.mainTick, *h.firstShow }, PlaceholderPages(), false);

    XdoTool({ QStringLiteral("key"), QStringLiteral("a") });
    QTRY_VERIFY_WITH_TIMEOUT(form.LastKeybTick() == 4242u, 10000);
    EXPECT_EQ(form.LastMouseTick(), 0u);

    h.clock.tick = 5000;
    XdoTool({ QStringLiteral("mousemove_relative"), QStringLiteral("5"), QStringLiteral("5") });
    QTRY_VERIFY_WITH_TIMEOUT(form.LastMouseTick() == 5000u, 10000);
    EXPECT_EQ(form.LastKeybTick(), 4242u);
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    XvfbServer server;
    const QString error = server.Start();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cannot start Xvfb: %s\n", qPrintable(error));
        return 1;
    }
    qputenv("DISPLAY", server.Display());
    qunsetenv("QT_QPA_PLATFORM");
    EnsureApplication<QApplication>();
    return RUN_ALL_TESTS();
}
