// The frame: its pages, menus and bars, the first showing, the settings' guard and its own steps of the main tick.
#include "app/main_form_fixture.h"
#include "app/main_tick.h"
#include "app/ui/page_control.h"

#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QToolBar>

#include <memory>
#include <vector>

using FrameSettings = FramePartsTest;

// At creation the window has its title, its minimum size and five pages, with no input hook and
// nothing scheduled. Showing it hides every tab bar, opens stored page 3 and schedules only the
// main tick. Showing it again adds nothing.
TEST_F(MainFormFixture, FrameAndFirstShowing)
{
    Start(Defaults);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zentrova"));
    EXPECT_EQ(form->minimumSize(), QSize(585, 410));
    EXPECT_EQ(Pages()->count(), 5);
    EXPECT_EQ(activity.setHookCalls, 0); // input is watched only for a work timer that asks for it
    EXPECT_EQ(scheduler->Count(), 0); // nothing periodic before the first showing

    form->show();
    for (const QTabBar* tabs : form->findChildren<QTabBar*>()) {
        EXPECT_FALSE(tabs->isVisible());
    }
    EXPECT_EQ(Pages()->currentIndex(), 3);
    EXPECT_EQ(scheduler->Count(), 1); // the main tick; these pages have no tasks of their own
    form->hide();
    form->show();
    EXPECT_EQ(scheduler->Count(), 1); // the one-time work ran once
}

TEST_F(MainFormFixture, InitialPage)
{
    struct Case
    {
        const char* name;
        QByteArray configuration;
        int page;
    };
    // A stored page is used only when StoreLastActive is 1 and the index falls within the five
    // pages. For example, 9, -1 and "x" all fall back to page 0, as does any page when remembering
    // is off.
    const Case cases[] = {
        { "remembered", "<LastActivePage>2</LastActivePage><StoreLastActive>1</StoreLastActive>", 2 },
        { "not remembered", "<LastActivePage>3</LastActivePage><StoreLastActive>0</StoreLastActive>", 0 },
        { "out of range", "<LastActivePage>9</LastActivePage><StoreLastActive>1</StoreLastActive>", 0 },
        { "negative", "<LastActivePage>-1</LastActivePage><StoreLastActive>1</StoreLastActive>", 0 },
        { "unreadable", "<LastActivePage>x</LastActivePage><StoreLastActive>1</StoreLastActive>", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own window, so a page chosen in one case cannot carry over into the
        // next.
        Start(c.configuration + "<MinimizeToTray>0</MinimizeToTray><StatusBar>1</StatusBar>");
        form->show();
        EXPECT_EQ(Pages()->currentIndex(), c.page);
        // The action for the chosen page is checked too, so the bar and the menu agree with the
        // shown page from the start.
        EXPECT_TRUE(Pages()->PageActions()[static_cast<std::size_t>(c.page)]->isChecked());
        // The page actually opened is written back, so an unusable stored value is replaced by 0.
        EXPECT_EQ(Settings().LastActivePage(), c.page);
        form->hide();
    }
}

TEST_F(MainFormFixture, NavigationBarAndViewMenuSwitchTheSamePages)
{
    Start(Defaults);
    const QStringList navigation { QStringLiteral("Work Timer"), QStringLiteral("Alarms"), QStringLiteral("World Time"),
        QStringLiteral("Classic Sounds"), QStringLiteral("Time Sync") };
    const QStringList menu { QStringLiteral("Wor&k Timer"), QStringLiteral("&Alarms"), QStringLiteral("&World Time"),
        QStringLiteral("&Sounds"), QStringLiteral("Time S&ynchronization") };
    const QList<QAction*> viewItems = Menu("ViewMenu")->actions();
    EXPECT_EQ(MenuTexts(viewItems), menu);
    QStringList barTexts;
    for (int i = 0; i < 5; ++i) {
        barTexts << Bar()->actions().at(i)->iconText();
        // The same QAction sits at index i on the bar and in the View menu, so a single check
        // state serves both.
        EXPECT_EQ(Bar()->actions().at(i), viewItems.at(i)); // one action: checking it checks both places
    }
    EXPECT_EQ(barTexts, navigation);
    EXPECT_EQ(Bar()->windowTitle(), QStringLiteral("Main Toolbar"));
    EXPECT_TRUE(Bar()->isMovable() == false && form->toolBarArea(Bar()) == Qt::LeftToolBarArea);
    form->show();

    // Whether or not remembering is on, each trigger switches the page and leaves exactly one item
    // checked.
    for (const bool remembered : { false, true }) {
        Settings().SetStoreLastActive(remembered ? 1 : 0);
        for (int page : { 2, 0, 4, 1, 3 }) {
            SCOPED_TRACE(page);
            viewItems.at(page)->trigger();
            EXPECT_EQ(Pages()->currentIndex(), page);
            EXPECT_TRUE(Bar()->actions().at(page)->isChecked());
            int checked = 0;
            for (const QAction* item : viewItems) {
                checked += item->isChecked() ? 1 : 0;
            }
            EXPECT_EQ(checked, 1);
            EXPECT_EQ(Settings().LastActivePage(), page); // stored whether or not it is remembered
        }
    }
}

// Two unreadable values lead to a single Error prompt. The main tick is still scheduled on first
// show.
TEST_F(MainFormFixture, UnreadableValuesStillLeaveTheTasksRegistered)
{
    Start("<LastActivePage>x</LastActivePage><StoreLastActive>1</StoreLastActive><MinimizeToTray>yes</MinimizeToTray>");
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(prompts.shown[0].text.startsWith(
        QStringLiteral("The configuration file 'config.xml' contains invalid data!\r\n")));
    form->show();
    EXPECT_EQ(scheduler->Count(), 1);
}

TEST_F(MainFormFixture, BarsFollowTheSettings)
{
    struct Case
    {
        const char* name;
        QByteArray configuration;
        bool navigation;
        bool status;
    };
    const Case cases[] = {
        { "both", "<NavigationBar>1</NavigationBar><StatusBar>1</StatusBar>", true, true },
        { "no navigation bar", "<NavigationBar>0</NavigationBar><StatusBar>1</StatusBar>", false, true },
        { "no status bar", "<NavigationBar>1</NavigationBar><StatusBar>0</StatusBar>", true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MinimizeToTray, Theme and DockForm stay fixed, so only the two bar values differ between
        // cases.
        Start("<MinimizeToTray>0</MinimizeToTray><Theme>1</Theme><DockForm>1</DockForm>" + c.configuration);
        form->show();
        EXPECT_EQ(Bar()->isVisible(), c.navigation);
        EXPECT_EQ(form->statusBar()->isVisible(), c.status);
        form->hide();
    }
}

// Autosave counts ticks, not time: sixty ticks with the clock unchanged produce the saved message.
// Advancing 10001 ms, just past ten seconds, clears it on the next tick.
TEST_F(MainFormFixture, MainTickAutosavesAndExpiresTheStatusText)
{
    Start(Defaults);
    form->show();
    for (int second = 0; second < 60; ++second) {
        mainTick->Tick();
    }
    EXPECT_EQ(Status().Text(), QStringLiteral("Configuration saved"));
    clock.Advance(10001);
    mainTick->Tick();
    EXPECT_TRUE(Status().Text().isEmpty());
}

TEST_F(MainFormFixture, UnreadableValueCostsOnlyItsStepAndIsReportedOnce)
{
    // No <Autosave>: the autosave step fails at every tick.
    ASSERT_TRUE(Load(FrameDocument("<MinimizeToTray>1</MinimizeToTray><StatusBar>1</StatusBar>")));
    int syncSteps = 0;
    // Create's callback receives the harness, which lets the test add its own step to the main
    // tick at order 500.
    Create(PlaceholderPages(), false, [&syncSteps](MainFormHarness& h) {
        h.mainTick->Add(TTickOrder(500), MakeTickStep(QStringLiteral("sync"), [&syncSteps] { ++syncSteps; }));
    });
    form->show();
    QSignalSpy texts(&Status(), &TStatusLine::TextChanged);
    for (int second = 0; second < 30; ++second) {
        clock.Advance(1000);
        mainTick->Tick();
    }
    // The failing autosave step does not stop the other step, which runs at all 30 ticks.
    EXPECT_EQ(syncSteps, 30);
    // With one-second advances, the message from the first failure is cleared after ten seconds.
    // It never returns, although the step keeps failing.
    ASSERT_EQ(texts.size(), 2); // the message once, then cleared after 10 s
    EXPECT_EQ(texts.at(0).at(0).toString(),
        QStringLiteral("The configuration file 'config.xml' contains invalid data! '' is not a valid integer value"));
    EXPECT_TRUE(texts.at(1).at(0).toString().isEmpty());
}

// NavigationBar "x" fails after the feature step and Theme 2 have run, so the status bar setting
// is skipped. Only one Error prompt appears, and starting touches no autostart entry.
TEST_F(FrameSettings, TheGuardRunsTheFeatureStepFirstAndStopsAtTheFirstFailure)
{
    int featureRuns = 0;
    applyFeatureSettings = [&featureRuns] { ++featureRuns; };
    ASSERT_TRUE(Load(SettingsDocument(Base
        + "<Theme>2</Theme><NavigationBar>x</NavigationBar><StatusBar>0</StatusBar>"
          "<AutoStart>1</AutoStart>")));
    Create();
    EXPECT_EQ(featureRuns, 1);
    // Theme 2 yields Stripes on the bars, read here through the harness's ThemeOfBars.
    EXPECT_EQ(ThemeOfBars(), QStringLiteral("Stripes")); // applied before the failure
    EXPECT_FALSE(form->statusBar()->isHidden()); // after it: skipped
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(prompts.shown[0].text.startsWith(
        QStringLiteral("The configuration file 'config.xml' contains invalid data!\r\n")));
    EXPECT_TRUE(autoStarter.calls.isEmpty()); // a start leaves the autostart entry to the desktop

    // The feature's step comes first: when it fails, nothing of the frame's is applied.
    applyFeatureSettings = [] { throw std::runtime_error("sounds"); };
    ASSERT_TRUE(Load(SettingsDocument(Base + "<Theme>3</Theme>")));
    Create();
    // OfficeXP on the bars shows that Theme 3 was never applied once the feature step threw.
    EXPECT_EQ(ThemeOfBars(), QStringLiteral("OfficeXP"));
}
