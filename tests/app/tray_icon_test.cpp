// The tray icon: a click shows the window; minimizing, closing and a start with "minimize" hide it in the tray, or
// only minimize it where the desktop has no tray (offscreen, with fakes).
#include "app/main_form_fixture.h"
#include "app/ui/tray_icon.h"

#include <QSystemTrayIcon>

using TrayInTheFrame = FramePartsTest;

TEST_F(MainFormFixture, AClickOrADoubleClickOnTheIconShowsTheWindow)
{
    Start(Defaults);
    QSystemTrayIcon* icon = Find<QSystemTrayIcon>(QStringLiteral("TrayIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->toolTip(), QStringLiteral("Zentrova"));
    const std::pair<QSystemTrayIcon::ActivationReason, bool> rows[]
        = { { QSystemTrayIcon::Trigger, true }, { QSystemTrayIcon::DoubleClick, true },
              { QSystemTrayIcon::Context, false }, { QSystemTrayIcon::MiddleClick, false } };
    for (const auto& [reason, shows] : rows) {
        SCOPED_TRACE(reason);
        form->hide();
        Q_EMIT icon->activated(reason);
        EXPECT_EQ(form->isVisible(), shows);
    }
}

TEST_F(MainFormFixture, MinimizeArgumentKeepsTheWindowHiddenOnlyWithTheSetting)
{
    Start(Defaults, true);
    form->ShowAtStart();
    EXPECT_FALSE(form->isVisible()); // hidden in the tray
    EXPECT_EQ(Pages()->currentIndex(), 3); // the first showing ran: the periodic work runs while it stays in the tray
    EXPECT_GE(scheduler->Count(), 1); // the main tick among the tasks
    Settings().SetMinimizeOnStartup(0);
    Create(PlaceholderPages(), true);
    form->ShowAtStart();
    EXPECT_TRUE(form->isVisible() && !form->isMinimized());
}

TEST_F(MainFormFixture, ClosingHidesToTrayOrSavesAndEnds)
{
    Start(Defaults);
    form->show();
    EXPECT_FALSE(CloseButtonCloses());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/Backup.xml")));

    form->ShowMainWindow();
    EXPECT_TRUE(form->isVisible());
    Settings().SetMinimizeToTray(0);
    form->ApplySettings();
    bool ended = false;
    QObject::connect(form.get(), &TMainForm::ProgramEnded, [&ended] { ended = true; });
    form->close();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(CloseButtonCloses());
    EXPECT_EQ(activity.unsetHookCalls, 1);
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/Backup.xml")));
    EXPECT_EQ(Status().Text(), QStringLiteral("Configuration saved"));
}

TEST_F(TrayInTheFrame, WithoutATrayTheWindowMinimizesInsteadOfHiding)
{
    trayAvailable = [] { return false; };
    Start(Base, true);
    form->ShowAtStart();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isMinimized());
    form->showNormal();
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());

    trayAvailable = {};
    Start(Base, true);
    form->ShowAtStart();
    EXPECT_FALSE(form->isVisible()); // hidden in the tray
}

// Started minimized for want of a tray, the window goes into a tray that appears within two minutes, unless the user
// has restored it; after two minutes nobody asks any more. The tray is found by asking (X11), or as a status
// notifier host (Wayland), which makes the icon the moment it appears, whenever that is. A Wayland compositor clears
// the minimized state Qt set without a word: with a host the window waits until the user activates it.
TEST_F(TrayInTheFrame, ATrayThatAppearsLateTakesTheMinimizedWindow)
{
    struct Case
    {
        const char* name;
        int traySecond; // when the tray appears
        int restoreSecond; // when the user restores the window; -1: never
        int clearSecond; // when the compositor clears the minimized state; -1: never
        bool hidden[2]; // asked, with a host
        bool minimized;
    };
    const Case cases[] = {
        { "at once", 1, -1, -1, { true, true }, true },
        { "just before the end", 119, -1, -1, { true, true }, true },
        { "too late", 125, -1, -1, { false, false }, true },
        { "restored first", 60, 30, -1, { false, false }, false },
        { "state cleared by the compositor", 60, -1, 2, { false, true }, false },
    };
    for (const bool viaHost : { false, true }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (viaHost ? " (host)" : " (asked)"));
            bool tray = false;
            int asked = 0;
            FakeTrayHost& host = fakeTrayHost;
            host.Leave();
            trayHost = viaHost ? &host : nullptr;
            trayAvailable = [&tray, &asked, viaHost] {
                ++asked;
                return tray || viaHost;
            };
            Start(Base, true);
            form->ShowAtStart();
            ASSERT_TRUE(form->isMinimized());
            for (int second = 1; second <= 180; ++second) {
                clock.Advance(1000);
                tray = second >= c.traySecond;
                if (viaHost && tray && !host.present) {
                    EXPECT_EQ(asked, 0); // Qt is not asked before the host is there
                    EXPECT_EQ(Find<QSystemTrayIcon>(QStringLiteral("TrayIcon")), nullptr);
                    host.Appear();
                    EXPECT_NE(Find<QSystemTrayIcon>(QStringLiteral("TrayIcon")), nullptr);
                }
                if (second == c.restoreSecond) {
                    form->showNormal();
                    QEvent activated(QEvent::WindowActivate);
                    QCoreApplication::sendEvent(form.get(), &activated);
                }
                if (second == c.clearSecond) {
                    form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
                }
                const int before = asked;
                scheduler->Pass();
                if (second > 121) {
                    EXPECT_EQ(asked, before) << second; // no longer watching
                }
            }
            EXPECT_EQ(form->isVisible(), !c.hidden[viaHost]);
            EXPECT_EQ(form->isMinimized(), c.minimized);
        }
    }
}

// With a status notifier host the icon is made only while the host is there; minimizing and closing hide the
// window only then, and a host that left leaves them minimizing again.
TEST_F(TrayInTheFrame, WithAHostTheIconAndHidingWaitForIt)
{
    FakeTrayHost& host = fakeTrayHost;
    trayHost = &host;
    Start(Base);
    form->show();
    EXPECT_EQ(Find<QSystemTrayIcon>(QStringLiteral("TrayIcon")), nullptr);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible() && form->isMinimized());

    form->showNormal();
    host.Appear();
    QSystemTrayIcon* icon = Find<QSystemTrayIcon>(QStringLiteral("TrayIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->toolTip(), QStringLiteral("Zentrova"));
    EXPECT_EQ(icon->contextMenu(), Menu("TrayPopup"));
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(form->isVisible());
    Q_EMIT icon->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(form->isVisible());

    host.Leave();
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible() && form->isMinimized());
    host.Appear(); // the one icon stays
    EXPECT_EQ(form->findChildren<QSystemTrayIcon*>().size(), 1);

    // A host already there at the start takes a start into the tray at once.
    Start(Base, true);
    EXPECT_NE(Find<QSystemTrayIcon>(QStringLiteral("TrayIcon")), nullptr);
    form->ShowAtStart();
    EXPECT_FALSE(form->isVisible());
}
