#include "app/config_store.h"
#include "app/scheduler.h"
#include "app/ui/main_form.h"
#include "support/fake_activity_monitor.h"
#include "support/fake_clock.h"
#include "support/fake_prompt_service.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray Document(const QByteArray& configuration)
{
    return "<Config><WorkTime><Project><Title>A</Title><Status>1</Status></Project>"
           "<Project><Title>B</Title><Status>1</Status></Project></WorkTime><Configuration>"
        + configuration + "</Configuration></Config>";
}

const QByteArray Defaults = "<LastActivePage>3</LastActivePage><StoreLastActive>1</StoreLastActive>"
                            "<MinimizeToTray>1</MinimizeToTray><MinimizeOnStartup>1</MinimizeOnStartup>"
                            "<Autosave>1</Autosave><StatusBar>1</StatusBar>";

struct MainFormFixture : ::testing::Test
{
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "main_form_test";
        static char* argv[] = { name, nullptr };
        static QApplication app(argc, argv);
        app.setQuitOnLastWindowClosed(false);
    }

    QTemporaryDir dir;
    FakeClock clock;
    std::unique_ptr<TScheduler> scheduler;
    TConfigStore store { dir.path() + QLatin1Char('/') };
    FakePromptService prompts;
    FakeActivityMonitor activity;
    std::unique_ptr<TMainForm> form;

    void Start(const QByteArray& configuration, bool minimize = false)
    {
        QFile file(dir.path() + QStringLiteral("/Config.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Document(configuration));
        file.close();
        form.reset();
        scheduler = std::make_unique<TScheduler>(clock);
        store.Load();
        form = std::make_unique<TMainForm>(Services(), minimize);
    }

    TMainFormServices Services() { return { clock, *scheduler, store, prompts, activity }; }

    TXMLConfigurationType Settings() const { return store.Config().Configuration(); }
};

} // namespace

TEST_F(MainFormFixture, FrameAndFirstShowing)
{
    Start(Defaults);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zentrova"));
    EXPECT_EQ(form->minimumSize(), QSize(585, 410));
    EXPECT_EQ(form->PageControl()->count(), 5);
    EXPECT_EQ(activity.setHookCalls, 1);
    EXPECT_EQ(scheduler->Count(), 0); // nothing periodic before the first showing

    form->show();
    EXPECT_FALSE(form->PageControl()->tabBar()->isVisible());
    EXPECT_EQ(form->PageControl()->currentIndex(), 3);
    EXPECT_EQ(scheduler->Count(), 3);
    for (TXMLProjectType project : store.Config().WorkTime()) {
        EXPECT_EQ(project.Status(), 0);
    }
    form->hide();
    form->show();
    EXPECT_EQ(scheduler->Count(), 3); // the one-time work ran once
}

TEST_F(MainFormFixture, InitialPageFallsBackToTheFirstPage)
{
    struct Case
    {
        const char* name;
        QByteArray configuration;
    };
    const Case cases[] = {
        { "not remembered", "<LastActivePage>3</LastActivePage><StoreLastActive>0</StoreLastActive>" },
        { "out of range", "<LastActivePage>9</LastActivePage><StoreLastActive>1</StoreLastActive>" },
        { "negative", "<LastActivePage>-1</LastActivePage><StoreLastActive>1</StoreLastActive>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.configuration + "<MinimizeToTray>0</MinimizeToTray><StatusBar>1</StatusBar>");
        form->show();
        EXPECT_EQ(form->PageControl()->currentIndex(), 0);
        EXPECT_EQ(Settings().LastActivePage(), 0);
        form->hide();
    }
}

TEST_F(MainFormFixture, UnreadableValuesStillLeaveTheTasksRegistered)
{
    Start("<LastActivePage>x</LastActivePage><StoreLastActive>1</StoreLastActive><MinimizeToTray>yes</MinimizeToTray>");
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(prompts.shown[0].text.startsWith(
        QStringLiteral("The configuration file 'config.xml' contains invalid data!\r\n")));
    form->show();
    EXPECT_EQ(scheduler->Count(), 3);
}

TEST_F(MainFormFixture, StatusBarFollowsTheSetting)
{
    Start("<MinimizeToTray>0</MinimizeToTray><StatusBar>0</StatusBar>");
    form->show();
    EXPECT_FALSE(form->statusBar()->isVisible());
}

TEST_F(MainFormFixture, MinimizeArgumentKeepsTheWindowHiddenOnlyWithTheSetting)
{
    Start(Defaults, true);
    EXPECT_TRUE(form->StartsHidden());
    form.reset();
    Settings().SetMinimizeOnStartup(0);
    form = std::make_unique<TMainForm>(Services(), true);
    EXPECT_FALSE(form->StartsHidden());
}

TEST_F(MainFormFixture, ClosingHidesToTrayOrSavesAndEnds)
{
    Start(Defaults);
    form->show();
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Closing());
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/Backup.xml")));

    form->ShowMainWindow();
    EXPECT_TRUE(form->isVisible());
    Settings().SetMinimizeToTray(0);
    form->ApplySettings();
    bool ended = false;
    QObject::connect(form.get(), &TMainForm::ProgramEnded, [&ended] { ended = true; });
    form->close();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(form->Closing());
    EXPECT_EQ(activity.unsetHookCalls, 1);
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/Backup.xml")));
    EXPECT_EQ(form->StatusLine().Text(), QStringLiteral("Configuration saved"));
}

TEST_F(MainFormFixture, MainTickAutosavesAndExpiresTheStatusText)
{
    Start(Defaults);
    form->show();
    for (int second = 0; second < 60; ++second) {
        form->MainTick();
    }
    EXPECT_EQ(form->StatusLine().Text(), QStringLiteral("Configuration saved"));
    clock.Advance(10001);
    form->MainTick();
    EXPECT_TRUE(form->StatusLine().Text().isEmpty());
}

TEST_F(MainFormFixture, SaveFailureShowsTheErrorOnceWhileNestedTicksRun)
{
    Start(Defaults);
    form->show();
    QFile::remove(dir.path() + QStringLiteral("/Config.xml"));
    QDir(dir.path()).mkpath(QStringLiteral("Config.xml/blocked"));
    prompts.whileOpen = [this] {
        for (int second = 0; second < 120; ++second) {
            form->MainTick();
        }
    };
    for (int second = 0; second < 60; ++second) {
        form->MainTick();
    }
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(prompts.shown[0].icon, PromptService::Icon::Error);
}

TEST_F(MainFormFixture, ActivityReportsSetTheirOwnTick)
{
    Start(Defaults);
    clock.tick = 5000;
    activity.Emit(1);
    EXPECT_EQ(form->LastMouseTick(), 5000u);
    EXPECT_EQ(form->LastKeybTick(), 0u);
    clock.tick = 7000;
    activity.Emit(2);
    EXPECT_EQ(form->LastMouseTick(), 5000u);
    EXPECT_EQ(form->LastKeybTick(), 7000u);
}

TEST_F(MainFormFixture, SessionEndSavesWithoutAskingAndLetsTheProgramEnd)
{
    Start(Defaults);
    form->show();
    Settings().SetAutosave(3);
    form->SessionEnding();
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(form->Closing());
    QFile saved(dir.path() + QStringLiteral("/Config.xml"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("<Autosave>3</Autosave>"));
    form->close();
    EXPECT_FALSE(form->isVisible()); // closing is no longer turned into hiding
}
