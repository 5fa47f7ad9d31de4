/*
 * Tests the Alarms page over the fixture's own document and fake prompts. RefreshAlarmList
 * rebuilds the rows from the collection, and a current row enables Edit and Delete. Deleting asks
 * through the prompt service before the record is removed.
 */
#include "page_fixture.h"

#include <QAction>
#include <QKeyEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

struct AlarmsPage : ::testing::Test, PageFixture
{
    // Collects the titles from column 0, in row order.
    QStringList Titles() const
    {
        QStringList titles;
        for (int row = 0; row < page.AlarmsListView()->topLevelItemCount(); ++row) {
            titles << page.AlarmsListView()->topLevelItem(row)->text(0);
        }
        return titles;
    }
};

TEST_F(AlarmsPage, RowsInCollectionOrderWithTimeAndRecurrence)
{
    Add(QStringLiteral("Tea"), At(2025, 5, 7, 9, 5, 30), 0);
    Add(QStringLiteral("Gym"), At(2025, 5, 1, 18, 0), 2);
    // The unknown kind 9 is listed as Custom, like the kind shown for the Custom choice. Kind 2 is
    // listed as Workdays.
    Add(QStringLiteral("Odd"), At(2025, 5, 1, 18, 0), 9);
    page.RefreshAlarmList();
    QTreeWidget* list = page.AlarmsListView();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // The time column shows hours and minutes only, so 09:05:30 reads 09:05.
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("09:05"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("Once"));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("Workdays"));
    EXPECT_EQ(list->topLevelItem(2)->text(2), QStringLiteral("Custom"));
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Description"));
    EXPECT_EQ(page.Info().title, QStringLiteral("Alarms"));
}

TEST_F(AlarmsPage, EditAndDeleteOnlyWithASelectedRow)
{
    Add(QStringLiteral("Tea"), At(2025, 5, 7, 9, 5), 0);
    page.RefreshAlarmList();
    EXPECT_FALSE(page.EditAlarmBtn()->isEnabled());
    EXPECT_FALSE(page.DelAlarmBtn()->isEnabled());
    // With no row selected, Delete asks nothing and removes nothing.
    page.DeleteSelectedAlarm();
    EXPECT_TRUE(prompts.shown.empty());
    Select(0);
    EXPECT_TRUE(page.EditAlarmBtn()->isEnabled());
    EXPECT_TRUE(page.DelAlarmBtn()->isEnabled());
    // A refresh rebuilds the rows and leaves none current, so the buttons are disabled again.
    page.RefreshAlarmList();
    EXPECT_FALSE(page.EditAlarmBtn()->isEnabled());
}

TEST_F(AlarmsPage, DeleteKeyAsksAndNoKeeps)
{
    Add(QStringLiteral("Tea"), At(2025, 5, 7, 9, 5), 0);
    page.RefreshAlarmList();
    Select(0);
    prompts.answers.push_back(PromptService::Answer::No);
    // The Delete key is handled on its release, which is sent straight to the list.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(page.AlarmsListView(), &release);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Confirm"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Are you sure you want to delete this alarm?"));
    EXPECT_EQ(prompts.shown[0].buttons, PromptService::Buttons::YesNo);
    EXPECT_EQ(Alarms().Count(), 1);
    // The second delete, with no No answer queued, goes ahead. It removes the record and its row.
    page.DeleteSelectedAlarm();
    EXPECT_EQ(Alarms().Count(), 0);
    EXPECT_TRUE(Titles().isEmpty());
}

TEST_F(AlarmsPage, DeleteRemovesTheRowsOwnAlarmAfterTheListChanged)
{
    const TXMLAlarmInfoType first = Add(QStringLiteral("stopped meanwhile"), At(2025, 5, 7, 9, 5), 0);
    Add(QStringLiteral("chosen"), At(2025, 5, 7, 9, 6), 0);
    Add(QStringLiteral("kept"), At(2025, 5, 7, 9, 7), 0);
    page.RefreshAlarmList();
    Select(1);
    // The callback runs while the confirmation is open. It removes another alarm and refreshes the
    // list, so row 1 now holds "kept". The delete must still remove the record of the row that was
    // chosen.
    prompts.whileOpen = [&] {
        Alarms().Remove(first);
        page.RefreshAlarmList();
    };
    page.DeleteSelectedAlarm();
    EXPECT_EQ(Titles(), QStringList { QStringLiteral("kept") });
}

} // namespace
