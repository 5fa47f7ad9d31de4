#include "alarms/ui/alarms_plug.h"
#include "app/ui/page_control.h"
#include "reports/ui/report_plug.h"
#include "sounds/sound_player.h"
#include "stopwatch/ui/stopwatch_plug.h"
#include "support/fake_process_list.h"
#include "support/fake_sound_output.h"
#include "support/main_form_harness.h"
#include "support/test_application.h"
#include "worktimer/activity_recency.h"
#include "worktimer/process_control.h"
#include "worktimer/ui/work_timer_page.h"
#include "worktimer/ui/work_timer_plug.h"
#include "worktimer/work_timer.h"
#include "worldtime/registry_time_zones.h"
#include "worldtime/ui/world_time_page.h"
#include "worldtime/ui/world_time_plug.h"
#include "worldtime/world_clock_list.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A start pays only for what its first page shows: the dialogs and windows are made when first opened and kept,
// and the zone table is read when a world clock is first shown (offscreen, on the shell's real plugs).
namespace {

QByteArray Document(int lastActivePage)
{
    return "<Config><WorkTime><Project><Title>A</Title><Status>0</Status></Project></WorkTime>"
           "<WorldTime><Clock><Caption>Here</Caption><TimeZone>UTC</TimeZone></Clock></WorldTime>"
           "<Configuration><LastActivePage>"
        + QByteArray::number(lastActivePage)
        + "</LastActivePage><StoreLastActive>1</StoreLastActive><MinimizeToTray>1</MinimizeToTray>"
          "<MinimizeOnStartup>1</MinimizeOnStartup><Autosave>0</Autosave><NavigationBar>1</NavigationBar>"
          "<StatusBar>1</StatusBar><Theme>1</Theme><DockForm>1</DockForm><AutoStart>0</AutoStart></Configuration>"
          "</Config>";
}

constexpr int WorldTimeRank = 2;
constexpr int AlarmsRank = 1;

// Every window of the program by its object name, wherever its parent is.
std::vector<QWidget*> Named(const QString& name)
{
    std::vector<QWidget*> found;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == name) {
            found.push_back(widget);
        }
    }
    return found;
}

struct BuiltAtFirstUse : ::testing::Test, MainFormHarness
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    FakeProcessList processes;
    TProcessControl control { processes, clock };
    TActivityRecency mouse;
    TActivityRecency keyboard;
    TWorkTimer timer { [this] { return store.Config().WorkTime(); }, clock, control, mouse, keyboard };
    FakeSoundOutput output;
    TSoundPlayer player { output };
    TWorkTimerPage* workPage = nullptr;
    std::unique_ptr<TStopwatchFeature> stopwatch;
    std::unique_ptr<TAlarmsFeature> alarms;
    std::unique_ptr<TWorldTimeFeature> worldTime;
    std::unique_ptr<TReportFeature> reports;

    // The features plugged as the program plugs them, the other pages plain; the window made, not yet shown.
    void Start(int lastActivePage, bool minimized)
    {
        ASSERT_TRUE(Load(Document(lastActivePage)));
        TPageList placeholders = PlaceholderPages();
        Create({}, minimized, [&](MainFormHarness& h) {
            auto page = std::make_unique<TWorkTimerPage>(
                timer, control, prompts, [this] { return store.Config().AppDB(); }, activity);
            workPage = page.get();
            h.shell->AddPage(WorkTimerOrder::Page, std::move(page));
            PlugWorkTimer(*h.shell, timer, *workPage, [this] { return store.LoadedFileTime(); });
            stopwatch = PlugStopwatch(*h.shell, clock);
            alarms = PlugAlarms(*h.shell, store, clock, prompts, player, dir.path());
            worldTime = PlugWorldTime(*h.shell, store, clock, prompts);
            reports = PlugReports(*h.shell, store, clock, prompts, *workPage);
            h.shell->AddPage(SoundsPagePosition, std::move(placeholders[3]));
            h.shell->AddPage(TimeSyncPagePosition, std::move(placeholders[4]));
        });
    }

    void TearDown() override
    {
        windowParts.reset();
        form.reset();
    }

    static constexpr int SoundsPagePosition = 400;
    static constexpr int TimeSyncPagePosition = 500;
};

struct TOpenCase
{
    const char* name; // the window's object name
    std::function<void(BuiltAtFirstUse&)> open;
};

// Opens a window and closes it again, also when opening waits for it to be answered.
void OpenAndClose(BuiltAtFirstUse& test, const TOpenCase& row)
{
    const QString name = QString::fromLatin1(row.name);
    const auto close = [name] {
        for (QWidget* widget : Named(name)) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
                dialog->reject();
            } else if (widget->isVisible()) {
                widget->close();
            }
        }
    };
    QTimer::singleShot(0, close);
    row.open(test);
    close();
    QCoreApplication::processEvents();
}

TEST_F(BuiltAtFirstUse, DialogsAndWindowsAreMadeWhenFirstOpenedAndKept)
{
    Start(0, false);
    form->ShowAtStart();
    ASSERT_TRUE(form->isVisible());
    workPage->WorkPrjLV()->setCurrentRow(0);
    const auto trigger = [](const char* item) {
        return [item](BuiltAtFirstUse& t) { ASSERT_TRUE(t.Trigger(QString::fromLatin1(item))); };
    };
    const TOpenCase rows[] = {
        { "AlarmForm", trigger("AddAlarmItem") },
        { "AddTzForm", trigger("AddWorldClockItem") },
        { "TimeZonesForm", trigger("TimeZonesItem") },
        { "OptionsForm", trigger("ConfigurationItem") },
        { "HelpForm", trigger("ContentsItem") },
        { "AboutForm", trigger("AboutItem") },
        { "WorkTimeForm", trigger("AddWorkTimerItem") },
        { "AdjustPrjTimeForm", [](BuiltAtFirstUse& t) { t.workPage->AdjustSelected(); } },
        { "WorkSessionsForm", [](BuiltAtFirstUse& t) { t.workPage->ShowSelectedSessions(); } },
        { "StopwatchForm", trigger("StopWatchItem") },
        { "WorkReportForm", trigger("WorkReportItem") },
        { "WorkReportForm", // the same window from the page's button
            [](BuiltAtFirstUse& t) {
                auto* button = t.workPage->findChild<QPushButton*>(QStringLiteral("WorkReportBtn"));
                ASSERT_NE(button, nullptr);
                button->click();
            } },
    };
    for (const TOpenCase& row : rows) {
        EXPECT_EQ(Named(QString::fromLatin1(row.name)).size(), 0u) << row.name << " made at the start";
    }
    EXPECT_EQ(worldTime->editor, nullptr);
    EXPECT_EQ(worldTime->zoneMap, nullptr);
    for (const TOpenCase& row : rows) {
        SCOPED_TRACE(row.name);
        OpenAndClose(*this, row);
        const std::vector<QWidget*> made = Named(QString::fromLatin1(row.name));
        ASSERT_EQ(made.size(), 1u);
        OpenAndClose(*this, row);
        EXPECT_EQ(Named(QString::fromLatin1(row.name)), made);
    }
    EXPECT_NE(worldTime->editor, nullptr);
    EXPECT_NE(worldTime->zoneMap, nullptr);
}

struct TZoneCase
{
    const char* name;
    int lastActivePage;
    bool minimized;
    bool readAtStart;
};

// The zones are read when a clock is first shown: at once when the World Time page is the first one seen, never
// by a start in the tray or on another page, however long it runs hidden.
TEST_F(BuiltAtFirstUse, ZoneTableIsReadWhenAClockIsFirstShown)
{
    const TZoneCase rows[] = {
        { "ShownOnWorldTime", WorldTimeRank, false, true },
        { "HiddenOnWorldTime", WorldTimeRank, true, false },
        { "ShownOnAlarms", AlarmsRank, false, false },
    };
    for (const TZoneCase& row : rows) {
        SCOPED_TRACE(row.name);
        Start(row.lastActivePage, row.minimized);
        form->ShowAtStart();
        for (int second = 0; second < 3; ++second) {
            clock.Advance(1000);
            scheduler->Pass();
        }
        EXPECT_EQ(worldTime->zones->AnyRead(), row.readAtStart);
        EXPECT_FALSE(worldTime->zones->Built()); // the clocks' own zones only
        const TWorldClockList& clocks = *worldTime->clocks;
        const auto timeCell = [&clocks] {
            return clocks.data(clocks.index(0, TWorldClockList::TimeColumn), Qt::DisplayRole).toString();
        };
        EXPECT_EQ(timeCell().isEmpty(), !row.readAtStart);

        form->ShowMainWindow();
        Pages()->Switch(WorldTimeRank);
        EXPECT_TRUE(worldTime->zones->AnyRead());
        EXPECT_FALSE(timeCell().isEmpty()); // shown at once, not a second later
    }
}

} // namespace
