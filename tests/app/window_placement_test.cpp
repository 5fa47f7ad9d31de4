// Placement and docking: the stored place comes back at start and is stored at the end; a dropped window docks to
// the edges of its screen (offscreen, with fakes).
#include "app/main_form_fixture.h"
#include "app/ui/da_sticky_form.h"
#include "app/ui/form_placement.h"
#include "app/ui/window_placement.h"

#include <QDir>
#include <QScreen>
#include <QTest>

namespace {

// Waits up to ms for read() to give expected, then compares what it gives. (Qt Test's QTRY_ macros report to Qt
// Test, not to GoogleTest: in a GoogleTest they end the test early without failing it.)
template <typename Read, typename Value> void ExpectSoon(Read read, const Value& expected, int ms)
{
    (void)QTest::qWaitFor([&] { return read() == expected; }, ms); // the comparison below says what it was
    EXPECT_EQ(read(), expected);
}

// Each test writes the placement file into the fixture's temporary folder before Start, so the
// form being created finds it there.
struct PlacementTest : FramePartsTest
{
    QString IniPath() const { return FormPosPath(dir.path()); }
    void Store(const QString& text)
    {
        // QFile does not create missing folders, so the folder has to exist before the file is
        // opened for writing.
        QDir().mkpath(dir.path() + QStringLiteral("/Mirabeck"));
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // The primary screen's area without panels, which the pulled-in and docked places are checked
    // against.
    QRect Area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

} // namespace

// Three stored files in turn. An in-range place comes back exactly. Left=5000, Top=-3000 lies off
// every screen, so the window is moved inside the work area but keeps its 600x420 size. A
// maximized 9000x9000 record stays maximized while its normal geometry is cut to fit the area.
TEST_F(PlacementTest, AStoredPlaceComesBackAndOneOffEveryScreenIsPulledOntoOne)
{
    formPos = std::make_unique<TFormPos>(IniPath());
    Store(QStringLiteral("[FormPosition]\nWidth=600\nHeight=420\nMaximized=0\nLeft=30\nTop=40\n"));
    Start(Base);
    EXPECT_EQ(form->geometry(), QRect(30, 40, 600, 420));

    Store(QStringLiteral("[FormPosition]\nWidth=600\nHeight=420\nMaximized=0\nLeft=5000\nTop=-3000\n"));
    Start(Base);
    EXPECT_TRUE(Area().contains(form->geometry())) << form->geometry().x() << "," << form->geometry().y();
    EXPECT_EQ(form->size(), QSize(600, 420));

    Store(QStringLiteral("[FormPosition]\nWidth=9000\nHeight=9000\nMaximized=1\nLeft=0\nTop=0\n"));
    Start(Base);
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(Area().contains(form->normalGeometry()));
}

// With no file, the designed 615x421 size is kept. A file lacking Top gives the stored size but
// leaves the position where the desktop put it. A file lacking Maximized is ignored as a whole,
// size included.
TEST_F(PlacementTest, FirstRunKeepsTheDesignedSizeAndAMissingPlaceLeavesThePlaceToTheDesktop)
{
    formPos = std::make_unique<TFormPos>(IniPath());
    Start(Base);
    EXPECT_EQ(form->size(), QSize(615, 421));
    const QPoint designed = form->pos();

    Store(QStringLiteral("[FormPosition]\nWidth=600\nHeight=420\nMaximized=0\nLeft=30\n"));
    Start(Base);
    EXPECT_EQ(form->size(), QSize(600, 420));
    EXPECT_EQ(form->pos(), designed);

    Store(QStringLiteral("[FormPosition]\nWidth=600\nHeight=420\nLeft=30\nTop=40\n")); // Maximized missing
    Start(Base);
    EXPECT_EQ(form->size(), QSize(615, 421));
}

// SessionEnding stores the place at once. ExitProgram stores it again with the maximized flag,
// while size and position stay those of the normal geometry set just before maximizing (620x440 at
// 70,80).
TEST_F(PlacementTest, ExitAndSessionEndStoreThePlacement)
{
    formPos = std::make_unique<TFormPos>(IniPath());
    Start(Base);
    form->show();
    form->setGeometry(50, 60, 610, 430);
    form->SessionEnding();
    auto stored = formPos->Load();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->position, QPoint(50, 60));
    form->setGeometry(70, 80, 620, 440);
    form->showMaximized();
    form->ExitProgram();
    stored = formPos->Load();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->maximized);
    EXPECT_EQ(stored->size, QSize(620, 440));
    EXPECT_EQ(stored->position, QPoint(70, 80));
}

TEST_F(PlacementTest, ADroppedWindowDocksOnceTheButtonIsReleased)
{
    Start(Base);
    form->show();
    form->move(100, 100);
    pointer.heldFor = 1;
    form->move(20, 100);
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(20, 100)); // the button is still held
    // Once the button is seen released, the frame goes to the left edge of the work area and keeps
    // its y of 100; with the area at 0,0 that is 0,100.
    ExpectSoon([&] { return form->frameGeometry().topLeft(); }, Area().topLeft() + QPoint(0, 100 - Area().top()), 2000);

    form->move(40, 100);
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(40, 100));

    // With docking turned off and the settings applied again, even a move to 10 pixels from the
    // edge stays where it was dropped.
    Settings().SetDockForm(0);
    form->ApplySettings();
    form->move(10, 100);
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(10, 100));
}

// The frame (client and margins) goes into the work area of the screen holding most of it, on two-screen desktops.
TEST(FrameFit, TheFrameStaysInsideTheWorkAreaOfItsScreen)
{
    const QMargins openbox(1, 24, 1, 5); // left, title bar, right, bottom border
    const QRect left(0, 0, 1920, 1050); // a panel along the bottom
    const QRect right(1920, 0, 1280, 1024);
    const QRect upper(0, 0, 1920, 1080);
    const QRect lower(0, 1080, 1920, 1040);
    const QRect west(-1280, 0, 1280, 1024);
    // A worked example from the first row: a 600x420 client far off both screens goes to the
    // primary's bottom-right corner, leaving room for the right border of 1 and the bottom border
    // of 5, so x = 1920-1-600 = 1319 and y = 1050-5-420 = 625.
    const struct
    {
        const char* name;
        std::vector<QRect> areas;
        int primary;
        QRect client;
        QMargins frame;
        QSize minimum;
        // In LargerThanItsScreenIsCutToIt, the frame fills the 1280x1024 right screen: the client
        // is 1278 wide (two 1-pixel sides) and 995 high (24 + 5 taken off), with its top at 24
        // under the title bar. With a 1300x1000 minimum, the size stays at the minimum even though
        // that overruns the screen.
        QRect fitted; // the client's place; its frame is the fitted rectangle grown by the margins
    } rows[] = {
        { "FarOffEveryScreenGoesToThePrimarysCorner", { left, right }, 0, { 5000, 5000, 600, 420 }, openbox, {},
            { 1920 - 1 - 600, 1050 - 5 - 420, 600, 420 } },
        { "FarOffWithTheSecondPrimary", { left, right }, 1, { 5000, 5000, 600, 420 }, openbox, {},
            { 3200 - 1 - 600, 1024 - 5 - 420, 600, 420 } },
        { "MostlyOnTheRightStaysOffTheLeftScreen", { left, right }, 0, { 1800, 100, 600, 420 }, openbox, {},
            { 1920 + 1, 100, 600, 420 } },
        { "ClientInsideButBorderOverTheEdge", { left, right }, 0, { 1320, 630, 600, 420 }, openbox, {},
            { 1920 - 1 - 600, 1050 - 5 - 420, 600, 420 } },
        { "TitleBarAboveTheTopComesDown", { left, right }, 0, { 100, 10, 600, 420 }, openbox, {},
            { 100, 24, 600, 420 } },
        { "BelowTheLowerScreen", { upper, lower }, 0, { 100, 2100, 600, 420 }, openbox, {},
            { 100, 2120 - 5 - 420, 600, 420 } },
        { "LeftOfAScreenAtNegativeCoordinates", { left, west }, 0, { -1500, 100, 600, 420 }, openbox, {},
            { -1280 + 1, 100, 600, 420 } },
        { "LargerThanItsScreenIsCutToIt", { left, right }, 0, { 1900, 0, 3000, 2000 }, openbox, {},
            { 1920 + 1, 24, 1280 - 2, 1024 - 29 } },
        { "NeverBelowTheMinimum", { left, right }, 0, { 2000, 0, 3000, 2000 }, openbox, { 1300, 1000 },
            { 1920 + 1, 24, 1300, 1000 } },
        { "UnframedFitsTheClient", { left, right }, 0, { 5000, 5000, 600, 420 }, {}, {},
            { 1920 - 600, 1050 - 420, 600, 420 } },
        { "InsideStaysPut", { left, right }, 0, { 123, 145, 640, 450 }, openbox, {}, { 123, 145, 640, 450 } },
        { "NoScreenLeavesItAlone", {}, 0, { 5000, 5000, 600, 420 }, openbox, {}, { 5000, 5000, 600, 420 } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // primary picks the area used for a client that lies on no screen; with an empty list of
        // areas, the client comes back unchanged.
        const QRect fitted = FitFrameToWorkArea(row.client, row.frame, row.minimum, row.areas, row.primary);
        EXPECT_EQ(fitted, row.fitted) << fitted.x() << "," << fitted.y() << " " << fitted.width() << "x"
                                      << fitted.height();
    }
}

// TDaStickyForm throws logic_error for a null owner, for an owner that is a child widget rather
// than a window, and for a second instance on the same window.
TEST(StickyForm, OneOwnerOneInstance)
{
    // Widgets can only be made once a QApplication exists.
    EnsureApplication<QApplication>();
    FakePointerButtons pointer;
    const auto area = [](const QRect&) { return QRect(0, 0, 800, 600); };
    EXPECT_THROW(TDaStickyForm(nullptr, pointer, area), std::logic_error);
    QWidget window;
    QWidget child(&window);
    EXPECT_THROW(TDaStickyForm(&child, pointer, area), std::logic_error);
    new TDaStickyForm(&window, pointer, area);
    EXPECT_THROW(new TDaStickyForm(&window, pointer, area), std::logic_error);
}
