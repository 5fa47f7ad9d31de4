/*
 * Drives TTimeSync through the fixture's fake clock and fake time server. The tests cover the
 * schedule texts and the automatic requests from CheckSyncSchedule, how click requests merge with
 * a run in progress, what a finished or failed run leaves in the state and the settings, which
 * server the query gets, and the growing hold after failed automatic runs. Hold keeps a started
 * query waiting so a test can inspect the state mid-run, Release lets it end, and WaitForRun
 * blocks until RunFinished.
 */
#include "config/config_error.h"
#include "controller_fixture.h"
#include "timesync/sync_schedule.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

namespace {

struct ControllerTest : ControllerFixture
{
    // WaitForRun uses QSignalSpy::wait, which needs an application object; one is made for the
    // whole suite.
    static void SetUpTestSuite() { EnsureApplication<QCoreApplication>(); }

    // Puts any text into SyncFrequency, as a hand-edited file would hold it.
    void SetFrequencyText(const QString& text)
    {
        // The markup is rewritten rather than set through the typed setter, so text that is not a
        // number can be stored. Both the filled form and the empty element form are replaced, then
        // the document is parsed again from the result.
        QString markup = QString::fromUtf8(document->Markup());
        markup.replace(QRegularExpression(QStringLiteral("<SyncFrequency>[^<]*</SyncFrequency>|<SyncFrequency/>")),
            QStringLiteral("<SyncFrequency>") + text + QStringLiteral("</SyncFrequency>"));
        document = TConfigDocument::FromBytes(markup.toUtf8());
    }
};

} // namespace

TEST_F(ControllerTest, ScheduleTextsAndAutomaticRequests)
{
    struct Case
    {
        const char* name;
        QByteArray timeSync; // the local time is 46000.5
        const char* last;
        const char* next;
        bool requested;
    };
    // Days are the unit and the local time is 46000.5. So 45999.5416666667 is 23 hours earlier and
    // a daily frequency is not yet due, while 45999.5 is exactly 24 hours earlier and is due.
    // Frequencies 0 to 3 act here as manual, hourly, daily and weekly, and 5 and -1 act as manual.
    // A last sync of 0 reads "Never", and an unreadable or missing value counts as the present.
    const Case cases[] = {
        { "daily 23 hours ago waits", "<LastTimeSync>45999.5416666667</LastTimeSync><SyncFrequency>2</SyncFrequency>",
            "Today", "Today", false },
        { "daily 24 hours ago is due", "<LastTimeSync>45999.5</LastTimeSync><SyncFrequency>2</SyncFrequency>",
            "Yesterday", "Today", true },
        { "weekly 3 days ago waits 4 more", "<LastTimeSync>45997.5</LastTimeSync><SyncFrequency>3</SyncFrequency>",
            "3 days ago", "In 4 days", false },
        { "manual never asks", "<LastTimeSync>40000</LastTimeSync><SyncFrequency>0</SyncFrequency>", "6000 days ago",
            "Manually", false },
        { "hourly never synchronized asks at once", "<LastTimeSync>0</LastTimeSync><SyncFrequency>1</SyncFrequency>",
            "Never", "Never", true },
        { "unreadable last sync counts as now", "<LastTimeSync>soon</LastTimeSync><SyncFrequency>1</SyncFrequency>",
            "Today", "Today", false },
        { "missing last sync counts as now", "<SyncFrequency>1</SyncFrequency>", "Today", "Today", false },
        { "frequency above the list is manual", "<LastTimeSync>0</LastTimeSync><SyncFrequency>5</SyncFrequency>",
            "Never", "Manually", false },
        { "negative frequency is manual", "<LastTimeSync>0</LastTimeSync><SyncFrequency>-1</SyncFrequency>", "Never",
            "Manually", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start first stops the previous controller and builds a new document, so each case begins
        // with no run or pending command left over.
        Start(c.timeSync);
        server->Hold(); // a run started now stays in progress, so its request stays visible
        sync->CheckSyncSchedule();
        EXPECT_EQ(sync->LastSyncText(), QString::fromLatin1(c.last));
        EXPECT_EQ(sync->NextSyncText(), QString::fromLatin1(c.next));
        // Only a due automatic check leaves a Synchronize request, and the held query keeps it
        // pending long enough to read here.
        EXPECT_EQ(sync->PendingCommand(), c.requested ? TSyncCommand::Synchronize : TSyncCommand::None);
    }
}

TEST_F(ControllerTest, UnreadableFrequencyEndsTheStepAfterTheLastText)
{
    // Weekly, three days earlier, gives "In 4 days" first; if that text is still there after the
    // failing step, the step never reached it.
    Start("<LastTimeSync>45997.5</LastTimeSync><SyncFrequency>3</SyncFrequency>");
    sync->CheckSyncSchedule();
    ASSERT_EQ(sync->NextSyncText(), QStringLiteral("In 4 days"));
    // With last sync 0 and an unreadable frequency, the step updates the last-sync text to "Never"
    // and then throws while reading the frequency. The next text and the pending command keep
    // their earlier values.
    Settings().SetLastTimeSync(0);
    SetFrequencyText(QStringLiteral("weekly"));
    EXPECT_THROW(sync->CheckSyncSchedule(), EConfigReadError);
    EXPECT_EQ(sync->LastSyncText(), QStringLiteral("Never"));
    EXPECT_EQ(sync->NextSyncText(), QStringLiteral("In 4 days"));
    EXPECT_EQ(sync->PendingCommand(), TSyncCommand::None);
}

TEST_F(ControllerTest, TwoQuickSynchronizeClicksStartOneRun)
{
    // Frequency 0 is manual, so only the clicks start runs here.
    Start("<LastTimeSync>0</LastTimeSync><SyncFrequency>0</SyncFrequency>");
    server->Answer(Ahead(0));
    server->Hold();
    // Two clicks before the query starts and a third while it is held all fold into the run in
    // progress: one query and one clock setting.
    sync->RequestSync();
    sync->RequestSync();
    ASSERT_TRUE(server->WaitForQueries(1));
    sync->RequestSync();
    server->Release();
    ASSERT_TRUE(WaitForRun());
    EXPECT_EQ(sync->PendingCommand(), TSyncCommand::None); // nothing left for a second run
    EXPECT_EQ(server->Queries(), 1);
    EXPECT_EQ(server->SetTimes().size(), 1u);
}

TEST_F(ControllerTest, GetTimeDuringASynchronizationDoesNothing)
{
    Start("<LastTimeSync>0</LastTimeSync><SyncFrequency>0</SyncFrequency>");
    server->Answer(Ahead(90));
    server->Hold();
    sync->RequestSync();
    ASSERT_TRUE(server->WaitForQueries(1));
    EXPECT_EQ(sync->SyncStatus(), TTimeSync::Started);
    // A get-time click during a synchronization is dropped rather than queued, so no second query
    // follows.
    sync->RequestGetTime();
    server->Release();
    ASSERT_TRUE(WaitForRun());
    EXPECT_EQ(sync->PendingCommand(), TSyncCommand::None);
    EXPECT_EQ(server->Queries(), 1);
    EXPECT_EQ(sync->ClockOffset(), 0.0); // the synchronization's result, not a measurement
}

TEST_F(ControllerTest, GetTimeMeasuresTheOffsetAndKeepsLastTimeSync)
{
    Start("<LastTimeSync>45999</LastTimeSync><SyncFrequency>0</SyncFrequency>");
    // Before any run the offset holds the unmeasured marker and the status text is empty.
    EXPECT_EQ(sync->ClockOffset(), TTimeSync::UnmeasuredOffset);
    EXPECT_EQ(sync->SyncStatus(), QString());
    server->Answer(Ahead(90));
    sync->RequestGetTime();
    ASSERT_TRUE(WaitForRun());
    EXPECT_EQ(sync->SyncStatus(), TTimeSync::Finished);
    // The server is 90 seconds ahead and the offset comes out as minus 90 seconds, in days, so it
    // is negative when the server is ahead. Getting the time neither sets the clock nor touches
    // LastTimeSync.
    EXPECT_NEAR(sync->ClockOffset(), -90 * Second, 1e-9);
    EXPECT_EQ(Settings().LastTimeSync(), 45999.0);
    EXPECT_TRUE(server->SetTimes().empty());
}

TEST_F(ControllerTest, SynchronizeSetsTheClockAndRecordsOnTheUserInterfaceThread)
{
    Start("<LastTimeSync>0</LastTimeSync><SyncFrequency>0</SyncFrequency>");
    QThread* recordedOn = nullptr;
    // The callback records the sync time as a caller would, and notes the thread it runs on; the
    // test's thread is the user-interface thread.
    sync->SetOnSynchronized([&] {
        recordedOn = QThread::currentThread();
        RecordSyncTime(Settings(), clock);
    });
    server->Answer(Ahead(90));
    sync->RequestSync();
    ASSERT_TRUE(WaitForRun());
    EXPECT_EQ(sync->SyncStatus(), TTimeSync::Finished);
    EXPECT_EQ(sync->ClockOffset(), 0.0);
    ASSERT_EQ(server->SetTimes().size(), 1u);
    // The clock is set to exactly the server's answer, and after a synchronization the offset
    // reads 0.
    EXPECT_EQ(server->SetTimes()[0], Ahead(90));
    EXPECT_EQ(recordedOn, QThread::currentThread());
    EXPECT_EQ(Settings().LastTimeSync(), clock.local);
}

TEST_F(ControllerTest, FailedRunsShowErrorWithTheReasonAndKeepEverything)
{
    struct Case
    {
        const char* name;
        QByteArray host;
        bool synchronize;
        double reply;
        const char* error; // thrown by the query
        const char* refusal; // of the clock setter; nullptr: it agrees
        const char* why;
    };
    // Each case fails in its own way. An empty host with no reply gives the no-reply text naming
    // the default pool, and a query error passes its own text through. A refused clock setting
    // gives the refusal text, or the default one when the case has none. A malformed host is
    // reported with its value and its place in the settings.
    const Case cases[] = {
        { "no usable reply", "", false, 0, nullptr, nullptr, "No usable reply from the time server pool.ntp.org." },
        { "host not found", "nowhere.invalid", false, 0, "Host not found", nullptr, "Host not found" },
        { "no right to set the clock", "", true, 46000.6, nullptr, nullptr, "Not allowed to change the time" },
        { "automatic synchronization is on", "", true, 46000.6, nullptr, "Automatic time synchronization is on",
            "Automatic time synchronization is on" },
        { "malformed host setting", "a:b:c", true, 46000.6, nullptr, nullptr,
            "The time server \"a:b:c\" in Config.xml (TimeSync/Host) is not a host name or host:port." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start("<LastTimeSync>45999</LastTimeSync><SyncFrequency>0</SyncFrequency><Host>" + c.host + "</Host>");
        int recorded = 0;
        sync->SetOnSynchronized([&] { ++recorded; });
        // A reply of 0 leaves the first case without a usable answer. The refusal is armed only
        // for synchronizations, because a get-time run never sets the clock.
        server->Answer(c.reply);
        if (c.error) {
            server->Fail(c.error);
        }
        if (c.synchronize) {
            server->RefuseSetting(QString::fromLatin1(c.refusal ? c.refusal : "Not allowed to change the time"));
        }
        if (c.synchronize) {
            sync->RequestSync();
        } else {
            sync->RequestGetTime();
        }
        ASSERT_TRUE(WaitForRun());
        // A failure keeps everything as it was: status Error with the reason, no measured offset,
        // LastTimeSync still 45999 and the callback never called.
        const TSyncState state = sync->State();
        EXPECT_EQ(state.status, TTimeSync::Error);
        EXPECT_EQ(state.why, QString::fromLatin1(c.why));
        EXPECT_EQ(state.offset, TTimeSync::UnmeasuredOffset);
        EXPECT_EQ(Settings().LastTimeSync(), 45999.0);
        EXPECT_EQ(recorded, 0);
    }
}

TEST_F(ControllerTest, ErrorReasonClearsWithTheNextRun)
{
    Start("<SyncFrequency>0</SyncFrequency>");
    sync->RequestGetTime(); // no usable reply
    ASSERT_TRUE(WaitForRun());
    ASSERT_FALSE(sync->State().why.isEmpty());
    server->Answer(Ahead(1));
    server->Hold();
    sync->RequestGetTime();
    // The second run clears the old reason as it starts; this is visible while its query is held.
    ASSERT_TRUE(server->WaitForQueries(2));
    EXPECT_EQ(sync->State().status, TTimeSync::Started);
    EXPECT_EQ(sync->State().why, QString());
}

TEST_F(ControllerTest, TheQueryAsksTheServerOfTheSetting)
{
    struct Case
    {
        const char* name;
        QByteArray timeSync;
        SntpServer server;
    };
    const Case cases[] = {
        { "missing host is the pool", "", { QStringLiteral("pool.ntp.org"), 123 } },
        { "blank host is the pool", "<Host>  </Host>", { QStringLiteral("pool.ntp.org"), 123 } },
        { "host alone is port 123", "<Host>time.example</Host>", { QStringLiteral("time.example"), 123 } },
        { "host with a port", "<Host> 127.0.0.1:12345 </Host>", { QStringLiteral("127.0.0.1"), 12345 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.timeSync);
        // The selected server can be seen from a get-time run alone; no answer is needed.
        sync->RequestGetTime();
        ASSERT_TRUE(WaitForRun());
        const std::vector<SntpServer> selected = Selected();
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_EQ(selected[0], c.server);
    }
}

TEST_F(ControllerTest, FailedAutomaticRunsHoldTheScheduleBackDoublingToAnHour)
{
    Start("<LastTimeSync>0</LastTimeSync><SyncFrequency>1</SyncFrequency>"); // due at every tick, no reply
    server->Hold();
    sync->CheckSyncSchedule();
    ASSERT_EQ(sync->PendingCommand(), TSyncCommand::Synchronize); // the first due request is not held back
    server->Release();
    ASSERT_TRUE(WaitForRun());
    // Each failed automatic run doubles the hold: 1, 2, 4 and so on up to 32 minutes. Doubling 32
    // would give 64, which is capped at 60, and the hold then stays at 60.
    const int minutes[] = { 1, 2, 4, 8, 16, 32, 60, 60 };
    int queries = 1;
    for (const int wait : minutes) {
        SCOPED_TRACE(wait);
        const std::uint32_t delay = static_cast<std::uint32_t>(wait) * 60000;
        EXPECT_EQ(sync->AutomaticDelay(), delay);
        // One millisecond before the hold ends, nothing is requested. At its exact end the check
        // requests a run, and that run fails too, so the next hold is the following value.
        clock.Advance(delay - 1);
        sync->CheckSyncSchedule();
        EXPECT_EQ(sync->PendingCommand(), TSyncCommand::None);
        EXPECT_EQ(sync->LastSyncText(), QStringLiteral("Never")); // the labels keep their texts
        EXPECT_EQ(sync->NextSyncText(), QStringLiteral("Never"));
        clock.Advance(1);
        server->Hold();
        sync->CheckSyncSchedule();
        EXPECT_EQ(sync->PendingCommand(), TSyncCommand::Synchronize);
        server->Release();
        ASSERT_TRUE(WaitForRun());
        EXPECT_EQ(server->Queries(), ++queries);
    }
}

TEST_F(ControllerTest, AClickOrASuccessLiftsTheHold)
{
    Start("<LastTimeSync>0</LastTimeSync><SyncFrequency>1</SyncFrequency>");
    sync->CheckSyncSchedule();
    ASSERT_TRUE(WaitForRun());
    // One failed automatic run sets a one-minute hold.
    ASSERT_EQ(sync->AutomaticDelay(), 60000u);

    sync->RequestGetTime(); // a click is never delayed and lifts the hold
    EXPECT_EQ(sync->AutomaticDelay(), 0u);
    ASSERT_TRUE(WaitForRun());
    server->Hold();
    sync->CheckSyncSchedule();
    // With the hold lifted, the schedule is due again. This automatic run also fails and brings
    // back the one-minute hold.
    EXPECT_EQ(sync->PendingCommand(), TSyncCommand::Synchronize);
    server->Release();
    ASSERT_TRUE(WaitForRun());
    ASSERT_EQ(sync->AutomaticDelay(), 60000u);

    clock.Advance(60000);
    server->Answer(Ahead(0)); // succeeds, but nothing records it, so the schedule stays due
    sync->CheckSyncSchedule();
    ASSERT_TRUE(WaitForRun());
    EXPECT_EQ(sync->SyncStatus(), TTimeSync::Finished);
    // A successful automatic run lifts the hold, even though the schedule stays due.
    EXPECT_EQ(sync->AutomaticDelay(), 0u);
    server->Hold();
    sync->CheckSyncSchedule();
    EXPECT_EQ(sync->PendingCommand(), TSyncCommand::Synchronize);
}

TEST_F(ControllerTest, FailedClickRunsDoNotHoldTheScheduleBack)
{
    Start("<LastTimeSync>0</LastTimeSync><SyncFrequency>0</SyncFrequency>");
    sync->RequestSync(); // no usable reply
    ASSERT_TRUE(WaitForRun());
    EXPECT_EQ(sync->AutomaticDelay(), 0u);
}

TEST_F(ControllerTest, DestroyingTheControllerDropsAnOutcomeNotYetDelivered)
{
    Start("<LastTimeSync>0</LastTimeSync><SyncFrequency>0</SyncFrequency>");
    int recorded = 0;
    sync->SetOnSynchronized([&] { ++recorded; });
    server->Answer(Ahead(0));
    server->Hold();
    sync->RequestSync();
    ASSERT_TRUE(server->WaitForQueries(1));
    // No event is processed until the controller is gone. Its destruction waits for the released run, which
    // succeeds and queues its outcome; the outcome goes with the controller.
    Stop();
    // Posted events are delivered only now, after the controller is gone, and none of them calls
    // the callback.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(recorded, 0);
}
