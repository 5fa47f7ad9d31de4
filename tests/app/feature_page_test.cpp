// A feature's page plugged into the main window the way the composition root does it: the frame draws its header,
// selects it, and runs its tasks only while what they draw can be seen.
#include "app/ui/page_control.h"
#include "support/main_form_harness.h"
#include "support/test_application.h"
#include "widgets/da_panel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// A page with one task, built with its header texts, artwork and help topic. It counts task runs
// and lets the test switch whether the task is wanted.
class TestPage : public TFeaturePage
{
public:
    TestPage()
        : TFeaturePage({ QStringLiteral("Test"), QStringLiteral("Test Page"), QStringLiteral("&Test"),
            QStringLiteral("A test page"), QStringLiteral("Nothing to see."), Artwork::Picture::Alarms,
            QStringLiteral("Test.htm") })
    { }

    std::vector<TPageTask> Tasks() override
    {
        // A single task named draw with a 250 ms period. The last lambda reports whether the page
        // wants it, here the animating flag.
        return { { QStringLiteral("draw"), 250, [this] { ++runs; }, {}, [this] { return animating; } } };
    }

    void SetAnimating(bool on)
    {
        animating = on;
        // The signal makes the change take effect: the test expects the task's active flag to
        // follow at once.
        Q_EMIT VisibilityChanged();
    }
    // Asks for the tasks to run early. The test sees a run at the next pass, before the period has
    // elapsed.
    void SomethingChanged() { Q_EMIT TasksWanted(); }

    int runs = 0;
    bool animating = true;
};

struct FeaturePageFixture : ::testing::Test, MainFormHarness
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    TestPage* page = nullptr;

    void SetUp() override
    {
        // Makes page 1 the stored last active page, so the window opens on it. Autosave is off so
        // no save interferes.
        ASSERT_TRUE(Load("<Config><Configuration><LastActivePage>1</LastActivePage><StoreLastActive>1</StoreLastActive>"
                         "<MinimizeToTray>0</MinimizeToTray><Autosave>0</Autosave></Configuration></Config>"));
        TPageList pages = PlaceholderPages();
        auto test = std::make_unique<TestPage>();
        page = test.get();
        // Slot 1 matches LastActivePage, so the form opens on the test page.
        pages[1] = std::move(test);
        Create(std::move(pages));
    }

    // Only one task is ever registered here, so index 0 is the test page's.
    bool TaskActive() const { return scheduler->Task(Pages()->TaskIndexes().at(0))->active; }
};

} // namespace

TEST_F(FeaturePageFixture, FrameShowsThePageBelowItsHeaderAndNavigatesToIt)
{
    form->show();
    EXPECT_EQ(Pages()->currentIndex(), 1);
    EXPECT_TRUE(page->isVisible());
    const QWidget* frame = Pages()->widget(1);
    EXPECT_EQ(frame->objectName(), QStringLiteral("Test"));
    EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("HeaderTitle"))->text(), QStringLiteral("A test page"));
    EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("HeaderSubtitle"))->text(), QStringLiteral("Nothing to see."));
    const QAction* item = Pages()->PageActions().at(1);
    EXPECT_EQ(item->text(), QStringLiteral("&Test"));
    EXPECT_EQ(item->iconText(), QStringLiteral("Test Page"));
}

TEST_F(FeaturePageFixture, TasksRunOnlyWhileThePageCanBeSeen)
{
    EXPECT_EQ(Pages()->TaskIndexes().size(), 0u); // registered at the first showing
    form->show();
    ASSERT_EQ(Pages()->TaskIndexes().size(), 1u);
    struct Step
    {
        const char* name;
        std::function<void()> action;
        bool active;
    };
    const Step steps[] = {
        { "shown on the page", [] {}, true },
        { "another page", [this] { Pages()->Switch(0); }, false },
        { "back", [this] { Pages()->Switch(1); }, true },
        { "not wanted", [this] { page->SetAnimating(false); }, false },
        { "wanted again", [this] { page->SetAnimating(true); }, true },
        { "hidden in the tray", [this] { form->hide(); }, false },
        { "shown again", [this] { form->ShowMainWindow(); }, true },
        { "minimized", [this] { form->showMinimized(); }, false },
        { "restored", [this] { form->showNormal(); }, true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Steps run in order, and each expectation depends on the state the earlier steps left
        // behind.
        step.action();
        EXPECT_EQ(TaskActive(), step.active);
    }
    // The task is active after the last step, so one pass runs it exactly once.
    scheduler->Pass();
    EXPECT_EQ(page->runs, 1);
    clock.Advance(100);
    // Only 100 ms have passed, so the second run comes from the request, not the period.
    page->SomethingChanged(); // runs at the next pass, before its 250 ms
    scheduler->Pass();
    EXPECT_EQ(page->runs, 2);
}

TEST_F(FeaturePageFixture, HelpPicturesShowWhileHelpIsPlugged)
{
    form->show();
    QWidget* header = Pages()->widget(1)->findChild<TPageHeader*>();
    ASSERT_NE(header, nullptr);
    QLabel* help = nullptr;
    for (QLabel* label : header->findChildren<QLabel*>()) {
        if (label->toolTip() == QStringLiteral("Get Help")) {
            help = label;
        }
    }
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible()); // the frame plugs its help viewer
    form->PlugHelpTopics({});
    EXPECT_FALSE(help->isVisible());
    QString opened;
    form->PlugHelpTopics([&opened](const QString& topic) { opened = topic; });
    EXPECT_TRUE(help->isVisible());
    // A left-button release on the picture opens the page's help topic through the callback that
    // was just plugged.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4), QPointF(4, 4), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(help, &release);
    EXPECT_EQ(opened, QStringLiteral("Test.htm"));
}
