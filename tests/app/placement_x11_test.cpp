// The main window's placement and docking under openbox on a private X server: a title-bar drag dropped near an
// edge docks, and exit/start rounds bring back place, size and maximized state exactly.
#include "app/form_pos.h"
#include "platform/pointer_buttons.h"
#include "support/main_form_harness.h"
#include "support/widget_tests_on_x.h"
#include "support/window_manager.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QByteArray Document
    = "<Config><Configuration><LastActivePage>0</LastActivePage><StoreLastActive>1</StoreLastActive><MinimizeToTray>1"
      "</MinimizeToTray><MinimizeOnStartup>0</MinimizeOnStartup><Autosave>0</Autosave>"
      "<NavigationBar>1</NavigationBar><StatusBar>1</StatusBar><Theme>1</Theme>"
      "<DockForm>1</DockForm><AutoStart>0</AutoStart></Configuration></Config>";

// Waits up to ms for read() to give expected, then compares what it gives. (Qt Test's QTRY_ macros report to Qt
// Test, not to GoogleTest: in a GoogleTest they end the test early without failing it.)
template <typename Read, typename Value> void ExpectSoon(Read read, const Value& expected, int ms)
{
    (void)QTest::qWaitFor([&] { return read() == expected; }, ms); // the comparison below says what it was
    EXPECT_EQ(read(), expected);
}

void XdoTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(tool.waitForFinished(10000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

struct PlacementOnX11 : ::testing::Test
{
    static void SetUpTestSuite()
    {
        manager = std::make_unique<WindowManager>();
        const QString error = manager->Start(qgetenv("DISPLAY"));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        pointer = CreatePointerButtons();
    }
    static void TearDownTestSuite()
    {
        pointer.reset();
        manager.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(h.Load(Document));
        h.formPos = std::make_unique<TFormPos>(FormPosPath(h.dir.path()));
        h.pointerInUse = pointer.get(); // the X server's own word on the buttons
    }

    // A new process's start: a new window over the same placement file, shown and managed.
    TMainForm& StartRound()
    {
        h.Create();
        TMainForm& form = *h.form;
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form, 30000));
        // The window manager has framed it once the frame has margins.
        EXPECT_TRUE(QTest::qWaitFor([&form] { return form.frameGeometry() != form.geometry(); }, 10000));
        return form;
    }

    // Drags the window by its title bar so that the frame's left edge lands at left.
    void DragFrameTo(TMainForm& form, int left)
    {
        const QRect frame = form.frameGeometry();
        const QPoint grab(frame.left() + frame.width() / 2, frame.top() + (form.geometry().top() - frame.top()) / 2);
        const QPoint drop = grab + QPoint(left - frame.left(), 0);
        const QPoint half = (grab + drop) / 2;
        XdoTool({ QStringLiteral("mousemove"), QString::number(grab.x()), QString::number(grab.y()),
            QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.1"),
            QStringLiteral("mousemove"), QString::number(half.x()), QString::number(half.y()), QStringLiteral("sleep"),
            QStringLiteral("0.1"), QStringLiteral("mousemove"), QString::number(drop.x()), QString::number(drop.y()),
            QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("mouseup"), QStringLiteral("1") });
    }

    MainFormHarness h;
    static inline std::unique_ptr<WindowManager> manager;
    static inline std::unique_ptr<PointerButtons> pointer;
};

} // namespace

TEST_F(PlacementOnX11, ADropNearAnEdgeDocksAndOneFartherAwayStays)
{
    TMainForm& form = StartRound();
    ASSERT_TRUE(pointer->isSupported());
    const int areaLeft = form.screen()->availableGeometry().left();

    DragFrameTo(form, areaLeft + 20);
    ExpectSoon([&] { return form.frameGeometry().left(); }, areaLeft, 5000);

    DragFrameTo(form, areaLeft + 40);
    ExpectSoon([&] { return form.frameGeometry().left(); }, areaLeft + 40, 5000);
    QTest::qWait(300); // long enough for a snap to have come
    EXPECT_EQ(form.frameGeometry().left(), areaLeft + 40);

    h.Settings().SetDockForm(0);
    form.ApplySettings();
    DragFrameTo(form, areaLeft + 20);
    ExpectSoon([&] { return form.frameGeometry().left(); }, areaLeft + 20, 5000);
    QTest::qWait(300);
    EXPECT_EQ(form.frameGeometry().left(), areaLeft + 20);
}

TEST_F(PlacementOnX11, ExitStartRoundsKeepPlaceSizeAndMaximizedStateExactly)
{
    TMainForm& first = StartRound();
    first.setGeometry(123, 145, 640, 450);
    ExpectSoon([&] { return first.geometry(); }, QRect(123, 145, 640, 450), 5000);
    first.ExitProgram();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TMainForm& form = StartRound();
        QTest::qWait(200); // any late move of the window manager
        EXPECT_EQ(form.geometry(), QRect(123, 145, 640, 450));
        form.ExitProgram();
    }

    TMainForm& maximizing = StartRound();
    maximizing.showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return maximizing.isMaximized(); }, 5000));
    maximizing.ExitProgram();
    TMainForm& maximized = StartRound();
    EXPECT_TRUE(QTest::qWaitFor([&] { return maximized.isMaximized(); }, 5000));
    maximized.showNormal();
    ExpectSoon([&] { return maximized.geometry(); }, QRect(123, 145, 640, 450), 5000);
}

// Before the first showing the frame is unknown; once the window manager has framed the window, its borders and
// title bar stand inside the screen too, not only the client.
TEST_F(PlacementOnX11, AStoredPlaceOffTheScreenBringsTheWholeFrameOntoIt)
{
    ASSERT_TRUE(h.formPos->Save({ QSize(600, 420), false, QPoint(5000, 5000) }, true).isEmpty());
    TMainForm& form = StartRound();
    const QRect area = form.screen()->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(form.frameGeometry()); }, 5000));
    const QRect frame = form.frameGeometry();
    EXPECT_EQ(frame.bottomRight(), area.bottomRight())
        << frame.right() << "," << frame.bottom() << " in " << area.right() << "," << area.bottom();
    EXPECT_EQ(form.size(), QSize(600, 420));
    form.ExitProgram();
}

int main(int argc, char** argv)
{
    return RunWidgetTestsOnPrivateXServer(argc, argv);
}
