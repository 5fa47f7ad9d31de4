/*
 * Tests that a feature defined only in this file, registered purely through the shell's plug
 * calls, takes part in the window's whole life. It checks the feature's toolbar page and View
 * entry, its periodic steps ordered by their values, and its first-show action running after task
 * registration. It also checks its two menu items sharing one handler, its window part, and its
 * exit action running ahead of the config save. The fixture owns a TTeaRecord that every hook
 * writes into, and Create runs PlugTea through its callback while building the form. Each
 * assertion then reads that record or the finished form.
 */
#include "app/ui/shell.h"
#include "support/main_form_harness.h"
#include "support/test_application.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A sixth feature, made up here, plugs into the program through the shell alone: no file outside this test
// knows it.
namespace {

// What the made-up feature does, as the tests see it.
struct TTeaRecord
{
    // Hook names in the order they fired; tests clear it before the step they measure, so the
    // earlier "settings" and "fill" entries do not get in the way.
    std::vector<std::string> runs;
    // Stays -1 until the first-show action runs, so "never ran" differs from a count of zero.
    int tasksAtFirstShow = -1;
    // Set by the part's constructor and cleared by its destructor, so it shows whether the form
    // currently holds a live part.
    bool windowPartAlive = false;
};

struct TTeaWindowPart final : TWindowPart
{
    explicit TTeaWindowPart(TTeaRecord& record)
        : m_record(record)
    {
        m_record.windowPartAlive = true;
    }
    ~TTeaWindowPart() override { m_record.windowPartAlive = false; }

private:
    // A reference rather than a copy, so the flag changes land in the fixture's own record.
    TTeaRecord& m_record;
};

inline constexpr TCommand BrewTeaCommand { "BrewTea" };

// The feature's plug function, as a feature's own would look.
void PlugTea(TShell& shell, TTeaRecord& record, TConfigStore& store)
{
    // Rank 600 puts this page after the program's pages; the first test expects it at toolbar
    // index 5, which the loaded LastActivePage of 5 selects.
    shell.AddPage(600,
        std::make_unique<TFeaturePage>(TPageInfo { QStringLiteral("Tea"), QStringLiteral("Tea"), QStringLiteral("&Tea"),
            QStringLiteral("Tea"), QStringLiteral("Steep for three minutes."), Artwork::Picture::Sounds,
            QStringLiteral("What_is_Zentrova.htm") }));
    // Added out of order: the values decide, between the frame's autosave and its status text expiry.
    shell.Tick().Add(
        TTickOrder(800), MakeTickStep(QStringLiteral("PourTea"), [&record] { record.runs.push_back("pour"); }));
    shell.Tick().Add(
        TTickOrder(500), MakeTickStep(QStringLiteral("SteepTea"), [&record] { record.runs.push_back("steep"); }));
    // Order 450 comes after task registration, so the scheduler already holds the main tick when
    // this runs; the second test expects a count of 1.
    shell.FirstShow().Add(TFirstShowOrder(450), QStringLiteral("FillTeaList"), [&record, &shell] {
        record.runs.push_back("fill");
        record.tasksAtFirstShow = shell.Scheduler().Count();
    });
    // The store is captured by reference; the exit test finds this autosave value in Config.xml,
    // which needs this action to run before the frame writes the file.
    shell.ExitActions().Add(TExitOrder(250), QStringLiteral("EmptyTeaPot"), [&record, &store] {
        record.runs.push_back("empty");
        store.Config().Configuration().SetAutosave(9); // the save that follows must hold it
    });
    // Settings hooks run while the window is made; the first test expects this to be the only
    // entry at that point.
    shell.Settings().Add([&record] { record.runs.push_back("settings"); });
    // One command with two declared items: General menu at rank 140 with Ctrl+T, tray menu at rank
    // 240; the object names are what findChild looks up, and both items trigger the single lambda.
    shell.AddCommand(BrewTeaCommand,
        { { BrewTeaCommand, TMenuPlace::General, 140, QStringLiteral("Brew &Tea"), QStringLiteral("BrewTeaItem"),
              QKeyCombination(Qt::CTRL | Qt::Key_T) },
            { BrewTeaCommand, TMenuPlace::Tray, 240, QStringLiteral("Brew new Tea"),
                QStringLiteral("TrayBrewTeaItem") } },
        [&record] { record.runs.push_back("brew"); });
    // The factory receives the form and returns the part; the form keeps it, so windowPartAlive is
    // already true once the fixture is set up.
    shell.AddWindowPart([&record](TMainForm&) { return std::make_unique<TTeaWindowPart>(record); });
}

// Keeps visible actions only and writes separators as "-", so items hidden for lack of a handler
// drop out of the comparison.
QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions) {
        if (action->isVisible()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
    }
    return texts;
}

struct MadeUpFeature : ::testing::Test, MainFormHarness
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    TTeaRecord record;

    void SetUp() override
    {
        // Autosave starts at 1, so finding 9 in the saved file can only come from the exit action.
        ASSERT_TRUE(Load("<Config><Configuration><LastActivePage>5</LastActivePage><StoreLastActive>1</StoreLastActive>"
                         "<MinimizeToTray>0</MinimizeToTray><Autosave>1</Autosave><NavigationBar>1</NavigationBar>"
                         "<StatusBar>1</StatusBar><Theme>1</Theme><DockForm>0</DockForm><AutoStart>0</AutoStart>"
                         "</Configuration></Config>"));
        Create(PlaceholderPages(), false, [this](MainFormHarness& h) { PlugTea(*h.shell, record, store); });
    }
};

} // namespace

TEST_F(MadeUpFeature, ItsPageStandsSixthAndIsRemembered)
{
    EXPECT_EQ(record.runs, std::vector<std::string> { "settings" }); // applied while the window was made
    const QToolBar* bar = form->findChild<QToolBar*>(QStringLiteral("TheTBXToolbar"));
    ASSERT_NE(bar, nullptr);
    // The sixth toolbar action is the tea page button, checked through its icon text.
    EXPECT_EQ(bar->actions().at(5)->iconText(), QStringLiteral("Tea"));
    EXPECT_EQ(Texts(form->findChild<QMenu*>(QStringLiteral("ViewMenu"))->actions()).last(), QStringLiteral("&Tea"));
    form->show();
    const QWidget* page = form->findChild<QWidget*>(QStringLiteral("Tea"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible()); // LastActivePage 5 is the made-up page
}

TEST_F(MadeUpFeature, ItsFirstShowActionRunsAfterThePeriodicTasksStartedAndItsStepsRunInTheirOrder)
{
    form->show();
    EXPECT_EQ(record.tasksAtFirstShow, 1); // the main tick was registered before it
    record.runs.clear();
    // The tick steps are run by hand after the fake clock moves one second; steep (500) comes
    // before pour (800) even though pour was added first.
    clock.Advance(1000);
    mainTick->Tick();
    EXPECT_EQ(record.runs, (std::vector<std::string> { "steep", "pour" }));
}

TEST_F(MadeUpFeature, ItsItemsStandInTheirPlacesAndShareTheHandler)
{
    EXPECT_EQ(Texts(form->findChild<QMenu*>(QStringLiteral("GeneralMenu"))->actions()),
        QStringList({ "Brew &Tea", "-", "&Configuration", "-", "E&xit" }));
    EXPECT_EQ(Texts(form->findChild<QMenu*>(QStringLiteral("TrayPopup"))->actions()),
        QStringList({ "Main Window", "-", "Brew new Tea", "-", "&About...", "-", "E&xit" }));
    QAction* item = form->findChild<QAction*>(QStringLiteral("BrewTeaItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    record.runs.clear();
    // Both the General item and the tray item must reach the same handler, giving two "brew"
    // entries.
    item->trigger();
    form->findChild<QAction*>(QStringLiteral("TrayBrewTeaItem"))->trigger();
    EXPECT_EQ(record.runs, (std::vector<std::string> { "brew", "brew" }));
}

TEST_F(MadeUpFeature, ItsWindowPartIsMadeWithTheWindowAndItsExitActionRunsBeforeTheSave)
{
    EXPECT_TRUE(record.windowPartAlive);
    form->show();
    // ExitProgram runs the exit actions and then saves; "empty" being last means nothing recorded
    // ran after the exit action.
    form->ExitProgram();
    EXPECT_EQ(record.runs.back(), "empty");
    QFile saved(dir.path() + QStringLiteral("/Config.xml"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("<Autosave>9</Autosave>"));
}
