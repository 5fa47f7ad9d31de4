// Runs against its own Xvfb server, started in main() below; xdotool produces the input.
#include "platform/linux/x11_activity_monitor.h"
#include "support/test_application.h"
#include "support/xvfb_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The Xvfb display started in main. xdotool is always pointed at it, even while a test has changed
// DISPLAY.
QByteArray serverDisplay;

// The report kinds the monitor passes to its callback, counted per kind by Watched.
constexpr int Mouse = ActivityMonitor::Mouse;
constexpr int Keyboard = ActivityMonitor::Keyboard;

// Sets an environment variable (or removes it, for nullopt) until the end of the scope.
class ScopedEnv
{
public:
    // Remembers whether the variable was set and what it held, then sets or removes it. The
    // destructor restores exactly that, so a variable that was unset comes back unset rather than
    // empty.
    ScopedEnv(const char* variable, std::optional<QByteArray> value)
        : name(variable)
        , had(qEnvironmentVariableIsSet(variable))
        , old(qgetenv(variable))
    {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (had) {
            qputenv(name, old);
        } else {
            qunsetenv(name);
        }
    }
    // Not copyable, so only one object restores a given variable.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // The caller's pointer is kept as it is, so it must outlive the object; string literals are
    // used for it.
    const char* name;
    bool had;
    QByteArray old;
};

// Runs xdotool against the test server and returns an assertion result, so callers can ASSERT_TRUE
// on it and see why it failed. It fails when xdotool does not start within 30 s, does not finish
// within 60 s, crashes or exits non-zero.
testing::AssertionResult Xdotool(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(serverDisplay));
    process.setProcessEnvironment(environment);
    // xdotool's own output goes straight to the test's output.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForStarted(30000)) {
        return testing::AssertionFailure() << "cannot run xdotool (install it with scripts/install-deps --tests): "
                                           << process.errorString().toStdString();
    }
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return testing::AssertionFailure() << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString() << " failed";
    }
    return testing::AssertionSuccess();
}

// A monitor with its reports collected.
struct Watched
{
    // The callback captures this, so a Watched must stay where it was built. It records every
    // report in the order it arrives.
    Watched()
        : monitor(std::make_unique<X11ActivityMonitor>())
    {
        monitor->SetMainWindow([this](int kind) { reports.push_back(kind); });
    }

    int Count(int kind) const { return static_cast<int>(std::count(reports.begin(), reports.end(), kind)); }
    bool WaitFor(int kind) const
    {
        // qWaitFor processes events while it waits for up to 30 s, which lets the monitor's
        // connection be read.
        return QTest::qWaitFor([&] { return Count(kind) > 0; }, 30000);
    }

    // Held by pointer so a test can destroy it from inside a report.
    std::unique_ptr<ActivityMonitor> monitor;
    std::vector<int> reports;
};

// Lets everything already sent to our connections be read and dispatched.
void SettleEvents()
{
    // Several passes, since handling one batch of events may queue more work for the next pass.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace

TEST(X11ActivityMonitor, IsSupportedWithADisplayAndTellsKindsApart)
{
    const X11ActivityMonitor monitor;
    EXPECT_TRUE(monitor.IsSupported());
    EXPECT_TRUE(monitor.TellsKindsApart());
}

// The connection to the display exists only while input is watched (and for the first support check).
TEST(X11ActivityMonitor, ConnectedOnlyWhileHooked)
{
    // Counts this process's open file descriptors; a change shows whether the monitor holds a
    // display connection.
    const auto openFiles = [] {
        return QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)
            .size();
    };
    const qsizetype before = openFiles();
    Watched watched;
    // Building the monitor opens nothing.
    EXPECT_EQ(openFiles(), before);
    EXPECT_TRUE(watched.monitor->IsSupported());
    // The support check has closed its connection again.
    EXPECT_EQ(openFiles(), before);
    watched.monitor->SetHook();
    // Hooking holds exactly one more descriptor, the display connection.
    EXPECT_EQ(openFiles(), before + 1);
    watched.monitor->UnsetHook();
    EXPECT_EQ(openFiles(), before);

    watched.monitor->SetHook(); // and again when hooked once more
    ASSERT_TRUE(Xdotool({ QStringLiteral("key"), QStringLiteral("a") }));
    ASSERT_TRUE(watched.WaitFor(Keyboard));
}

TEST(X11ActivityMonitor, KeyPressIsReportedAsKeyboardOnly)
{
    Watched watched;
    watched.monitor->SetHook();
    ASSERT_TRUE(Xdotool({ QStringLiteral("key"), QStringLiteral("a") }));
    ASSERT_TRUE(watched.WaitFor(Keyboard));
    // Drains events still in flight, so a stray mouse report would be counted before the check.
    SettleEvents();
    EXPECT_EQ(watched.Count(Mouse), 0);
}

TEST(X11ActivityMonitor, RelativeMotionIsReportedAsMouse)
{
    Watched watched;
    watched.monitor->SetHook();
    ASSERT_TRUE(Xdotool({ QStringLiteral("mousemove_relative"), QStringLiteral("5"), QStringLiteral("5") }));
    ASSERT_TRUE(watched.WaitFor(Mouse));
    SettleEvents();
    EXPECT_EQ(watched.Count(Keyboard), 0);
}

TEST(X11ActivityMonitor, ButtonPressIsReportedAsMouse)
{
    Watched watched;
    watched.monitor->SetHook();
    ASSERT_TRUE(Xdotool({ QStringLiteral("click"), QStringLiteral("1") }));
    ASSERT_TRUE(watched.WaitFor(Mouse));
}

TEST(X11ActivityMonitor, NothingIsReportedBeforeSetHook)
{
    // idle is never hooked. witness receives the same key, so once witness has reported, the input
    // has reached every connection.
    Watched idle;
    Watched witness;
    witness.monitor->SetHook();
    ASSERT_TRUE(Xdotool({ QStringLiteral("key"), QStringLiteral("a") }));
    ASSERT_TRUE(witness.WaitFor(Keyboard));
    SettleEvents();
    EXPECT_TRUE(idle.reports.empty());
}

TEST(X11ActivityMonitor, NothingIsReportedAfterUnsetHook)
{
    Watched watched;
    Watched witness; // sees the same input, so we know when it has been delivered
    watched.monitor->SetHook();
    witness.monitor->SetHook();
    watched.monitor->UnsetHook();

    ASSERT_TRUE(Xdotool({ QStringLiteral("key"), QStringLiteral("a") }));
    ASSERT_TRUE(witness.WaitFor(Keyboard));
    SettleEvents();
    EXPECT_TRUE(watched.reports.empty());

    // Hooked again, it reports new input but nothing of what happened while it was off.
    watched.monitor->SetHook();
    ASSERT_TRUE(Xdotool({ QStringLiteral("mousemove_relative"), QStringLiteral("5"), QStringLiteral("5") }));
    ASSERT_TRUE(watched.WaitFor(Mouse));
    SettleEvents();
    // The key sent while unhooked must not show up after rehooking.
    EXPECT_EQ(watched.Count(Keyboard), 0);
}

TEST(X11ActivityMonitor, SecondSetHookIsHarmless)
{
    Watched watched;
    watched.monitor->SetHook();
    watched.monitor->SetHook();
    ASSERT_TRUE(Xdotool({ QStringLiteral("key"), QStringLiteral("a") }));
    ASSERT_TRUE(watched.WaitFor(Keyboard));

    // Two unhooks after two hooks; the second of each pair must change nothing, and no report
    // follows.
    watched.monitor->UnsetHook();
    watched.monitor->UnsetHook();
    watched.reports.clear();
    Watched witness;
    witness.monitor->SetHook();
    ASSERT_TRUE(Xdotool({ QStringLiteral("key"), QStringLiteral("a") }));
    ASSERT_TRUE(witness.WaitFor(Keyboard));
    SettleEvents();
    EXPECT_TRUE(watched.reports.empty());
}

TEST(X11ActivityMonitor, ReportMayUnsetTheHook)
{
    Watched watched;
    // Replaces the callback Watched installed; this one unhooks from inside its own report.
    watched.monitor->SetMainWindow([&](int kind) {
        watched.reports.push_back(kind);
        watched.monitor->UnsetHook();
    });
    watched.monitor->SetHook();
    // Motion and a key in one go: whichever is reported first stops the other.
    ASSERT_TRUE(Xdotool({ QStringLiteral("mousemove_relative"), QStringLiteral("5"), QStringLiteral("5"),
        QStringLiteral("key"), QStringLiteral("a") }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watched.reports.empty(); }, 30000));

    Watched witness;
    witness.monitor->SetHook();
    ASSERT_TRUE(Xdotool({ QStringLiteral("key"), QStringLiteral("b") }));
    ASSERT_TRUE(witness.WaitFor(Keyboard));
    SettleEvents();
    // Only the first of the motion and key reports, and nothing from the later b key.
    EXPECT_EQ(watched.reports.size(), 1u);
}

TEST(X11ActivityMonitor, ReportMayDestroyTheMonitor)
{
    Watched watched;
    int reports = 0;
    // Destroys the monitor from inside its own callback; input still queued must not reach it.
    watched.monitor->SetMainWindow([&](int) {
        ++reports;
        watched.monitor.reset();
    });
    watched.monitor->SetHook();
    ASSERT_TRUE(Xdotool({ QStringLiteral("mousemove_relative"), QStringLiteral("5"), QStringLiteral("5"),
        QStringLiteral("key"), QStringLiteral("a") }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports > 0; }, 30000));
    SettleEvents();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(watched.monitor, nullptr);
}

TEST(X11ActivityMonitor, UnsupportedWithoutDisplay)
{
    std::unique_ptr<ActivityMonitor> monitor;
    {
        // The monitor is built while DISPLAY is unset and asked only after DISPLAY is restored, so
        // it has to keep the display it saw when built.
        const ScopedEnv noDisplay("DISPLAY", std::nullopt);
        monitor = std::make_unique<X11ActivityMonitor>();
    }
    EXPECT_FALSE(monitor->IsSupported());
    int reports = 0;
    monitor->SetMainWindow([&](int) { ++reports; });
    // Hooking an unsupported monitor must report nothing.
    monitor->SetHook();

    Watched witness;
    witness.monitor->SetHook();
    ASSERT_TRUE(Xdotool({ QStringLiteral("key"), QStringLiteral("a") }));
    ASSERT_TRUE(witness.WaitFor(Keyboard));
    SettleEvents();
    EXPECT_EQ(reports, 0);
    monitor->UnsetHook();
}

TEST(X11ActivityMonitor, UnsupportedOnTheOffscreenPlatform)
{
    const ScopedEnv offscreen("QT_QPA_PLATFORM", QByteArray("offscreen"));
    EXPECT_FALSE(std::make_unique<X11ActivityMonitor>()->IsSupported());
}

TEST(X11ActivityMonitor, UnsupportedWhenTheDisplayCannotBeOpened)
{
    // Display numbers above any server's: nothing listens there.
    const ScopedEnv bad("DISPLAY", QByteArray(":65000"));
    EXPECT_FALSE(std::make_unique<X11ActivityMonitor>()->IsSupported());
}

int main(int argc, char** argv)
{
    // Runs first so googletest removes its own flags from the arguments.
    testing::InitGoogleTest(&argc, argv);
    // The monitor sees no desktop under the offscreen platform, which the other tests run with.
    qunsetenv("QT_QPA_PLATFORM");
    // Created after QT_QPA_PLATFORM is removed, so the offscreen setting the other tests use does
    // not apply here.
    EnsureApplication<QCoreApplication>();

    XvfbServer server;
    // If Xvfb cannot start, the run ends with its message and status 1 before any test runs.
    if (const QString error = server.Start(); !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    serverDisplay = server.Display();
    // Every monitor built without its own DISPLAY connects to this server.
    qputenv("DISPLAY", serverDisplay);
    const int result = RUN_ALL_TESTS();
    // Stopped only after all tests have finished with the display.
    server.Stop();
    return result;
}
