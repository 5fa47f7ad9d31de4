// The Work Timer page offscreen: the list, the panel, Start/Stop, delete, the commands, and the work sessions kept
// by the first showing, exit and the end of the desktop session.
#include "page_fixture.h"

#include "app/ui/main_menus.h"
#include "worktimer/ui/work_time_form.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <cmath>

namespace {

// The TimeNow of 100 seconds is what the total label shows as 000:01:40 before the timer runs.
const QByteArray ManualTimer = "<Project><Title>Writing</Title><Kind>0</Kind><MouseActivity>0</MouseActivity>"
                               "<KeybActivity>0</KeybActivity><Status>0</Status><TimeWorked>37</TimeWorked>"
                               "<TimeNow>100</TimeNow></Project>";

} // namespace

// Two copies of one timer give two rows. With no row current, Edit, Delete, the timing panel and
// Start/Stop are all disabled, and the title field is empty.
TEST_F(WorkTimerPageFixture, AfterTheListIsBuiltNothingIsSelectedAndThePanelIsEmpty)
{
    Start(ManualTimer + ManualTimer);
    ASSERT_EQ(page->WorkPrjLV()->count(), 2);
    EXPECT_EQ(page->WorkPrjLV()->item(0)->text(), QStringLiteral("Writing"));
    EXPECT_FALSE(Child<QPushButton>(QStringLiteral("EditBtn"))->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(QStringLiteral("DelBtn"))->isEnabled());
    EXPECT_FALSE(Child<QGroupBox>(QStringLiteral("TimingInfoGroup"))->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(QStringLiteral("StartStopButton"))->isEnabled());
    EXPECT_FALSE(Child<QLabel>(QStringLiteral("ThisSessionLabel"))->isVisible());
    EXPECT_TRUE(Child<QLineEdit>(QStringLiteral("PrjTitleEdit"))->text().isEmpty());
}

TEST_F(WorkTimerPageFixture, StartAndStopShowAtOnceAndCountEachTick)
{
    Start(ManualTimer);
    // Selecting row 0 fills the panel; the total before Start is TimeNow, 100 s.
    Select(0);
    auto* button = Child<QPushButton>(QStringLiteral("StartStopButton"));
    auto* session = Child<QLabel>(QStringLiteral("ThisSessionLabel"));
    auto* status = Child<QLabel>(QStringLiteral("PrjStatusLabel"));
    EXPECT_EQ(status->text(), QStringLiteral("Not running"));
    EXPECT_EQ(Child<QLabel>(QStringLiteral("TotalTimeLabel"))->text(), QStringLiteral("000:01:40"));
    // Icons are compared by cacheKey, so the test sees whether the row got a different pixmap, not
    // which one it got.
    const qint64 stoppedIcon = page->WorkPrjLV()->item(0)->icon().cacheKey();
    button->click();
    EXPECT_EQ(status->text(), QStringLiteral("Running now"));
    EXPECT_EQ(button->text(), QStringLiteral("&Stop"));
    EXPECT_EQ(session->text(), QStringLiteral("000:00:00"));
    EXPECT_NE(page->WorkPrjLV()->item(0)->icon().cacheKey(), stoppedIcon);
    // Each Tick moves the fake clock one second and runs the main tick once. Three ticks give a
    // session of 000:00:03 and a total of 100 + 3 = 103 s, shown as 000:01:43.
    for (int i = 0; i < 3; ++i) {
        Tick();
    }
    EXPECT_EQ(session->text(), QStringLiteral("000:00:03"));
    EXPECT_EQ(Child<QLabel>(QStringLiteral("TotalTimeLabel"))->text(), QStringLiteral("000:01:43"));
    // Stopping resets the session label and brings back the stopped icon. It records exactly one
    // session, after which TimeWorked reads 3, the seconds of that session.
    button->click();
    EXPECT_EQ(session->text(), QStringLiteral("000:00:00"));
    EXPECT_EQ(button->text(), QStringLiteral("&Start"));
    EXPECT_EQ(page->WorkPrjLV()->item(0)->icon().cacheKey(), stoppedIcon);
    ASSERT_EQ(Project(0).WorkSessions().Count(), 1);
    EXPECT_EQ(Project(0).TimeWorked(), 3);
}

TEST_F(WorkTimerPageFixture, AnAutomaticTimerHidesStartStopAndItsIconFollowsTheRule)
{
    // Kind 1 with a ProgramsRunning rule for "sleep" makes the timer follow that process, so there
    // is no button to press.
    Start("<Project><Title>Auto</Title><Kind>1</Kind><MouseActivity>0</MouseActivity><KeybActivity>0</KeybActivity>"
          "<Status>0</Status><TimeWorked>0</TimeWorked><TimeNow>0</TimeNow>"
          "<ProgramsRunning><Name>sleep</Name></ProgramsRunning></Project>");
    Select(0);
    EXPECT_FALSE(Child<QPushButton>(QStringLiteral("StartStopButton"))->isVisible());
    const qint64 stoppedIcon = page->WorkPrjLV()->item(0)->icon().cacheKey();
    // Once the fake list reports "sleep", the next tick alone must start the timer and change both
    // the status text and the row icon.
    processes.names = { "sleep" };
    Tick();
    EXPECT_EQ(Child<QLabel>(QStringLiteral("PrjStatusLabel"))->text(), QStringLiteral("Running now"));
    EXPECT_NE(page->WorkPrjLV()->item(0)->icon().cacheKey(), stoppedIcon);
}

TEST_F(WorkTimerPageFixture, AMinimizedWindowsPageIsLeftAloneAndCurrentAtOnceWhenRestored)
{
    Start("<Project><Title>Auto</Title><Kind>1</Kind><MouseActivity>0</MouseActivity><KeybActivity>0</KeybActivity>"
          "<Status>0</Status><TimeWorked>0</TimeWorked><TimeNow>0</TimeNow>"
          "<ProgramsRunning><Name>sleep</Name></ProgramsRunning></Project>");
    Select(0);
    auto* status = Child<QLabel>(QStringLiteral("PrjStatusLabel"));
    const qint64 stoppedIcon = page->WorkPrjLV()->item(0)->icon().cacheKey();
    // While the window is minimized the page counts as unseen, so the tick changes the project but
    // leaves its row and labels as they were.
    form->showMinimized();
    ASSERT_FALSE(page->Seen());
    processes.names = { "sleep" };
    Tick();
    EXPECT_EQ(Project(0).Status(), 1); // the timer follows its rule all the same
    EXPECT_EQ(page->WorkPrjLV()->item(0)->icon().cacheKey(), stoppedIcon);
    EXPECT_EQ(status->text(), QStringLiteral("Not running"));
    // Restoring the window brings the icon and the status up to date at once, without another
    // tick.
    form->showNormal();
    EXPECT_NE(page->WorkPrjLV()->item(0)->icon().cacheKey(), stoppedIcon);
    EXPECT_EQ(status->text(), QStringLiteral("Running now"));
}

TEST_F(WorkTimerPageFixture, DeleteAsksAndRemovesOnlyOnYes)
{
    Start(ManualTimer + ManualTimer);
    Select(1);
    // Only one answer is queued. The second click has none left, yet the test expects it to
    // delete, so the fake's default acts as Yes.
    prompts.answers = { PromptService::Answer::No };
    Child<QPushButton>(QStringLiteral("DelBtn"))->click();
    EXPECT_EQ(store.Config().WorkTime().Count(), 2);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Confirm"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Are you sure you want to delete this project?"));
    Child<QPushButton>(QStringLiteral("DelBtn"))->click();
    EXPECT_EQ(store.Config().WorkTime().Count(), 1);
    EXPECT_EQ(page->WorkPrjLV()->count(), 1);
    // After the delete no row is current, so Delete is disabled again.
    EXPECT_FALSE(Child<QPushButton>(QStringLiteral("DelBtn"))->isEnabled());
}

TEST_F(WorkTimerPageFixture, TheMenuAndTrayItemsOpenTheEditorForANewTimer)
{
    // WhenModal is queued before each trigger so that it runs inside the editor's modal loop,
    // fills in the title and presses OK.
    Start({});
    auto* menuItem = Child<QAction>(QStringLiteral("AddWorkTimerItem"));
    auto* trayItem = Child<QAction>(QStringLiteral("TrayAddWorkTimerItem"));
    ASSERT_TRUE(menuItem && trayItem);
    EXPECT_TRUE(menuItem->isVisible());
    EXPECT_TRUE(trayItem->isVisible());
    // Both actions open the same editor, so the two passes add two timers, each titled "New one".
    for (QAction* item : { menuItem, trayItem }) {
        WhenModal([](QWidget* dialog) {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Work Time"));
            dialog->findChild<QLineEdit*>(QStringLiteral("TitleEdit"))->setText(QStringLiteral("New one"));
            Click(dialog, "OkButton");
        });
        item->trigger();
    }
    EXPECT_EQ(page->WorkPrjLV()->count(), 2);
    // The added timer is manual and starts with TimeNow at 0.
    EXPECT_EQ(Project(1).Title(), QStringLiteral("New one"));
    EXPECT_EQ(Project(1).Kind(), 0);
    EXPECT_EQ(Project(1).TimeNow(), 0);
}

TEST_F(WorkTimerPageFixture, ExitRecordsTheRunningSessionBeforeSaving)
{
    Start(ManualTimer);
    Select(0);
    Child<QPushButton>(QStringLiteral("StartStopButton"))->click();
    Tick();
    Tick();
    // ExitProgram stops the running timer before it writes the file. A fresh store reads the file
    // back and finds the timer stopped with one session.
    form->ExitProgram();
    TConfigStore saved(dir.path() + QLatin1Char('/'));
    saved.Load();
    const TXMLProjectType project = saved.Config().WorkTime().Items(0);
    EXPECT_EQ(project.Status(), 0);
    ASSERT_EQ(project.WorkSessions().Count(), 1);
    const TXMLASessionType session = project.WorkSessions().Items(0);
    // Session times are in days, so multiplying by 86400 and rounding gives seconds: two ticks
    // give 2.
    EXPECT_EQ(std::lround((session.Finished() - session.Started()) * 86400), 2);
}

TEST_F(WorkTimerPageFixture, SessionEndRecordsTheSessionAndTheTimerRunsOn)
{
    Start(ManualTimer);
    Select(0);
    Child<QPushButton>(QStringLiteral("StartStopButton"))->click();
    Tick();
    // SessionEnding writes a finished session without stopping the timer, so the file holds Status
    // 1 and one session.
    form->SessionEnding();
    TConfigStore saved(dir.path() + QLatin1Char('/'));
    saved.Load();
    EXPECT_EQ(saved.Config().WorkTime().Items(0).Status(), 1);
    EXPECT_EQ(saved.Config().WorkTime().Items(0).WorkSessions().Count(), 1);
    // In memory TimeWorked reads 0 once the session has been recorded, although the timer still
    // runs.
    EXPECT_EQ(Project(0).TimeWorked(), 0);
}

TEST_F(WorkTimerPageFixture, TheFirstShowingRecordsWhatTheLastSaveHeldRunning)
{
    // The file holds this timer as running (Status 1) with 120 seconds worked, as if the program
    // had ended without stopping it.
    const QByteArray running = "<Project><Title>Crashed</Title><Kind>1</Kind><MouseActivity>0</MouseActivity>"
                               "<KeybActivity>0</KeybActivity><Status>1</Status><TimeWorked>120</TimeWorked>"
                               "<TimeNow>500</TimeNow></Project>";
    ASSERT_TRUE(Load(Document(running)));
    // The file was written ten minutes before now by the fake clock.
    const QDateTime written = QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC)
                                  .addMSecs(static_cast<qint64>(std::llround(clock.utc * 86400000.0)))
                                  .addSecs(-600);
    // clock.utc counts days from the base date built above, so multiplying by 86,400,000 and
    // rounding gives that instant in milliseconds. This instant is stamped on the saved file as
    // its modification time.
    QFile file(dir.path() + QStringLiteral("/Config.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    // The store loads again after the time is set, and the plug reads the file time from the
    // store.
    store.Load();
    // Build(false) makes the window without showing it, so the next check sees the state before
    // the first showing.
    Build(false);
    EXPECT_EQ(Project(0).Status(), 1); // nothing happens before the first showing
    form->show();
    // The first showing closes the saved run: the timer is stopped, TimeWorked is cleared and one
    // session is added.
    EXPECT_EQ(Project(0).Status(), 0);
    EXPECT_EQ(Project(0).TimeWorked(), 0);
    ASSERT_EQ(Project(0).WorkSessions().Count(), 1);
    const TXMLASessionType session = Project(0).WorkSessions().Items(0);
    // The session ends at the file's time, within one second (1/86400 of a day), and starts 120
    // seconds earlier, the TimeWorked that the file held.
    EXPECT_NEAR(session.Finished(), clock.local - 600.0 / 86400, 1.0 / 86400);
    EXPECT_EQ(std::lround((session.Finished() - session.Started()) * 86400), 120);
}
