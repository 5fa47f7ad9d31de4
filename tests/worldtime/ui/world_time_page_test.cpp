/*
 * Tests TWorldTimePage inside a TPageControl, driven by a FakeClock and a TScheduler so that
 * redraws happen only on an explicit pass. Open builds the clock document, a TWorldClockList that
 * reads the document's WorldTime element on demand, and a two-page control. It then shows the
 * control and registers the page's task the way the main frame does. Tick advances time and runs
 * what is due. Selection, deletion and editing go through the page's table selection, its prompts
 * and the actions set with SetActions.
 */
#include "worldtime/ui/world_time_page.h"

#include "app/scheduler.h"
#include "app/ui/page_control.h"
#include "clock_fixture.h"
#include "support/fake_clock.h"
#include "support/fake_prompt_service.h"
#include "support/test_application.h"
#include "test_time.h"
#include "worldtime/world_clock_list.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class WorldTimePage : public testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    // With UTC fixed at 12:00, the fixture zones show 13:00:00 for North and 23:00:00 for South.
    void SetUp() override { clock.utc = DateTime(2026, 1, 15, 12); }

    // A page over the clocks in the frame's pages, before another page, shown and filled as at the first showing,
    // its task registered as the frame registers it in a window on screen.
    void Open(std::initializer_list<std::pair<const char*, const char*>> clocks)
    {
        document = ClockDocument(clocks);
        list = std::make_unique<TWorldClockList>(
            zones, [this] { return document->Root().WorldTime(); }, QLocale::c());
        std::vector<std::unique_ptr<TFeaturePage>> pages;
        auto world = std::make_unique<TWorldTimePage>(*list, clock, prompts);
        page = world.get();
        pages.push_back(std::move(world));
        pages.push_back(std::make_unique<TFeaturePage>(
            TPageInfo { QStringLiteral("Other"), {}, {}, {}, {}, Artwork::Picture::Alarms, {} }));
        control = std::make_unique<TPageControl>(std::move(pages));
        QObject::connect(
            control.get(), &TPageControl::TasksMayHaveChanged, control.get(), [this] { control->UpdateTasks(true); });
        control->resize(500, 300);
        control->show();
        page->FillWorldClockList();
        control->RegisterTasks(scheduler);
        control->UpdateTasks(true);
        scheduler.Pass();
    }

    // A second passes and the scheduler runs what is due.
    void Tick(std::uint32_t ms = 1000)
    {
        clock.Advance(ms);
        scheduler.Pass();
    }

    QString TimeCell(int row) const
    {
        return list->data(list->index(row, TWorldClockList::TimeColumn), Qt::DisplayRole).toString();
    }

    void Select(int row) const
    {
        page->WorldTimeLV()->selectionModel()->select(
            list->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    TRegistryTimeZones zones = ClockFixtureZones();
    FakeClock clock;
    TScheduler scheduler { clock };
    FakePromptService prompts;
    std::unique_ptr<TConfigDocument> document;
    std::unique_ptr<TWorldClockList> list;
    std::unique_ptr<TPageControl> control;
    TWorldTimePage* page = nullptr; // owned by the control
};

// While the other page is current, five seconds pass without a redraw. Switching back shows
// 13:00:05 at once, with no scheduler pass.
TEST_F(WorldTimePage, HiddenPageIsNotRefreshedAndIsFreshWhenShown)
{
    Open({ { "Here", "North Standard Time" } });
    EXPECT_EQ(TimeCell(0), QStringLiteral("13:00:00"));
    control->Switch(1);
    Tick(5000);
    EXPECT_EQ(TimeCell(0), QStringLiteral("13:00:00"));
    control->Switch(0);
    EXPECT_EQ(TimeCell(0), QStringLiteral("13:00:05"));
    Tick();
    EXPECT_EQ(TimeCell(0), QStringLiteral("13:00:06"));
}

// The clocks show seconds: they are redrawn just after each second of UTC begins, not a second after the last time.
TEST_F(WorldTimePage, ClocksAreRedrawnWhenTheNextSecondBegins)
{
    clock.Advance(250);
    Open({ { "Here", "North Standard Time" } });
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 750);
    Tick(749);
    EXPECT_EQ(TimeCell(0), QStringLiteral("13:00:00"));
    Tick(1);
    EXPECT_EQ(TimeCell(0), QStringLiteral("13:00:01"));
    EXPECT_EQ(scheduler.MillisecondsToNextTask(), 1000);
}

// The row with the unknown zone "Nowhere" leaves the caption and time labels empty, yet Edit stays
// enabled. The labels use plain text, so markup in a caption is not interpreted.
TEST_F(WorldTimePage, SelectionFillsTheDetailBoxAndEnablesTheButtons)
{
    Open({ { "Here", "North Standard Time" }, { "Lost", "Nowhere" } });
    EXPECT_FALSE(page->EditButton()->isEnabled());
    EXPECT_FALSE(page->DeleteButton()->isEnabled());
    Select(0);
    EXPECT_TRUE(page->EditButton()->isEnabled());
    EXPECT_TRUE(page->DeleteButton()->isEnabled());
    EXPECT_EQ(page->CpLabel()->text(), QStringLiteral("Here"));
    EXPECT_EQ(page->TzLabel()->text(), QStringLiteral("North Standard Time"));
    EXPECT_EQ(page->TimeLabel()->text(), QStringLiteral("13:00:00"));
    Tick();
    EXPECT_EQ(page->TimeLabel()->text(), QStringLiteral("13:00:01"));
    Select(1); // a clock whose zone is unknown
    EXPECT_EQ(page->CpLabel()->text(), QString());
    EXPECT_EQ(page->CpLabel()->textFormat(), Qt::PlainText); // a caption such as "Zoë & <b>Åsa</b>" shows as typed
    EXPECT_EQ(page->TzLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(page->TimeLabel()->text(), QString());
    EXPECT_TRUE(page->EditButton()->isEnabled());
}

// An answer of No leaves both clocks. Yes removes the selected row's own clock: both clocks are
// captioned "Anna", and the remaining one is North. Afterwards nothing is selected, the buttons
// are disabled and the detail labels are empty.
TEST_F(WorldTimePage, DeleteAsksAndRemovesTheSelectedRowsOwnClock)
{
    Open({ { "Anna", "North Standard Time" }, { "Anna", "South Standard Time" } });
    EXPECT_EQ(TimeCell(1), QStringLiteral("23:00:00"));
    Select(1);
    prompts.answers = { PromptService::Answer::No };
    page->DeleteClock();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Confirm"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Are you sure you want to delete this world clock?"));
    EXPECT_EQ(prompts.shown[0].icon, PromptService::Icon::Question);
    EXPECT_EQ(prompts.shown[0].buttons, PromptService::Buttons::YesNo);
    EXPECT_EQ(document->Root().WorldTime().Count(), 2);

    prompts.answers = { PromptService::Answer::Yes };
    page->DeleteClock();
    ASSERT_EQ(document->Root().WorldTime().Count(), 1);
    EXPECT_EQ(document->Root().WorldTime().Items(0).TimeZone(), QStringLiteral("North Standard Time"));
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(TimeCell(0), QStringLiteral("13:00:00"));
    EXPECT_EQ(page->SelectedRow(), -1);
    EXPECT_FALSE(page->EditButton()->isEnabled());
    EXPECT_FALSE(page->DeleteButton()->isEnabled());
    EXPECT_EQ(page->CpLabel()->text(), QString());
    EXPECT_EQ(page->TzLabel()->text(), QString());
    EXPECT_EQ(page->TimeLabel()->text(), QString());
}

// With no answer queued, the fake's reply still lets the deletion go ahead, so the single clock is
// gone after the second key press.
TEST_F(WorldTimePage, DeleteKeyActsOnlyOnASelectedRow)
{
    Open({ { "Here", "North Standard Time" } });
    page->WorldTimeLV()->setFocus();
    QTest::keyClick(page->WorldTimeLV(), Qt::Key_Delete);
    EXPECT_TRUE(prompts.shown.empty());
    Select(0);
    QTest::keyClick(page->WorldTimeLV(), Qt::Key_Delete);
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(document->Root().WorldTime().Count(), 0);
}

TEST_F(WorldTimePage, EditOpensTheSelectedRowsOwnClock)
{
    Open({ { "Anna", "North Standard Time" }, { "Anna", "South Standard Time" } });
    std::vector<std::pair<TXMLClockType, const TRegistryTimeZone*>> edits;
    // Only the edit action, the middle slot, is set, so the test records just what EditClock
    // passes on.
    page->SetActions(
        { {}, [&edits](const TXMLClockType& c, const TRegistryTimeZone* z) { edits.emplace_back(c, z); }, {} });
    page->EditClock(); // nothing selected
    EXPECT_TRUE(edits.empty());
    Select(1);
    page->EditClock();
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].first, document->Root().WorldTime().Items(1));
    ASSERT_NE(edits[0].second, nullptr);
    EXPECT_EQ(edits[0].second->KeyName(), QStringLiteral("South Standard Time"));
}

// The rows follow document order, B before A, and are not sorted by caption. The appended clock C
// has a caption but no zone. A rebuild clears the selection, so Delete is disabled again.
TEST_F(WorldTimePage, RebuildKeepsDocumentOrderAndForgetsTheSelection)
{
    Open({ { "B", "UTC" }, { "A", "UTC" } });
    Select(1);
    document->Root().WorldTime().Add().SetCaption(QStringLiteral("C"));
    page->FillWorldClockList();
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->Caption(0), QStringLiteral("B"));
    EXPECT_EQ(list->Caption(2), QStringLiteral("C"));
    EXPECT_EQ(page->SelectedRow(), -1);
    EXPECT_FALSE(page->DeleteButton()->isEnabled());
}

} // namespace
