/*
 * Checks the menus built from each feature's declared items. It covers the order and separators of
 * the General, Extras, Help and tray menus, the menu bar titles, the shortcuts and the tray
 * default item. It also checks that items stay hidden until PlugCommand gives their command a
 * handler. Start loads a config and creates the form with all six feature commands added with
 * empty handlers, so each test begins with only the frame's own items visible. The tests then plug
 * and unplug handlers and watch visibility and call counts.
 */
#include "alarms/ui/alarms_plug.h"
#include "app/ui/page_control.h"
#include "reports/ui/report_plug.h"
#include "stopwatch/ui/stopwatch_plug.h"
#include "support/main_form_harness.h"
#include "support/test_application.h"
#include "worktimer/ui/work_timer_plug.h"
#include "worldtime/ui/world_time_plug.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

// The program's menus as the features declare their items: the frame places them, in today's order, with the
// same texts, object names and shortcuts.
namespace {

const QByteArray Defaults
    = "<Config><Configuration><LastActivePage>3</LastActivePage><StoreLastActive>1</StoreLastActive>"
      "<MinimizeToTray>1</MinimizeToTray><MinimizeOnStartup>1</MinimizeOnStartup>"
      "<Autosave>1</Autosave><NavigationBar>1</NavigationBar><StatusBar>1</StatusBar>"
      "<Theme>1</Theme><DockForm>1</DockForm><AutoStart>0</AutoStart></Configuration></Config>";

struct ProgramMenus : ::testing::Test, MainFormHarness
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    // Every feature's items, declared without handlers: they stay hidden until a test plugs one.
    void Start(const QByteArray& document)
    {
        ASSERT_TRUE(Load(document));
        Create(PlaceholderPages(), false, [](MainFormHarness& h) {
            // An empty handler registers the items but leaves them hidden, which is why MenuTexts
            // still lists them while VisibleMenuTexts does not.
            h.shell->AddCommand(AddWorkTimerCommand, WorkTimerMenuItems(), {});
            h.shell->AddCommand(AddAlarmCommand, AlarmsMenuItems(), {});
            h.shell->AddCommand(AddWorldClockCommand, AddWorldClockMenuItems(), {});
            h.shell->AddCommand(StopWatchCommand, StopwatchMenuItems(), {});
            h.shell->AddCommand(WorkReportCommand, ReportMenuItems(), {});
            h.shell->AddCommand(TimeZonesCommand, TimeZonesMenuItems(), {});
        });
    }

    QToolBar* Bar() const { return form->findChild<QToolBar*>(QStringLiteral("TheTBXToolbar")); }
};

} // namespace

TEST_F(ProgramMenus, MenusAndTrayMenuStandInOrderWithTheirSeparators)
{
    Start(Defaults);
    struct MenuCase
    {
        const char* name;
        QStringList texts;
    };
    // Expected texts include hidden items and "-" for each separator, so this checks placement and
    // ranks, not visibility.
    const MenuCase menus[] = {
        { "GeneralMenu",
            { "Add a Work Timer", "Add an Alarm", "Add a World Clock", "-", "&Configuration", "-", "E&xit" } },
        { "ExtrasMenu", { "&Stop Watch", "&Work Report", "-", "Time &Zones" } },
        { "HelpMenu", { "&Contents", "-", "Mirabeck Web Site", "Zentrova on the Web", "Support", "-", "&About..." } },
        { "TrayPopup",
            { "Main Window", "-", "Add new Work Timer", "Add new Alarm", "Add new World Clock", "-", "&About...", "-",
                "E&xit" } },
    };
    for (const MenuCase& m : menus) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(MenuTexts(Menu(m.name)->actions()), m.texts);
    }
    QStringList titles;
    for (const QAction* menu : form->menuBar()->actions()) {
        titles << menu->text();
    }
    EXPECT_EQ(titles, QStringList({ "&General", "&View", "&Extras", "&Help" }));
    // A non-native bar keeps the menus inside the window, where findChild and the titles above can
    // reach them.
    EXPECT_FALSE(form->menuBar()->isNativeMenuBar());
    EXPECT_EQ(Item("ExitItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(Item("ContentsItem")->shortcut(), QKeySequence(Qt::Key_F1));
    // The tray menu's default item is "Main Window", shown in bold, and the tray icon uses this
    // same menu.
    EXPECT_TRUE(Menu("TrayPopup")->defaultAction()->font().bold());
    EXPECT_EQ(Menu("TrayPopup")->defaultAction()->text(), QStringLiteral("Main Window"));
    EXPECT_EQ(form->findChild<QSystemTrayIcon*>()->contextMenu(), Menu("TrayPopup"));
    // The unique_ptr would delete a menu if one came back; the expected null means the bars cannot
    // be hidden by right-clicking.
    std::unique_ptr<QMenu> popup(form->createPopupMenu());
    EXPECT_EQ(popup, nullptr); // no right-click menu that hides the bars
}

TEST_F(ProgramMenus, ItemsAreHiddenUntilPluggedAndTwinsShareOneHandler)
{
    Start(Defaults);
    // Only what the frame carries out itself is there at first.
    EXPECT_EQ(VisibleMenuTexts(Menu("GeneralMenu")->actions()), QStringList({ "&Configuration", "E&xit" }));
    EXPECT_EQ(VisibleMenuTexts(Menu("TrayPopup")->actions()), QStringList({ "Main Window", "&About...", "E&xit" }));
    // With none of its items plugged, the whole Extras menu is hidden from the bar.
    EXPECT_FALSE(Menu("ExtrasMenu")->menuAction()->isVisible());
    EXPECT_EQ(VisibleMenuTexts(Menu("HelpMenu")->actions()),
        QStringList({ "&Contents", "Mirabeck Web Site", "Zentrova on the Web", "Support", "&About..." }));
    // Unplugging Configuration hides its navigation bar item, and toolbar index 5 holds the
    // separator that goes with it.
    form->PlugCommand(TCommand::Configuration, {});
    EXPECT_FALSE(Item("NavConfigurationItem")->isVisible());
    EXPECT_FALSE(Bar()->actions().at(5)->isVisible()); // its separator goes with it

    int alarms = 0;
    // Plugging once shows both twin items, and each trigger reaches the one lambda, so the count
    // reaches 2.
    form->PlugCommand(AddAlarmCommand, [&alarms] { ++alarms; });
    Item("AddAlarmItem")->trigger();
    Item("TrayAddAlarmItem")->trigger();
    EXPECT_EQ(alarms, 2);
    EXPECT_EQ(VisibleMenuTexts(Menu("TrayPopup")->actions()),
        QStringList({ "Main Window", "Add new Alarm", "&About...", "E&xit" }));

    int watches = 0;
    // Plugging a single item is enough to bring the Extras menu back.
    form->PlugCommand(StopWatchCommand, [&watches] { ++watches; });
    EXPECT_TRUE(Menu("ExtrasMenu")->menuAction()->isVisible());
    EXPECT_EQ(VisibleMenuTexts(Menu("ExtrasMenu")->actions()), QStringList({ "&Stop Watch" }));

    int options = 0;
    form->PlugCommand(TCommand::Configuration, [&options] { ++options; });
    form->show();
    // The page index is recorded before triggering, to show that the configuration items open no
    // page.
    const int page = form->findChild<TPageControl*>()->currentIndex();
    Item("NavConfigurationItem")->trigger();
    Item("ConfigurationItem")->trigger();
    EXPECT_EQ(options, 2);
    EXPECT_TRUE(Bar()->actions().at(5)->isVisible());
    EXPECT_EQ(form->findChild<TPageControl*>()->currentIndex(), page); // configuration switches no page

    // Plugging an empty handler again hides both items, in the General menu and the tray.
    form->PlugCommand(AddAlarmCommand, {});
    EXPECT_FALSE(Item("AddAlarmItem")->isVisible());
    EXPECT_FALSE(Item("TrayAddAlarmItem")->isVisible());
}
