// The main window with the real activity monitor on a private X server: input anywhere on the desktop reaches
// LastMouseTick and LastKeybTick.
#include "app/config_store.h"
#include "app/scheduler.h"
#include "app/ui/main_form.h"
#include "platform/activity_monitor.h"
#include "support/fake_clock.h"
#include "support/fake_prompt_service.h"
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
    QTemporaryDir dir;
    QFile file(dir.path() + QStringLiteral("/Config.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Config><Configuration><MinimizeToTray>1</MinimizeToTray><StatusBar>1</StatusBar></Configuration>"
               "</Config>");
    file.close();
    TConfigStore store(dir.path() + QLatin1Char('/'));
    store.Load();
    FakeClock clock;
    clock.tick = 4242;
    TScheduler scheduler(clock);
    FakePromptService prompts;
    const auto activity = CreateActivityMonitor();
    ASSERT_TRUE(activity->IsSupported());
    TMainForm form({ clock, scheduler, store, prompts, *activity }, false);

    XdoTool({ QStringLiteral("key"), QStringLiteral("a") });
    QTRY_VERIFY_WITH_TIMEOUT(form.LastKeybTick() == 4242u, 10000);
    EXPECT_EQ(form.LastMouseTick(), 0u);

    clock.tick = 5000;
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
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
