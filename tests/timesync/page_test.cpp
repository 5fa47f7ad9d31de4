/*
 * Tests the time synchronization page against a fixture that starts the sync object from a
 * settings snippet, with a fake clock and a scripted server. Each test opens a fresh page with
 * Open, then drives it through its buttons, link clicks or direct calls such as UpdateSyncDisplay.
 * It checks label texts, the progress strip's visibility and scrolling, the VisibilityChanged
 * signal and the delay until the next redraw. The page is built on the fixture's sync object and
 * clock, so it is always destroyed before they are.
 */
#include "controller_fixture.h"
#include "support/fake_desktop_launcher.h"
#include "timesync/ui/sync_progress_strip.h"
#include "timesync/ui/time_sync_page.h"
#include "widgets/link_label.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <memory>

namespace {

// Fixture that keeps one page at a time, plus a launcher fake that counts which desktop settings a
// link asked to open.
struct PageTest : ControllerFixture
{
    // Widgets cannot be created without a QApplication, so one is ensured once for the whole
    // suite.
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    FakeDesktopLauncher launcher;
    std::unique_ptr<TTimeSyncPage> page;

    void Open(const QByteArray& timeSync)
    {
        // The old page goes first, so no page built on earlier state is alive while Start runs.
        page.reset();
        Start(timeSync);
        // The page gets the fixture's sync object, clock and launcher; it is shown so that
        // visibility checks on it and its strip can come out true.
        page = std::make_unique<TTimeSyncPage>(*sync, clock, launcher);
        page->show();
    }

    void TearDown() override
    {
        // The page is dropped before the fixture tears down the objects it was built on.
        page.reset();
        ControllerFixture::TearDown();
    }

    // Looks a child up by object name. A missing child records a failure naming it and returns
    // null.
    template <typename T = QLabel> T* Child(const char* name) const
    {
        T* child = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString Text(const char* name) const { return Child(name)->text(); }
    // isVisible is false while any ancestor is hidden, so this also turns false when the page
    // itself is hidden.
    bool StripShown() const { return page->SyncAni()->isVisible(); }
};

} // namespace

TEST_F(PageTest, FramesButtonsHintsAndLinks)
{
    Open("<SyncFrequency>0</SyncFrequency>");
    QStringList titles;
    for (const QGroupBox* frame : page->findChildren<QGroupBox*>()) {
        titles << frame->title();
    }
    // QStringList equality is order-sensitive, so the frames must be found in this order, with the
    // padding spaces as written.
    EXPECT_EQ(titles,
        QStringList({ QStringLiteral(" Your time "), QStringLiteral(" Real time "), QStringLiteral(" Status "),
            QStringLiteral("Attention") }));

    struct Button
    {
        const char* name;
        const char* text;
        const char* hint;
    };
    // The "&" marks the mnemonic letter, so the button text compares with it included.
    const Button buttons[] = {
        { "GetTimeButton", "Get &Time", "Click to get the current time (this does not synchronize)" },
        { "SynchronizeButton", "S&ynchronize", "Synchronize your PC's clock. Internet connection needed." },
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        const auto* button = Child<QPushButton>(b.name);
        EXPECT_EQ(button->text(), QString::fromLatin1(b.text));
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(b.hint));
    }

    const char* const links[][2]
        = { { "ChangeTimeZoneLink", "Change Time Zone Now" }, { "ConnectLink", "Connect Now" } };
    for (const auto& link : links) {
        SCOPED_TRACE(link[0]);
        const auto* label = Child<TLinkLabel>(link[0]);
        EXPECT_EQ(label->text(), QString::fromLatin1(link[1]));
        EXPECT_TRUE(label->font().underline());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    }

    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const char* text : { "Last time synchronized:", "Next time for synchronization:",
             "Time Synchronization depends on the Time Zone currently selected for your PC. If it is not set "
             "correctly the synchronization will not work properly.",
             "You need a connection to Internet in order to perform time synchronization." }) {
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    }
    // The current-time label uses the LCD family in navy; the status label is drawn in green.
    EXPECT_EQ(Child("CrTimeLabel")->font().family(), QStringLiteral("LCD"));
    EXPECT_EQ(Child("CrTimeLabel")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(Child("SyncStatusLabel")->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    // The strip and its pattern image are both StripWidth (170) by 12, which the scrolling test
    // relies on.
    EXPECT_EQ(page->SyncAni()->size(), QSize(170, 12));
    EXPECT_EQ(page->SyncAni()->PAniImg().size(), QSize(170, 12));
}

TEST_F(PageTest, BeforeAMeasurementRealTimeShowsDashes)
{
    // The clock stands at noon of day 46000 and the last sync is 0, so its age is 46000.5 days.
    // That is older than 30000 days, so it reads "Never"; frequency 0 reads "Manually".
    Open("<LastTimeSync>0</LastTimeSync><SyncFrequency>0</SyncFrequency>");
    sync->CheckSyncSchedule();
    page->UpdateSyncDisplay();
    EXPECT_EQ(Text("CrTimeLabel"), QStringLiteral("12:00:00"));
    EXPECT_EQ(Text("RealTimeLabel"), QStringLiteral("- - : - - : - -"));
    EXPECT_EQ(Text("SyncStatusLabel"), QString());
    EXPECT_EQ(Text("LastSyncLabel"), QStringLiteral("Never"));
    EXPECT_EQ(Text("NextSyncLabel"), QStringLiteral("Manually"));
    EXPECT_FALSE(StripShown());
}

TEST_F(PageTest, AfterGetTimeRealTimeRunsAtTheMeasuredOffset)
{
    Open("<SyncFrequency>0</SyncFrequency>");
    // The server answers 90 s ahead of the local clock, so real time shows 12:01:30 while the
    // local clock shows 12:00:00.
    server->Answer(Ahead(90));
    Child<QPushButton>("GetTimeButton")->click();
    ASSERT_TRUE(WaitForRun());
    page->UpdateSyncDisplay();
    EXPECT_EQ(Text("SyncStatusLabel"), QStringLiteral("Finished"));
    EXPECT_EQ(Text("CrTimeLabel"), QStringLiteral("12:00:00"));
    EXPECT_EQ(Text("RealTimeLabel"), QStringLiteral("12:01:30"));
    // Five seconds later both clocks have moved on by 5 s, so the measured offset is kept rather
    // than measured again.
    clock.Advance(5000);
    page->UpdateSyncDisplay();
    EXPECT_EQ(Text("CrTimeLabel"), QStringLiteral("12:00:05"));
    EXPECT_EQ(Text("RealTimeLabel"), QStringLiteral("12:01:35"));
}

TEST_F(PageTest, StripIsVisibleExactlyWhileStarted)
{
    struct Case
    {
        const char* name;
        // In the case "a run that fails" the reply is 0, which is not a usable server time, so the
        // run ends without success.
        double reply; // 0: no usable reply
    };
    const Case cases[] = { { "a run that succeeds", 46000.5 }, { "a run that fails", 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open("<SyncFrequency>0</SyncFrequency>");
        page->UpdateSyncDisplay();
        EXPECT_FALSE(StripShown()); // before the first run
        server->Answer(c.reply);
        // Holding the reply keeps the run in progress after the query is sent, so the "Started"
        // state can be observed.
        server->Hold();
        Child<QPushButton>("SynchronizeButton")->click();
        ASSERT_TRUE(server->WaitForQueries(1));
        page->UpdateSyncDisplay();
        EXPECT_EQ(Text("SyncStatusLabel"), QStringLiteral("Started"));
        EXPECT_TRUE(StripShown());
        server->Release();
        ASSERT_TRUE(WaitForRun());
        page->UpdateSyncDisplay();
        // Whether the run succeeded or failed, leaving "Started" hides the strip again.
        EXPECT_NE(Text("SyncStatusLabel"), QStringLiteral("Started"));
        EXPECT_FALSE(StripShown());
    }
}

TEST_F(PageTest, RefusalShowsWhyInTheStatusTooltip)
{
    Open("<SyncFrequency>0</SyncFrequency>");
    server->Answer(Ahead(0));
    // Reasons name servers and files as the document holds them: a tag in them shows as written.
    const QString why = QStringLiteral("<b>Automatic</b> time synchronization is on & the desktop refuses <i>it</i>.");
    server->RefuseSetting(why);
    Child<QPushButton>("SynchronizeButton")->click();
    ASSERT_TRUE(WaitForRun());
    page->UpdateSyncDisplay();
    EXPECT_EQ(Text("SyncStatusLabel"), QStringLiteral("Error"));
    const QString tip = Child("SyncStatusLabel")->toolTip();
    // The comparison goes through the same rich-text decision a tooltip display makes. It passes
    // only if the reason, tags and "&" included, reads exactly as given.
    QTextDocument shown; // a tooltip is shown as rich text when it looks like some
    if (Qt::mightBeRichText(tip)) {
        shown.setHtml(tip);
    } else {
        shown.setPlainText(tip);
    }
    EXPECT_EQ(shown.toPlainText(), why);
}

TEST_F(PageTest, StripScrollsTwoPixelsAStepAndWrapsSeamlessly)
{
    TSyncProgressStrip strip;
    const QImage& pattern = strip.PAniImg();
    // Before any step the drawn picture equals the pattern.
    EXPECT_EQ(strip.Picture(), pattern); // starts as a copy of the pattern
    struct Case
    {
        const char* name;
        int steps;
        int drawnAt; // where the last step drew the pattern's left edge
        int position; // the counter after the steps
    };
    // Each step draws the pattern at the current counter, then adds 2. After 85 steps the counter
    // is 170. Step 86 draws at 170, which lines up like 0, and then the counter restarts at 0.
    const Case cases[] = {
        { "first step draws in place", 1, 0, 2 },
        { "second step two pixels on", 2, 2, 4 },
        { "at the full width", 85, 168, 170 },
        { "past the width starts again", 86, 170, 0 },
        { "after the wrap", 87, 0, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSyncProgressStrip moving;
        for (int i = 0; i < c.steps; ++i) {
            moving.Animate();
        }
        EXPECT_EQ(moving.Position(), c.position);
        for (int x = 0; x < TSyncProgressStrip::StripWidth; ++x) {
            // Column x shows pattern column (x - drawnAt) mod 170. Adding StripWidth keeps the
            // left operand non-negative. For example, drawnAt 2 and x 0 give 168. Row 5 is one
            // sample row of the 12.
            const int source = (x - c.drawnAt + TSyncProgressStrip::StripWidth) % TSyncProgressStrip::StripWidth;
            ASSERT_EQ(moving.Picture().pixel(x, 5), pattern.pixel(source, 5)) << "column " << x;
        }
    }
}

TEST_F(PageTest, AnimationStepsOnlyWhileTheStripIsVisible)
{
    Open("<SyncFrequency>0</SyncFrequency>");
    // While the strip is hidden a step changes nothing; once it is shown, a single step moves it
    // by 2.
    page->AnimateSyncProgress();
    EXPECT_EQ(page->SyncAni()->Position(), 0);
    page->SyncAni()->show();
    page->AnimateSyncProgress();
    EXPECT_EQ(page->SyncAni()->Position(), 2);
}

TEST_F(PageTest, LinksOpenTheDesktopSettings)
{
    Open("<SyncFrequency>0</SyncFrequency>");
    QTest::mouseClick(Child<TLinkLabel>("ChangeTimeZoneLink"), Qt::LeftButton);
    EXPECT_EQ(launcher.dateTimeOpened, 1);
    EXPECT_EQ(launcher.networkOpened, 0);
    // Clicks are still counted when the launcher reports failure, so the page does not act on the
    // launch result.
    launcher.available = false; // the result is ignored
    QTest::mouseClick(Child<TLinkLabel>("ConnectLink"), Qt::LeftButton);
    EXPECT_EQ(launcher.networkOpened, 1);
    // Only a left click opens a link; the right click leaves the count at 1.
    QTest::mouseClick(Child<TLinkLabel>("ConnectLink"), Qt::RightButton);
    EXPECT_EQ(launcher.networkOpened, 1);
}

TEST_F(PageTest, VisibilityFollowsThePageAndTheStrip)
{
    Open("<SyncFrequency>0</SyncFrequency>");
    QSignalSpy changed(page.get(), &TTimeSyncPage::VisibilityChanged);
    EXPECT_TRUE(page->DisplayVisible());
    EXPECT_FALSE(page->StripVisible());
    page->SyncAni()->show();
    EXPECT_TRUE(page->StripVisible());
    // Showing the strip emits the signal once. Hiding the page may emit more than once, so only a
    // lower bound is checked afterwards.
    EXPECT_EQ(changed.count(), 1);
    page->hide();
    EXPECT_FALSE(page->DisplayVisible());
    EXPECT_FALSE(page->StripVisible()); // hidden with its page
    EXPECT_GE(changed.count(), 2);
}

TEST_F(PageTest, DisplayRedrawsJustAfterEachSecondOfEitherClock)
{
    Open("<SyncFrequency>0</SyncFrequency>");
    // The delay is the time to the next whole second of whichever clock reaches one first, plus 1
    // ms. At .000 that is 1000 + 1; at .400 it is 600 + 1.
    EXPECT_EQ(page->NextDisplayDelay(), 1001u); // 12:00:00.000, and no real time to show yet
    clock.Advance(400);
    EXPECT_EQ(page->NextDisplayDelay(), 601u);

    server->Answer(clock.local + 0.35 * Second); // real time 12:00:00.750: its second begins first
    Child<QPushButton>("GetTimeButton")->click();
    ASSERT_TRUE(WaitForRun());
    // Local .400 against real .750: the real clock's second comes in 250 ms, so the delay is 251.
    EXPECT_EQ(page->NextDisplayDelay(), 251u);
    clock.Advance(400); // 12:00:00.800, real 12:00:01.150
    // Local .800 needs 200 ms and real 1.150 needs 850 ms, so the smaller gives 201.
    EXPECT_EQ(page->NextDisplayDelay(), 201u);

    server->Hold();
    sync->RequestSync();
    EXPECT_EQ(page->NextDisplayDelay(), 100u); // a run on its way is shown as it goes
    server->Release();
    // The held query is released and awaited, so no run is left in flight when the test ends.
    ASSERT_TRUE(WaitForRun());
}
