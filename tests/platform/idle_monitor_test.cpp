/*
 * Drives the two bus-based idle monitors and ActivityMonitorChoice against fakes on a private bus.
 * The monitors poll the idle time every PollMs and, while it is short, report both mouse and
 * keyboard, since an idle time cannot tell the kinds apart. When it sees long idleness, the Mutter
 * monitor stops polling and waits on a user-active watch instead. The choice asks for the bus only
 * when first needed, then picks Mutter, the screen saver at either path, X11 or nothing, and
 * applies any hook set earlier to whichever backend it chose.
 */
#include "platform/linux/activity_monitor_choice.h"
#include "platform/linux/mutter_idle_monitor.h"
#include "platform/linux/screensaver_idle_monitor.h"
#include "support/fake_activity_monitor.h"
#include "support/fake_mutter_idle_monitor.h"
#include "support/private_bus.h"
#include "support/test_application.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Quick enough for the tests; the program asks once a second.
constexpr int PollMs = 40;
// Long enough for several polls: what has not come by then does not come.
constexpr int QuietMs = 6 * PollMs;
// Ten minutes of idle time, far beyond the 300 ms that the tests use as recent input.
constexpr qulonglong LongIdleMs = 600000;

// The freedesktop screen saver, answering in milliseconds, or with KDE's error where it cannot tell.
class FakeScreenSaver : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public Q_SLOTS:
    // Counts every question and answers with idleMs. When refuses is set, the error reply is what
    // the caller receives instead of the value.
    uint GetSessionIdleTime()
    {
        ++asked;
        if (refuses) {
            sendErrorReply(QDBusError::NotSupported, QStringLiteral("not supported on this platform"));
        }
        return idleMs;
    }

public:
    uint idleMs = 0;
    bool refuses = false;
    int asked = 0;
};

struct IdleMonitorOnBus : ::testing::Test
{
    void SetUp() override
    {
        EnsureApplication<QCoreApplication>();
        const QString error = bus.Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // Fresh connection names for each test, because Qt reuses a named connection until it is
        // disconnected.
        static int connections = 0;
        const QString name = QStringLiteral("idle-test-%1").arg(++connections);
        service = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.Address(), name + "s"));
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.Address(), name + "c"));
        ASSERT_TRUE(service->isConnected() && client->isConnected());
    }

    void TearDown() override
    {
        // The monitor and the choice are destroyed before the connections they poll on are
        // disconnected.
        monitor.reset();
        choice.reset();
        if (service) {
            QDBusConnection::disconnectFromBus(service->name());
        }
        if (client) {
            QDBusConnection::disconnectFromBus(client->name());
        }
    }

    void RegisterMutter()
    {
        // Signals are exported too, so the fake's emissions reach the monitor on the client
        // connection.
        ASSERT_TRUE(service->registerObject(
            MutterIdleMonitor::Path, &mutter, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(service->registerService(MutterIdleMonitor::Service));
    }

    void RegisterScreenSaver(const QString& path)
    {
        ASSERT_TRUE(service->registerObject(path, &screenSaver, QDBusConnection::ExportAllSlots));
        // Both paths are served under the same service name; each case decides which path holds
        // the object.
        ASSERT_TRUE(service->registerService(ScreenSaverIdleMonitor::Service));
    }

    void Watch(ActivityMonitor& watched)
    {
        // Records every report, in order, so the tests can count each kind and spot late reports.
        watched.SetMainWindow([this](int kind) { reports.push_back(kind); });
    }

    int Count(int kind) const { return static_cast<int>(std::count(reports.begin(), reports.end(), kind)); }

    // Waits until the service was asked `more` times again.
    template <typename Fake> bool WaitForQuestions(const Fake& fake, int more) const
    {
        // The target counts from the current total, so questions asked before the call do not
        // count.
        const int until = fake.asked + more;
        return QTest::qWaitFor([&] { return fake.asked >= until; }, 5000);
    }

    // Builds the session the choice takes: a bus getter that counts how often it is asked, an
    // optional X11 maker and the test's poll interval.
    ActivitySession Session(std::function<std::unique_ptr<ActivityMonitor>()> x11 = nullptr)
    {
        ActivitySession session;
        session.bus = [this] {
            ++busAsked;
            return *client;
        };
        session.x11 = std::move(x11);
        session.pollMs = PollMs;
        return session;
    }

    PrivateBus bus;
    std::unique_ptr<QDBusConnection> service;
    std::unique_ptr<QDBusConnection> client;
    FakeMutter mutter;
    FakeScreenSaver screenSaver;
    std::unique_ptr<ActivityMonitor> monitor;
    std::unique_ptr<ActivityMonitorChoice> choice;
    std::vector<int> reports;
    int busAsked = 0;
};

TEST_F(IdleMonitorOnBus, ReportsBothKindsWhileInputIsRecentAndStopsWhenIdle)
{
    RegisterMutter();
    RegisterScreenSaver(QStringLiteral("/ScreenSaver"));
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<ActivityMonitor>(IdleMonitorOnBus&)> make;
        std::function<void(IdleMonitorOnBus&, qulonglong)> setIdle;
        std::function<bool(IdleMonitorOnBus&)> asked;
    } cases[] = {
        { "Mutter", [](IdleMonitorOnBus& t) { return std::make_unique<MutterIdleMonitor>(*t.client, PollMs); },
            [](IdleMonitorOnBus& t, qulonglong ms) { t.mutter.idleMs = ms; },
            [](IdleMonitorOnBus& t) { return t.WaitForQuestions(t.mutter, 2); } },
        { "ScreenSaver",
            [](IdleMonitorOnBus& t) {
                return std::make_unique<ScreenSaverIdleMonitor>(*t.client, QStringLiteral("/ScreenSaver"), PollMs);
            },
            [](IdleMonitorOnBus& t, qulonglong ms) { t.screenSaver.idleMs = uint(ms); },
            [](IdleMonitorOnBus& t) { return t.WaitForQuestions(t.screenSaver, 2); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        // 300 ms of idle time counts as recent input, so every poll should produce reports.
        c.setIdle(*this, 300);
        monitor = c.make(*this);
        EXPECT_TRUE(monitor->IsSupported());
        // Idle time alone cannot say which device was used, so both kinds must appear, at least
        // twice each.
        EXPECT_FALSE(monitor->TellsKindsApart());
        Watch(*monitor);
        monitor->SetHook();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Count(ActivityMonitor::Keyboard) >= 2; }, 5000));
        EXPECT_GE(Count(ActivityMonitor::Mouse), 2);

        c.setIdle(*this, LongIdleMs);
        QTest::qWait(2 * PollMs); // an answer already on its way may still say "input"
        const size_t before = reports.size();
        QTest::qWait(QuietMs);
        // No report may arrive during several polls once the idle time is long.
        EXPECT_EQ(reports.size(), before);
        monitor->UnsetHook();
    }
}

TEST_F(IdleMonitorOnBus, MutterStopsAskingWhileIdleAndTheUserActiveWatchReportsAtOnce)
{
    RegisterMutter();
    mutter.idleMs = LongIdleMs;
    monitor = std::make_unique<MutterIdleMonitor>(*client, PollMs);
    Watch(*monitor);
    monitor->SetHook();
    // On seeing a long idle time, the Mutter monitor adds exactly one user-active watch on the
    // server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mutter.activeWatches.size() == 1; }, 5000));
    QTest::qWait(QuietMs);
    const int asked = mutter.asked;
    QTest::qWait(QuietMs);
    // The question count stays still, which shows that polling stopped once the watch was in
    // place.
    EXPECT_EQ(mutter.asked, asked);
    EXPECT_EQ(mutter.activeWatches.size(), 1u);
    EXPECT_TRUE(reports.empty());

    // The poll interval is long here: only the watch can report within it.
    monitor = std::make_unique<MutterIdleMonitor>(*client, 60000);
    Watch(*monitor);
    monitor->SetHook();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mutter.lastWatch == 2; }, 5000));
    EXPECT_EQ(mutter.activeWatches, std::vector<uint> { 2 }); // the first monitor took its watch away
    // Firing the watch must report at once, one report of each kind, well inside the 60-second
    // poll.
    mutter.UserActive();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Count(ActivityMonitor::Mouse) == 1; }, 5000));
    EXPECT_EQ(Count(ActivityMonitor::Keyboard), 1);
}

TEST_F(IdleMonitorOnBus, NoReportAfterUnsetHook)
{
    RegisterMutter();
    RegisterScreenSaver(QStringLiteral("/org/freedesktop/ScreenSaver"));

    // Unhooked before the first answer came: the answer says "input" and is dropped.
    monitor = std::make_unique<ScreenSaverIdleMonitor>(*client, QStringLiteral("/org/freedesktop/ScreenSaver"), PollMs);
    Watch(*monitor);
    monitor->SetHook();
    // Unhooked straight after hooking, while the first question is still on its way.
    monitor->UnsetHook();
    QTest::qWait(QuietMs);
    EXPECT_TRUE(reports.empty());
    // Only the question sent by SetHook was asked; no poll follows an UnsetHook.
    EXPECT_EQ(screenSaver.asked, 1);

    // Unhooked while GNOME's watch waits for the user: the watch is removed, and its firing reports nothing.
    mutter.idleMs = LongIdleMs;
    monitor = std::make_unique<MutterIdleMonitor>(*client, PollMs);
    Watch(*monitor);
    monitor->SetHook();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mutter.activeWatches.size() == 1; }, 5000));
    const uint watch = mutter.activeWatches.front();
    monitor->UnsetHook();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mutter.removed.empty(); }, 5000));
    // Unhooking removes exactly the watch the monitor had added.
    EXPECT_EQ(mutter.removed.front(), watch);
    mutter.activeWatches.push_back(watch); // as if the removal had crossed the input
    mutter.UserActive();
    QTest::qWait(QuietMs);
    EXPECT_TRUE(reports.empty());

    // A report that unhooks stops the other kind's report of the same input.
    monitor->SetMainWindow([this](int kind) {
        reports.push_back(kind);
        // Unhooking from inside the report of one kind must keep back the other kind's report of
        // the same input, so exactly one entry is recorded.
        monitor->UnsetHook();
    });
    monitor->SetHook();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, 5000));
    QTest::qWait(QuietMs);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(IdleMonitorOnBus, TheChoiceTakesMutterThenTheScreenSaverThenX11)
{
    enum Pick
    {
        Mutter,
        ScreenSaver,
        X11,
        Nothing
    };
    const struct
    {
        const char* name;
        bool mutter;
        const char* screenSaverPath; // none when null
        bool screenSaverRefuses;
        bool x11;
        Pick pick;
    } cases[] = {
        { "MutterBeforeTheScreenSaver", true, "/org/freedesktop/ScreenSaver", false, true, Mutter },
        { "ScreenSaverAtItsShortPath", false, "/ScreenSaver", false, true, ScreenSaver },
        { "ScreenSaverBeforeX11", false, "/org/freedesktop/ScreenSaver", false, true, ScreenSaver },
        { "ARefusingScreenSaverLeavesX11", false, "/ScreenSaver", true, true, X11 },
        { "X11WhenNoServiceAnswers", false, nullptr, false, true, X11 },
        { "UnsupportedWhenNothingAnswers", false, nullptr, false, false, Nothing },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choice.reset();
        // Each case starts from an empty bus, with both names and every object path removed, so
        // nothing left from the previous case can be chosen.
        service->unregisterService(MutterIdleMonitor::Service);
        service->unregisterService(ScreenSaverIdleMonitor::Service);
        service->unregisterObject(MutterIdleMonitor::Path);
        for (const QString& path : ScreenSaverIdleMonitor::Paths) {
            service->unregisterObject(path);
        }
        if (c.mutter) {
            RegisterMutter();
        }
        if (c.screenSaverPath) {
            RegisterScreenSaver(QString::fromLatin1(c.screenSaverPath));
        }
        // Set on every pass, so a refusal from one case does not carry over to the next.
        screenSaver.refuses = c.screenSaverRefuses;
        FakeActivityMonitor* x11 = nullptr;
        // The X11 maker keeps a pointer to the monitor it built, so the test can compare it with
        // Chosen. Its support follows the case.
        choice = std::make_unique<ActivityMonitorChoice>(Session([&]() -> std::unique_ptr<ActivityMonitor> {
            auto made = std::make_unique<FakeActivityMonitor>();
            made->supported = c.x11;
            x11 = made.get();
            return made;
        }));
        busAsked = 0;
        reports.clear();
        Watch(*choice);
        choice->SetHook(); // before the answers: applied to the backend chosen
        // Hooking asks for the bus exactly once. busAsked was reset after construction, so any ask
        // counted here comes from SetHook.
        EXPECT_EQ(busAsked, 1);
        // The decision waits for the services' answers on the bus, so the test polls until it is
        // made.
        ASSERT_TRUE(QTest::qWaitFor([&] { return choice->Decided(); }, 5000));
        EXPECT_EQ(choice->IsSupported(), c.pick != Nothing);
        switch (c.pick) {
        case Mutter:
            EXPECT_NE(dynamic_cast<MutterIdleMonitor*>(choice->Chosen()), nullptr);
            break;
        case ScreenSaver:
            EXPECT_NE(dynamic_cast<ScreenSaverIdleMonitor*>(choice->Chosen()), nullptr);
            break;
        case X11:
            EXPECT_EQ(choice->Chosen(), x11);
            EXPECT_TRUE(choice->TellsKindsApart());
            // X11 tells the kinds apart, so a keyboard input is reported as Keyboard only.
            ASSERT_TRUE(x11->EmitKeyboard());
            EXPECT_EQ(reports, std::vector<int> { ActivityMonitor::Keyboard });
            choice->UnsetHook();
            // Unhooking the choice passes through to the chosen monitor.
            EXPECT_FALSE(x11->hooked);
            break;
        case Nothing:
            EXPECT_EQ(choice->Chosen(), nullptr);
            break;
        }
        if (c.pick == Mutter || c.pick == ScreenSaver) {
            EXPECT_FALSE(choice->TellsKindsApart());
            // The fakes say "input just now" until told otherwise.
            ASSERT_TRUE(QTest::qWaitFor([&] { return Count(ActivityMonitor::Mouse) > 0; }, 5000));
            choice->UnsetHook();
            const size_t before = reports.size();
            QTest::qWait(QuietMs);
            EXPECT_EQ(reports.size(), before);
        }
    }
}

TEST_F(IdleMonitorOnBus, TheChoiceConnectsNothingUntilAskedAndDecidesAtOnceWithoutABus)
{
    FakeActivityMonitor* x11 = nullptr;
    ActivitySession session;
    session.bus = [this] {
        ++busAsked;
        return QDBusConnection(QStringLiteral("no-such-connection"));
    };
    session.x11 = [&] {
        auto made = std::make_unique<FakeActivityMonitor>();
        x11 = made.get();
        return made;
    };
    choice = std::make_unique<ActivityMonitorChoice>(std::move(session));
    Watch(*choice);
    // Building the choice neither asks for the bus nor makes the X11 monitor.
    EXPECT_EQ(busAsked, 0);
    EXPECT_EQ(x11, nullptr);
    // IsSupported forces the decision. With an unconnected bus there is nothing to wait for, so
    // the choice falls to X11 at once, asking for the bus a single time.
    EXPECT_TRUE(choice->IsSupported());
    EXPECT_EQ(busAsked, 1);
    EXPECT_TRUE(choice->Decided());
    EXPECT_EQ(choice->Chosen(), x11);
    // Deciding does not hook the chosen monitor; only SetHook does that.
    EXPECT_FALSE(x11->hooked);
}

} // namespace

#include "idle_monitor_test.moc"
