// Placement and docking: the stored place comes back at start and is stored at the end; a dropped window docks to
// the edges of its screen (offscreen, with fakes).
#include "app/main_form_fixture.h"
#include "app/ui/da_sticky_form.h"
#include "app/ui/window_placement.h"

#include <QDir>
#include <QScreen>
#include <QTest>

namespace {

struct PlacementTest : FramePartsTest
{
    QString IniPath() const { return FormPosPath(dir.path()); }
    void Store(const QString& text)
    {
        QDir().mkpath(dir.path() + QStringLiteral("/Mirabeck"));
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    QRect Area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

} // namespace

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
    QTRY_COMPARE_WITH_TIMEOUT(form->frameGeometry().topLeft(), Area().topLeft() + QPoint(0, 100 - Area().top()), 2000);

    form->move(40, 100);
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(40, 100));

    Settings().SetDockForm(0);
    form->ApplySettings();
    form->move(10, 100);
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(10, 100));
}

TEST(StickyForm, OneOwnerOneInstance)
{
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
