/*
 * Tests the Time Sync page inside the main window built by MainFormHarness, with a fake clock, a
 * fake time server and a fake launcher. Start ties the controller to the store's TimeSync settings
 * and records successful synchronizations there. It also puts the page at index 4 among
 * placeholder pages and adds CheckSyncSchedule to the main tick. The tests then drive scheduler
 * passes and main ticks by hand and check the page's two scheduler tasks, its labels and its
 * progress strip.
 */
#include "app/ui/page_control.h"
#include "config/config_error.h"
#include "controller_fixture.h"
#include "support/fake_desktop_launcher.h"
#include "support/main_form_harness.h"
#include "timesync/sync_schedule.h"
#include "timesync/ui/sync_progress_strip.h"
#include "timesync/ui/time_sync_page.h"
#include "timesync/ui/time_sync_plug.h"

#include <QApplication>
#include <QLabel>

#include <functional>
#include <memory>

namespace {

// These are indexes into the placeholder page list. The document's LastActivePage of 4 matches
// TimeSyncPage, and the first test checks that the shown window opens on it.
constexpr int WorkTimerPage = 0;
constexpr int AlarmsPage = 1;
constexpr int SoundsPage = 3;
constexpr int TimeSyncPage = 4;

// The Time Sync page inside the main window, plugged in as the composition root does it: which of the scheduler's
// tasks may wake the program, and what they and the main tick do.
struct MainFormPageTest : ::testing::Test, MainFormHarness
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    FakeDesktopLauncher launcher;
    FakeTimeServer* server = nullptr;
    std::unique_ptr<TTimeSync> sync;
    TTimeSyncPage* page = nullptr;

    void Start(const QByteArray& timeSync)
    {
        ASSERT_TRUE(Load("<Config><TimeSync>" + timeSync
            + "</TimeSync><Configuration><LastActivePage>4</LastActivePage><StoreLastActive>1</StoreLastActive>"
              "<MinimizeToTray>0</MinimizeToTray><Autosave>0</Autosave><NavigationBar>1</NavigationBar><StatusBar>1</"
              "StatusBar>"
              "</Configuration></Config>"));
        auto fake = std::make_unique<FakeTimeServer>();
        server = fake.get();
        sync = std::make_unique<TTimeSync>(clock, std::move(fake), [this] { return store.Config().TimeSync(); });
        sync->SetOnSynchronized([this] { RecordSyncTime(store.Config().TimeSync(), clock); });
        TPageList pages = PlaceholderPages();
        auto timeSyncPage = std::make_unique<TTimeSyncPage>(*sync, clock, launcher);
        page = timeSyncPage.get();
        pages[TimeSyncPage] = std::move(timeSyncPage);
        // The schedule check is a main tick step, so each Tick() in the tests runs
        // CheckSyncSchedule.
        Create(std::move(pages), false, [this](MainFormHarness& h) {
            h.mainTick->Add(TimeSyncOrder::CheckSyncSchedule,
                MakeTickStep(QStringLiteral("CheckSyncSchedule"), [this] { sync->CheckSyncSchedule(); }));
        });
    }

    // The form goes first because the page was built on the controller. A held query is then
    // released, so destroying the controller, which waits for its run, does not block.
    void TearDown() override
    {
        form.reset();
        if (server) {
            server->Release();
        }
        sync.reset();
    }

    // The page's task index 0 is read as its display task and index 1 as its animation task.
    bool DisplayActive() const { return scheduler->Task(Pages()->TaskIndexes().at(0))->active; }
    bool AnimationActive() const { return scheduler->Task(Pages()->TaskIndexes().at(1))->active; }
    TTimeSyncPage* Page() const { return page; }
    QString Text(const char* name) const { return Page()->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    bool WaitForRun() const
    {
        QSignalSpy finished(sync.get(), &TTimeSync::RunFinished);
        return finished.wait(30000);
    }
};

} // namespace

TEST_F(MainFormPageTest, DisplayTaskWakesOnlyWhileThePageIsOnScreen)
{
    Start("<SyncFrequency>0</SyncFrequency>");
    ASSERT_NE(Page(), nullptr);
    form->show();
    ASSERT_EQ(Pages()->currentIndex(), TimeSyncPage);
    struct Step
    {
        const char* name;
        std::function<void(TMainForm&)> action;
        bool display;
    };
    const Step steps[] = {
        { "shown on the Time Sync page", [](TMainForm&) {}, true },
        { "another page", [this](TMainForm&) { Pages()->Switch(WorkTimerPage); }, false },
        { "back to the page", [this](TMainForm&) { Pages()->Switch(TimeSyncPage); }, true },
        { "window hidden in the tray", [](TMainForm& f) { f.hide(); }, false },
        { "window shown again", [](TMainForm& f) { f.ShowMainWindow(); }, true },
        { "window minimized", [](TMainForm& f) { f.showMinimized(); }, false },
        { "window restored", [](TMainForm& f) { f.showNormal(); }, true },
        { "hidden on another page",
            [this](TMainForm& f) {
                f.hide();
                Pages()->Switch(AlarmsPage);
            },
            false },
        { "shown on another page", [](TMainForm& f) { f.show(); }, false },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Each step acts on the state the previous one left, so the order matters; the last step
        // shows the window while another page is current.
        step.action(*form);
        EXPECT_EQ(DisplayActive(), step.display);
        EXPECT_FALSE(AnimationActive()); // no query runs
    }
}

// The page's clocks and the main tick change when a second begins: shown, they wake the program once a second.
TEST_F(MainFormPageTest, DisplaySharesTheMainTicksPass)
{
    Start("<SyncFrequency>0</SyncFrequency>");
    // 337 ms puts the clock off a whole second. Each armed wait then reaches the next second,
    // giving ten passes by the 10000 ms mark.
    clock.Advance(337);
    form->show();
    ASSERT_TRUE(DisplayActive());
    scheduler->Pass();
    const std::int64_t passes = scheduler->PassCount();
    while (clock.tick < 10000) {
        clock.Advance(static_cast<std::uint32_t>(scheduler->ArmedWait()));
        scheduler->Pass();
    }
    EXPECT_EQ(scheduler->PassCount() - passes, 10);
    EXPECT_EQ(Text("CrTimeLabel"), QStringLiteral("12:00:10"));
}

TEST_F(MainFormPageTest, AnimationTaskWakesOnlyWhileTheStripIsOnScreen)
{
    Start("<SyncFrequency>0</SyncFrequency>");
    form->show();
    server->Hold();
    sync->RequestSync();
    ASSERT_TRUE(server->WaitForQueries(1));
    EXPECT_FALSE(AnimationActive()); // the strip shows with the next display
    clock.Advance(100);
    scheduler->Pass();
    // The next pass shows the strip, and only then does the animation task wake; switching to
    // another page puts it to sleep.
    EXPECT_TRUE(Page()->SyncAni()->isVisible());
    EXPECT_TRUE(AnimationActive());
    Pages()->Switch(SoundsPage);
    EXPECT_FALSE(AnimationActive());
    Pages()->Switch(TimeSyncPage);
    EXPECT_TRUE(AnimationActive());
    server->Release();
    ASSERT_TRUE(WaitForRun());
    clock.Advance(100);
    scheduler->Pass();
    // Once the run has ended, a pass hides the strip and its task stops, while the display task
    // keeps running.
    EXPECT_FALSE(Page()->SyncAni()->isVisible());
    EXPECT_FALSE(AnimationActive());
    EXPECT_TRUE(DisplayActive());
}

TEST_F(MainFormPageTest, TasksRunTheDisplayAndTheAnimation)
{
    Start("<SyncFrequency>0</SyncFrequency>");
    form->show();
    clock.Advance(7000);
    scheduler->Pass();
    EXPECT_EQ(Text("CrTimeLabel"), QStringLiteral("12:00:07"));
    Page()->SyncAni()->show(); // as while a query runs
    const int before = Page()->SyncAni()->Position();
    clock.Advance(20);
    scheduler->Pass();
    // 20 ms later, a pass moves the strip forward by one Step.
    EXPECT_EQ(Page()->SyncAni()->Position(), before + TSyncProgressStrip::Step);
}

TEST_F(MainFormPageTest, MainTickKeepsTheScheduleAndRecordsASynchronization)
{
    Start("<LastTimeSync>0</LastTimeSync><SyncFrequency>1</SyncFrequency>");
    // The answer equals the local clock, so the synchronization succeeds without moving the clock.
    server->Answer(clock.local);
    form->show();
    mainTick->Tick(); // due: LastTimeSync 0
    ASSERT_TRUE(WaitForRun());
    // The OnSynchronized callback wrote the local time into the store's settings.
    EXPECT_EQ(store.Config().TimeSync().LastTimeSync(), clock.local);
    // One second later the hourly schedule is no longer due, and both labels read Today.
    clock.Advance(1000);
    mainTick->Tick();
    EXPECT_EQ(sync->PendingCommand(), TSyncCommand::None);
    Page()->UpdateSyncDisplay();
    EXPECT_EQ(Text("LastSyncLabel"), QStringLiteral("Today"));
    EXPECT_EQ(Text("NextSyncLabel"), QStringLiteral("Today"));
    EXPECT_EQ(Text("RealTimeLabel"), Text("CrTimeLabel"));
}

TEST_F(MainFormPageTest, UnreadableFrequencyEndsOnlyItsStep)
{
    Start("<LastTimeSync>0</LastTimeSync><SyncFrequency>hourly</SyncFrequency>");
    form->show();
    // 'hourly' is not a number, so reading the frequency fails. The tick step catches the error,
    // only that step ends, and the status bar shows the message; the last-sync text was already
    // updated before the throw.
    EXPECT_NO_THROW(mainTick->Tick());
    EXPECT_EQ(sync->LastSyncText(), QStringLiteral("Never"));
    EXPECT_EQ(sync->PendingCommand(), TSyncCommand::None);
    EXPECT_TRUE(Status().Text().endsWith(QStringLiteral("'hourly' is not a valid integer value")));
}
