/*
 * Drives IdleNotificationState through tables of timed Tick, Idled and Resumed events and checks
 * which of them report input. It then runs WaylandIdleMonitor against a headless weston started by
 * the Weston helper, and against a socket that nothing serves. Weston::Start must be called, and
 * its empty result checked, before Socket is handed to a monitor. One test also builds an
 * ActivityMonitorChoice from both factories and checks that it settles on the X11 monitor and
 * hooks it.
 */
#include "platform/linux/activity_monitor_choice.h"
#include "platform/linux/idle_notification_state.h"
#include "platform/linux/wayland_idle_monitor.h"
#include "support/fake_activity_monitor.h"
#include "support/test_application.h"
#include "support/xvfb_server.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Idle timeout given to every state. Table times count from Start(0), so a Tick at exactly Timeout
// still reports nothing, while one at Timeout + 1 reports input.
constexpr std::int64_t Timeout = 500;

TEST(IdleNotificationState, ReportsInputAsTheCompositorTellsIt)
{
    // Each step is an event at a time; `reports` is whether that step reports input.
    enum Event
    {
        Tick,
        Idled,
        Resumed
    };
    struct Step
    {
        Event event;
        std::int64_t at;
        bool reports;
    };
    // Worked case, the fourth row: Idled at 500 silences reports, Resumed at 1200 reports at once,
    // and the Tick at 1300 still reports. A second Idled at 1700 then silences the Tick at 2000.
    const struct
    {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        { "NoNewsBeforeTheTimeoutSaysNothing", { { Tick, Timeout, false } } },
        { "NoIdledAfterTheTimeoutIsInput", { { Tick, Timeout + 1, true }, { Tick, 5000, true } } },
        { "IdledStopsTheReports", { { Idled, Timeout, false }, { Tick, 1000, false }, { Tick, 2000, false } } },
        { "ResumedReportsAtOnceAndTheTicksAfterIt",
            { { Idled, Timeout, false }, { Resumed, 1200, true }, { Tick, 1300, true }, { Idled, 1700, false },
                { Tick, 2000, false } } },
        { "ResumedBeforeTheTimeoutCounts", { { Idled, 100, false }, { Resumed, 200, true }, { Tick, 300, true } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IdleNotificationState state(Timeout);
        state.Start(0);
        for (const Step& step : c.steps) {
            // Idled returns nothing, so it leaves reported false, and every Idled step in the
            // tables must expect false.
            bool reported = false;
            switch (step.event) {
            case Tick:
                reported = state.Tick(step.at);
                break;
            case Idled:
                state.Idled();
                break;
            case Resumed:
                reported = state.Resumed();
                break;
            }
            EXPECT_EQ(reported, step.reports) << "at " << step.at;
        }
    }
}

TEST(IdleNotificationState, ANewNotificationForgetsTheOldOne)
{
    IdleNotificationState state(Timeout);
    state.Start(0);
    state.Idled();
    // The second Start restarts the timeout from 10000 and drops the earlier Idled. The tick at
    // 10500 is therefore silent and the one at 10501 reports, just as after the first Start.
    state.Start(10000);
    EXPECT_FALSE(state.Tick(10000 + Timeout));
    EXPECT_TRUE(state.Tick(10001 + Timeout));
}

// A headless weston on a socket of its own in $XDG_RUNTIME_DIR (which the tests point at a temporary folder).
class Weston
{
public:
    ~Weston() { EndStartedProcess(m_process); }

    QString Start()
    {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty() || !QFileInfo(runtime).isDir()) {
            return QStringLiteral("XDG_RUNTIME_DIR is not a folder");
        }
        // The process id keeps this socket apart from that of any other test process sharing the
        // runtime folder.
        m_socket = QStringLiteral("zentrova-test-%1").arg(QCoreApplication::applicationPid());
        // Its log fills a screen at every start; a failure to start shows below anyway.
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("weston"),
            { QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--shell=kiosk-shell.so"),
                QStringLiteral("--no-config"), QStringLiteral("--idle-time=0"),
                QStringLiteral("--socket=") + m_socket });
        if (!m_process.waitForStarted(10000)) {
            return QStringLiteral("weston did not start (install it with scripts/install-deps --tests): ")
                + m_process.errorString();
        }
        const QString path = QDir(runtime).filePath(m_socket);
        // Waits up to 20 s for the socket file to appear or for weston to stop. The second state
        // check fails a weston that has exited, even if its socket file is there.
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(path) || m_process.state() != QProcess::Running; }, 20000)
            || m_process.state() != QProcess::Running) {
            return QStringLiteral("weston made no socket");
        }
        // An empty string means weston is running and its socket exists.
        return {};
    }

    QByteArray Socket() const { return m_socket.toLocal8Bit(); }

private:
    QProcess m_process;
    QString m_socket;
};

// This compositor (weston) lists no ext_idle_notifier_v1: the probe says so, and the choice goes on to X11.
TEST(WaylandIdleMonitor, ACompositorWithoutTheIdleNotifierIsPassedOver)
{
    EnsureApplication<QCoreApplication>();
    Weston weston;
    const QString error = weston.Start();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    WaylandIdleMonitor probe(weston.Socket());
    std::vector<bool> answers;
    probe.Probe([&](bool offered) { answers.push_back(offered); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.empty(); }, 5000));
    // The single false must stay the only answer even after the probe's own time limit has passed
    // twice over.
    QTest::qWait(2 * WaylandIdleMonitor::ProbeTimeoutMs); // the probe's time limit answers nothing more
    EXPECT_EQ(answers, std::vector<bool> { false });
    EXPECT_FALSE(probe.IsSupported());

    FakeActivityMonitor* x11 = nullptr;
    int compositorsAsked = 0;
    ActivitySession session;
    session.wayland = [&] {
        ++compositorsAsked;
        return std::make_unique<WaylandIdleMonitor>(weston.Socket());
    };
    session.x11 = [&] {
        auto made = std::make_unique<FakeActivityMonitor>();
        x11 = made.get();
        return made;
    };
    ActivityMonitorChoice choice(std::move(session));
    choice.SetHook();
    // SetHook asks the Wayland factory once, straight away, while the decision only arrives after
    // the probe has answered.
    EXPECT_EQ(compositorsAsked, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return choice.Decided(); }, 5000));
    ASSERT_NE(x11, nullptr);
    EXPECT_EQ(choice.Chosen(), x11);
    EXPECT_TRUE(x11->hooked);
}

TEST(WaylandIdleMonitor, NoCompositorAnswersFalse)
{
    EnsureApplication<QCoreApplication>();
    WaylandIdleMonitor probe(QByteArrayLiteral("zentrova-test-no-such-socket"));
    std::vector<bool> answers;
    probe.Probe([&](bool offered) { answers.push_back(offered); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.empty(); }, 5000));
    EXPECT_EQ(answers, std::vector<bool> { false });
    probe.SetHook(); // harmless
    EXPECT_FALSE(probe.IsSupported());
}

} // namespace
