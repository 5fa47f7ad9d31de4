#include "app/ui/main_menus.h"
#include "app/ui/page_control.h"
#include "support/main_form_harness.h"
#include "support/test_application.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <utility>
#include <vector>

// Readable failure output for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}

namespace {

QByteArray Document(const QByteArray& configuration)
{
    return "<Config><WorkTime><Project><Title>A</Title><Status>1</Status></Project>"
           "<Project><Title>B</Title><Status>1</Status></Project></WorkTime><Configuration>"
        + configuration + "</Configuration></Config>";
}

const QByteArray Defaults = "<LastActivePage>3</LastActivePage><StoreLastActive>1</StoreLastActive>"
                            "<MinimizeToTray>1</MinimizeToTray><MinimizeOnStartup>1</MinimizeOnStartup>"
                            "<Autosave>1</Autosave><NavigationBar>1</NavigationBar><StatusBar>1</StatusBar>"
                            "<Theme>1</Theme><DockForm>1</DockForm><AutoStart>0</AutoStart>";

struct MainFormFixture : ::testing::Test, MainFormHarness
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    void Start(const QByteArray& configuration, bool minimize = false)
    {
        ASSERT_TRUE(Load(Document(configuration)));
        Create(PlaceholderPages(), minimize);
    }

    QStringList Texts(const QList<QAction*>& actions) const
    {
        QStringList texts;
        for (const QAction* action : actions) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return texts;
    }
    QStringList VisibleTexts(const QList<QAction*>& actions) const
    {
        QList<QAction*> visible;
        for (QAction* action : actions) {
            if (action->isVisible() && !action->isSeparator()) {
                visible << action;
            }
        }
        return Texts(visible);
    }
    QMenu* Menu(const char* name) const { return form->findChild<QMenu*>(QString::fromLatin1(name)); }
    QAction* Item(const char* name) const { return form->findChild<QAction*>(QString::fromLatin1(name)); }
    QToolBar* Bar() const { return form->NavigationBar(); }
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
    for (const QTabBar* tabs : form->findChildren<QTabBar*>()) {
        EXPECT_FALSE(tabs->isVisible());
    }
    EXPECT_EQ(form->PageControl()->currentIndex(), 3);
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
    const Case cases[] = {
        { "remembered", "<LastActivePage>2</LastActivePage><StoreLastActive>1</StoreLastActive>", 2 },
        { "not remembered", "<LastActivePage>3</LastActivePage><StoreLastActive>0</StoreLastActive>", 0 },
        { "out of range", "<LastActivePage>9</LastActivePage><StoreLastActive>1</StoreLastActive>", 0 },
        { "negative", "<LastActivePage>-1</LastActivePage><StoreLastActive>1</StoreLastActive>", 0 },
        { "unreadable", "<LastActivePage>x</LastActivePage><StoreLastActive>1</StoreLastActive>", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.configuration + "<MinimizeToTray>0</MinimizeToTray><StatusBar>1</StatusBar>");
        form->show();
        EXPECT_EQ(form->PageControl()->currentIndex(), c.page);
        EXPECT_TRUE(form->PageControl()->PageActions()[static_cast<std::size_t>(c.page)]->isChecked());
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
    EXPECT_EQ(Texts(viewItems), menu);
    QStringList barTexts;
    for (int i = 0; i < 5; ++i) {
        barTexts << Bar()->actions().at(i)->iconText();
        EXPECT_EQ(Bar()->actions().at(i), viewItems.at(i)); // one action: checking it checks both places
    }
    EXPECT_EQ(barTexts, navigation);
    EXPECT_EQ(Bar()->windowTitle(), QStringLiteral("Main Toolbar"));
    EXPECT_TRUE(Bar()->isMovable() == false && form->toolBarArea(Bar()) == Qt::LeftToolBarArea);
    form->show();

    for (const bool remembered : { false, true }) {
        Settings().SetStoreLastActive(remembered ? 1 : 0);
        for (int page : { 2, 0, 4, 1, 3 }) {
            SCOPED_TRACE(page);
            viewItems.at(page)->trigger();
            EXPECT_EQ(form->PageControl()->currentIndex(), page);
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

TEST_F(MainFormFixture, MenusAndTrayMenuStandInOrderWithTheirSeparators)
{
    Start(Defaults);
    struct MenuCase
    {
        const char* name;
        QStringList texts;
    };
    const MenuCase menus[] = {
        { "GeneralMenu",
            { "Add a Work Timer", "Add an Alarm", "Add a World Clock", "-", "&Configuration", "-", "E&xit" } },
        { "ExtrasMenu", { "&Stop Watch", "-", "Time &Zones" } },
        { "HelpMenu", { "&Contents", "-", "Mirabeck Web Site", "Zentrova on the Web", "Support", "-", "&About..." } },
        { "TrayPopup",
            { "Main Window", "-", "Add new Work Timer", "Add new Alarm", "Add new World Clock", "-", "&About...", "-",
                "E&xit" } },
    };
    for (const MenuCase& m : menus) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(Texts(Menu(m.name)->actions()), m.texts);
    }
    QStringList titles;
    for (const QAction* menu : form->menuBar()->actions()) {
        titles << menu->text();
    }
    EXPECT_EQ(titles, QStringList({ "&General", "&View", "&Extras", "&Help" }));
    EXPECT_FALSE(form->menuBar()->isNativeMenuBar());
    EXPECT_EQ(Item("ExitItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(Item("ContentsItem")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(Menu("TrayPopup")->defaultAction()->font().bold());
    EXPECT_EQ(Menu("TrayPopup")->defaultAction()->text(), QStringLiteral("Main Window"));
    EXPECT_EQ(form->TrayIcon()->contextMenu(), Menu("TrayPopup"));
    std::unique_ptr<QMenu> popup(form->createPopupMenu());
    EXPECT_EQ(popup, nullptr); // no right-click menu that hides the bars
}

TEST_F(MainFormFixture, ItemsAreHiddenUntilPluggedAndTwinsShareOneHandler)
{
    Start(Defaults);
    // Only what the frame carries out itself is there at first.
    EXPECT_EQ(VisibleTexts(Menu("GeneralMenu")->actions()), QStringList({ "&Configuration", "E&xit" }));
    EXPECT_EQ(VisibleTexts(Menu("TrayPopup")->actions()), QStringList({ "Main Window", "&About...", "E&xit" }));
    EXPECT_FALSE(Menu("ExtrasMenu")->menuAction()->isVisible());
    EXPECT_EQ(VisibleTexts(Menu("HelpMenu")->actions()),
        QStringList({ "&Contents", "Mirabeck Web Site", "Zentrova on the Web", "Support", "&About..." }));
    form->PlugCommand(TCommand::Configuration, {});
    EXPECT_FALSE(Item("NavConfigurationItem")->isVisible());
    EXPECT_FALSE(Bar()->actions().at(5)->isVisible()); // its separator goes with it

    int alarms = 0;
    form->PlugCommand(TCommand::AddAlarm, [&alarms] { ++alarms; });
    Item("AddAlarmItem")->trigger();
    Item("TrayAddAlarmItem")->trigger();
    EXPECT_EQ(alarms, 2);
    EXPECT_EQ(VisibleTexts(Menu("TrayPopup")->actions()),
        QStringList({ "Main Window", "Add new Alarm", "&About...", "E&xit" }));

    int watches = 0;
    form->PlugCommand(TCommand::StopWatch, [&watches] { ++watches; });
    EXPECT_TRUE(Menu("ExtrasMenu")->menuAction()->isVisible());
    EXPECT_EQ(VisibleTexts(Menu("ExtrasMenu")->actions()), QStringList({ "&Stop Watch" }));

    int options = 0;
    form->PlugCommand(TCommand::Configuration, [&options] { ++options; });
    form->show();
    const int page = form->PageControl()->currentIndex();
    Item("NavConfigurationItem")->trigger();
    Item("ConfigurationItem")->trigger();
    EXPECT_EQ(options, 2);
    EXPECT_TRUE(Bar()->actions().at(5)->isVisible());
    EXPECT_EQ(form->PageControl()->currentIndex(), page); // configuration switches no page

    form->PlugCommand(TCommand::AddAlarm, {});
    EXPECT_FALSE(Item("AddAlarmItem")->isVisible());
    EXPECT_FALSE(Item("TrayAddAlarmItem")->isVisible());
}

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
        Start("<MinimizeToTray>0</MinimizeToTray><Theme>1</Theme><DockForm>1</DockForm>" + c.configuration);
        form->show();
        EXPECT_EQ(Bar()->isVisible(), c.navigation);
        EXPECT_EQ(form->statusBar()->isVisible(), c.status);
        form->hide();
    }
}

TEST_F(MainFormFixture, MinimizeArgumentKeepsTheWindowHiddenOnlyWithTheSetting)
{
    Start(Defaults, true);
    EXPECT_TRUE(form->StartsHidden());
    form->ShowAtStart();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->Initialized()); // the periodic work runs while it stays in the tray
    EXPECT_GE(scheduler->Count(), 1); // the main tick among the tasks
    Settings().SetMinimizeOnStartup(0);
    Create(PlaceholderPages(), true);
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

TEST_F(MainFormFixture, UnreadableValueCostsOnlyItsStepAndIsReportedOnce)
{
    // No <Autosave>: the autosave step fails at every tick.
    ASSERT_TRUE(Load(Document("<MinimizeToTray>1</MinimizeToTray><StatusBar>1</StatusBar>")));
    int syncSteps = 0;
    Create(PlaceholderPages(), false, [&syncSteps](MainFormHarness& h) {
        h.mainTick->Add(
            TTickOrder::CheckSyncSchedule, MakeTickStep(QStringLiteral("sync"), [&syncSteps] { ++syncSteps; }));
    });
    form->show();
    QSignalSpy texts(&form->StatusLine(), &TStatusLine::TextChanged);
    for (int second = 0; second < 30; ++second) {
        clock.Advance(1000);
        form->MainTick();
    }
    EXPECT_EQ(syncSteps, 30);
    ASSERT_EQ(texts.size(), 2); // the message once, then cleared after 10 s
    EXPECT_EQ(texts.at(0).at(0).toString(),
        QStringLiteral("The configuration file 'config.xml' contains invalid data! '' is not a valid integer value"));
    EXPECT_TRUE(texts.at(1).at(0).toString().isEmpty());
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
    activity.Emit(ActivityMonitor::Mouse);
    EXPECT_EQ(form->LastMouseTick(), 5000u);
    EXPECT_EQ(form->LastKeybTick(), 0u);
    clock.tick = 7000;
    activity.Emit(ActivityMonitor::Keyboard);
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

TEST_F(MainFormFixture, SessionEndThatCannotSaveAsksNothing)
{
    Start(Defaults);
    form->show();
    Settings().SetAutosave(3);
    QFile::remove(dir.path() + QStringLiteral("/Config.xml"));
    QDir(dir.path()).mkpath(QStringLiteral("Config.xml/blocked"));
    form->SessionEnding(); // the failure goes to the log
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(form->Closing());
}

TEST_F(MainFormFixture, ExitAndSessionEndRunTheFeaturesActionsBeforeSavingOnceShown)
{
    Start(Defaults);
    QStringList done;
    const auto note = [this, &done](const char* name) {
        return [this, &done, name] {
            Settings().SetAutosave(done.size() + 5); // the save that follows must hold what the action wrote
            done << QString::fromLatin1(name);
        };
    };
    form->ExitActions().Add(TExitOrder::EndSounds, QStringLiteral("EndSounds"), note("sounds"));
    form->ExitActions().Add(TExitOrder::AnswerRingingAlarms, QStringLiteral("Alarms"), note("alarms"));
    form->ExitActions().Add(
        TExitOrder::StopRunningProjects, QStringLiteral("Fails"), [] { throw std::runtime_error("x"); });
    form->SessionEndActions().Add(TSessionEndOrder::RecordWorkSessions, QStringLiteral("Work"), note("work"));

    form->SessionEnding(); // not yet shown: no feature has started anything
    EXPECT_TRUE(done.isEmpty());

    form->show();
    form->SessionEnding();
    EXPECT_EQ(done, QStringList { QStringLiteral("work") });
    form->ExitProgram();
    EXPECT_EQ(done, (QStringList { QStringLiteral("work"), QStringLiteral("alarms"), QStringLiteral("sounds") }));
    QFile saved(dir.path() + QStringLiteral("/Config.xml"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("<Autosave>7</Autosave>"));
}

namespace {

std::vector<QString> g_saveLog;

void CollectSaveLog(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (context.category == QLatin1String("zentrova.save")) {
        g_saveLog.push_back(message);
    }
}

// Backup.xml as a folder that holds a file: nothing can be renamed over it.
void BlockBackup(const QString& folder)
{
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("Backup.xml/blocked")));
}

QByteArray ReadConfig(const QString& folder)
{
    QFile file(folder + QStringLiteral("/Config.xml"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(MainFormFixture, ExitWithAFailingBackupShowsTheBoxNamingItAndSavesTheDocument)
{
    Start(Defaults);
    form->show();
    BlockBackup(dir.path());
    Settings().SetAutosave(3);
    QSignalSpy ended(form.get(), &TMainForm::ProgramEnded);
    form->ExitProgram();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(prompts.shown[0].text.startsWith(
        QStringLiteral("Cannot write the backup '%1/Backup.xml': Is a directory\n").arg(dir.path())))
        << prompts.shown[0].text.toStdString();
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("the backup is older")));
    EXPECT_TRUE(ReadConfig(dir.path()).contains("<Autosave>3</Autosave>"));
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0).toInt(), 1);
}

TEST_F(MainFormFixture, TerminationWithAFailingSaveAsksNothingLogsAndEndsWithStatusOne)
{
    Start(Defaults);
    form->show();
    Settings().SetAutosave(3);
    QFile::remove(dir.path() + QStringLiteral("/Config.xml"));
    QDir(dir.path()).mkpath(QStringLiteral("Config.xml/blocked"));
    QSignalSpy ended(form.get(), &TMainForm::ProgramEnded);
    g_saveLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectSaveLog);
    form->TerminateProgram();
    form->TerminateProgram(); // a second signal after the end changes nothing
    qInstallMessageHandler(previous);
    EXPECT_TRUE(prompts.shown.empty());
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(form->Closing());
    ASSERT_EQ(g_saveLog.size(), 1u);
    EXPECT_TRUE(g_saveLog[0].endsWith(
        QStringLiteral("\nCannot write the document '%1/Config.xml': Is a directory").arg(dir.path())))
        << g_saveLog[0].toStdString();
}

TEST_F(MainFormFixture, TerminationSavingWellEndsWithStatusZero)
{
    Start(Defaults);
    form->show();
    Settings().SetAutosave(3);
    QSignalSpy ended(form.get(), &TMainForm::ProgramEnded);
    form->TerminateProgram();
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0).toInt(), 0);
    EXPECT_TRUE(ReadConfig(dir.path()).contains("<Autosave>3</Autosave>"));
}

TEST_F(MainFormFixture, TerminationRequestWhileTheExitsBoxIsOpenEndsAfterALastSave)
{
    struct Case
    {
        const char* name;
        void (TMainForm::*request)();
    };
    for (const Case& row :
        { Case { "Signal", &TMainForm::TerminateProgram }, Case { "SessionEnd", &TMainForm::SessionEnding } }) {
        SCOPED_TRACE(row.name);
        Start(Defaults);
        form->show();
        prompts.shown.clear();
        QFile::remove(dir.path() + QStringLiteral("/Backup.xml")); // the last row's
        BlockBackup(dir.path());
        Settings().SetAutosave(3);
        QSignalSpy ended(form.get(), &TMainForm::ProgramEnded);
        bool opened = false;
        bool endedWhileOpen = false;
        prompts.whileOpen = [&] {
            // Nobody answers the box; the backup can be written again by now and the document changed meanwhile.
            if (std::exchange(opened, true)) {
                return; // a second box would fail the count below
            }
            ASSERT_TRUE(QDir(dir.path() + QStringLiteral("/Backup.xml")).removeRecursively());
            Settings().SetAutosave(4);
            (form.get()->*row.request)();
            endedWhileOpen = ended.size() == 1;
        };
        form->ExitProgram();
        prompts.whileOpen = nullptr;
        EXPECT_TRUE(endedWhileOpen);
        EXPECT_EQ(prompts.shown.size(), 1u);
        ASSERT_EQ(ended.size(), 1); // once, though the exit went on after its box
        EXPECT_EQ(ended.at(0).at(0).toInt(), 1); // the exit's own save failed, though the last attempt did not
        EXPECT_TRUE(ReadConfig(dir.path()).contains("<Autosave>4</Autosave>"));
        QFile backup(dir.path() + QStringLiteral("/Backup.xml"));
        ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
        EXPECT_TRUE(backup.readAll().contains("<Autosave>3</Autosave>")); // what the first save wrote
    }
}

TEST_F(MainFormFixture, TerminationWhileAnAutosavesBoxIsOpenEndsWithoutAnotherBox)
{
    Start(Defaults);
    form->show();
    Settings().SetAutosave(1);
    QFile::remove(dir.path() + QStringLiteral("/Config.xml"));
    QDir(dir.path()).mkpath(QStringLiteral("Config.xml/blocked"));
    QSignalSpy ended(form.get(), &TMainForm::ProgramEnded);
    prompts.whileOpen = [&] {
        if (ended.isEmpty()) {
            form->TerminateProgram();
        }
    };
    for (int second = 0; second < 60; ++second) {
        form->MainTick();
    }
    prompts.whileOpen = nullptr;
    EXPECT_EQ(prompts.shown.size(), 1u); // the autosave's; the exit's failure went to the log only
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0).toInt(), 1);
}
