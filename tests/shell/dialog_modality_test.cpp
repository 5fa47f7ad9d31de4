#include "support/main_form_harness.h"
#include "support/test_application.h"
#include "worldtime/ui/add_tz_form.h"
#include "worldtime/ui/time_zones_form.h"
#include "worldtime/ui/world_time_plug.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The frame's dialogs and the world clocks' windows, opened as the program opens them: each is modal to the main
// window only, so the stop watch and ringing alarms (windows of their own) stay usable meanwhile.
namespace {

struct DialogModality : ::testing::Test, MainFormHarness
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    void SetUp() override
    {
        ASSERT_TRUE(Load("<Config><Configuration><MinimizeToTray>0</MinimizeToTray><Autosave>0</Autosave>"
                         "<NavigationBar>1</NavigationBar><StatusBar>1</StatusBar><Theme>1</Theme>"
                         "<DockForm>0</DockForm><AutoStart>0</AutoStart></Configuration><WorldTime/></Config>"));
        Create(PlaceholderPages(), false,
            [this](MainFormHarness& h) { worldTime = PlugWorldTime(*h.shell, h.store, h.clock, h.prompts); });
        form->show();
    }

    void TearDown() override
    {
        windowParts.reset();
        form.reset();
        worldTime.reset();
    }

    std::unique_ptr<TWorldTimeFeature> worldTime;
};

} // namespace

TEST_F(DialogModality, EachDialogIsModalToTheMainWindowOnly)
{
    struct Case
    {
        const char* name;
        std::function<void(DialogModality&)> open; // returns at once for a dialog shown, at its end for one run
    };
    const Case cases[] = {
        { "Configuration", [](DialogModality& t) { t.Item("ConfigurationItem")->trigger(); } },
        { "About", [](DialogModality& t) { t.Item("AboutItem")->trigger(); } },
        { "World clock editor", [](DialogModality& t) { t.Item("AddWorldClockItem")->trigger(); } },
        { "Map picking a zone",
            [](DialogModality& t) { t.worldTime->zoneMap->PickOffsetOnMap([](std::optional<double>) {}); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> seen;
        Qt::WindowModality modality = Qt::NonModal;
        const auto look = [&seen, &modality] {
            if (!seen) {
                seen = QApplication::activeModalWidget();
                modality = seen ? seen->windowModality() : Qt::NonModal;
            }
        };
        // Runs inside the dialog's own event loop when it has one; a dialog only shown is open once open() returns.
        QTimer::singleShot(0, [&seen, look] {
            look();
            if (seen) {
                seen->close();
            }
        });
        c.open(*this);
        look();
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(modality, Qt::WindowModal);
        ASSERT_NE(seen->parentWidget(), nullptr);
        EXPECT_EQ(seen->parentWidget()->window(), form.get());
        seen->close();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}
