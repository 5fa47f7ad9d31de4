// The world clocks as a new user meets them, in the main window under a window manager (openbox on a private X
// server): the shipped clocks tick, the editor and the map open over the main window, a real click on the map
// picks a zone, and the clocks reach Config.xml at exit.
#include "app/ui/page_control.h"
#include "map_picture_search.h"
#include "support/main_form_harness.h"
#include "support/test_application.h"
#include "support/widget_tests_on_x.h"
#include "support/window_manager_suite.h"
#include "worldtime/registry_time_zones.h"
#include "worldtime/tzdb_zone_source.h"
#include "worldtime/ui/add_tz_form.h"
#include "worldtime/ui/map_thumbnail.h"
#include "worldtime/ui/time_zones_form.h"
#include "worldtime/ui/world_time_page.h"
#include "worldtime/ui/world_time_plug.h"
#include "worldtime/world_clock_list.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void XdoTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(tool.waitForFinished(10000));
    ASSERT_EQ(tool.exitCode(), 0);
}

// Waits until the window manager has framed a window and it stays where it is.
bool Placed(const QWidget& window)
{
    if (window.frameGeometry() == window.geometry()) {
        return false;
    }
    const QPoint before = window.mapToGlobal(QPoint());
    QTest::qWait(200);
    return window.mapToGlobal(QPoint()) == before;
}

void MoveTo(const QWidget& widget, QPoint at)
{
    const QPoint global = widget.mapToGlobal(at);
    XdoTool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
        QString::number(global.y()) });
}

// A real pointer click at a point of a widget.
void ClickOn(const QWidget& widget, QPoint at)
{
    MoveTo(widget, at);
    QTest::qWait(100);
    XdoTool({ QStringLiteral("click"), QStringLiteral("1") });
}

QByteArray ShippedDocumentOnWorldTime()
{
    QFile file(QStringLiteral(ZEN_SHIPPED_CONFIG));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().replace("<LastActivePage>0</LastActivePage>", "<LastActivePage>2</LastActivePage>");
}

// Whether a window sits over the middle of the main window, as CenterOnMainForm puts it (the frames' centres
// agree to within the window manager's decorations).
bool CenteredOver(const QWidget& window, const QWidget& main)
{
    const QPoint offset = window.frameGeometry().center() - main.frameGeometry().center();
    return std::abs(offset.x()) <= 30 && std::abs(offset.y()) <= 30;
}

QString TimeCell(const TWorldClockList& list, int row)
{
    return list.data(list.index(row, TWorldClockList::TimeColumn), Qt::DisplayRole).toString();
}

struct WorldClocksOnX11 : WindowManagerSuite
{ };

} // namespace

TEST_F(WorldClocksOnX11, NewUserOnTheShippedDocument)
{
    MainFormHarness h;
    ASSERT_TRUE(h.Load(ShippedDocumentOnWorldTime()));
    const TRegistryTimeZones zones { TTzdbZoneSource(h.clock, DefaultZoneinfoDir()) };
    if (!zones.FindZoneByKeyName(QStringLiteral("India Standard Time"))) {
        GTEST_SKIP() << "no India Standard Time in the system's zone database";
    }
    TWorldClockList list(
        zones, [&h] { return h.store.Config().WorldTime(); }, QLocale::c());
    auto ownPage = std::make_unique<TWorldTimePage>(list, h.clock, h.prompts);
    TWorldTimePage& page = *ownPage;
    TPageList pages = PlaceholderPages();
    pages[2] = std::move(ownPage);
    h.Create(std::move(pages), false, [&page](MainFormHarness& harness) {
        harness.firstShow->Add(WorldTimeOrder::FillWorldClockList, QStringLiteral("FillWorldClockList"),
            [&page] { page.FillWorldClockList(); });
        harness.shell->AddCommand(AddWorldClockCommand, AddWorldClockMenuItems(), [&page] { page.NewClock(); });
        harness.shell->AddCommand(TimeZonesCommand, TimeZonesMenuItems(), {});
    });
    TMainForm& form = *h.form;
    TTimeZonesForm zoneMap(form);
    TAddTzForm editor(zones, zoneMap, h.prompts, form, [&page] { page.FillWorldClockList(); });
    page.SetActions({ [&editor, &h] { editor.NewClock(h.store.Config().WorldTime()); },
        [&editor](const TXMLClockType& clock, const TRegistryTimeZone* zone) { editor.EditClock(clock, zone); },
        [&zoneMap] { zoneMap.ShowZoneMap(); } });
    form.PlugCommand(TimeZonesCommand, [&zoneMap] { zoneMap.ShowZoneMap(); });
    // Whether the page's clock task may run: the page current, its window shown and not minimized.
    const auto seen = [&h] { return h.scheduler->Task(h.Pages()->TaskIndexes().at(0))->active; };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 30000));
    ASSERT_TRUE(seen());

    // London, New York and Tokyo tick.
    ASSERT_EQ(list.rowCount(), 3);
    const QStringList before { TimeCell(list, 0), TimeCell(list, 1), TimeCell(list, 2) };
    for (const QString& time : before) {
        EXPECT_FALSE(time.isEmpty());
    }
    h.clock.Advance(1000);
    h.scheduler->Pass();
    for (int row = 0; row < 3; ++row) {
        EXPECT_NE(TimeCell(list, row), before[row]) << row;
    }

    // Selecting a clock fills the detail box.
    page.WorldTimeLV()->selectionModel()->select(
        list.index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(page.CpLabel()->text(), QStringLiteral("Tokyo"));
    EXPECT_EQ(page.TzLabel()->text(), QStringLiteral("Tokyo Standard Time"));
    EXPECT_FALSE(page.TimeLabel()->text().isEmpty());

    // " &New ": a zone by name moves the offset list; the thumbnail opens the map; a click on India picks it.
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("NewButton")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CenteredOver(editor, form); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Placed(editor); }, 10000));
    const int tokyo = editor.Choice().KeyNames().indexOf(QStringLiteral("Tokyo Standard Time"));
    editor.TzByNameCombo()->setCurrentIndex(tokyo);
    Q_EMIT editor.TzByNameCombo()->activated(tokyo);
    EXPECT_EQ(editor.TzCombo()->currentIndex(), tokyo);

    ClickOn(*editor.Thumbnail(), editor.Thumbnail()->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return zoneMap.isVisible() && zoneMap.isModal(); }, 10000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zoneMap, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CenteredOver(zoneMap, form); }, 10000));
    const auto india = PixelOfColour(MapPictures::ZoneColours(), MapRegions[26].colour);
    ASSERT_TRUE(india);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Placed(zoneMap); }, 10000));
    MoveTo(zoneMap, *india);
    ASSERT_TRUE(QTest::qWaitFor([&] { return zoneMap.RememberedColour() == MapRegions[26].colour; }, 10000));
    XdoTool({ QStringLiteral("click"), QStringLiteral("1") });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !zoneMap.isVisible(); }, 10000));
    EXPECT_EQ(editor.TzByNameCombo()->currentText(), QStringLiteral("India Standard Time"));

    editor.CaptionEdit()->setText(QStringLiteral("Mumbai"));
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
    EXPECT_FALSE(editor.isVisible());
    ASSERT_EQ(list.rowCount(), 4);
    EXPECT_EQ(list.Caption(3), QStringLiteral("Mumbai"));
    EXPECT_FALSE(TimeCell(list, 3).isEmpty());

    // "Time &Zones" opens the map alone, and one click closes it.
    QAction* const item = form.findChild<QAction*>(QStringLiteral("TimeZonesItem"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zoneMap, 30000));
    EXPECT_FALSE(zoneMap.isModal());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Placed(zoneMap); }, 10000));
    ClickOn(zoneMap, QPoint(300, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !zoneMap.isVisible(); }, 10000));

    // In the tray the clocks are not redrawn.
    XdoTool({ QStringLiteral("windowminimize"), QString::number(form.winId()) });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen(); }, 10000));
    const QString hidden = TimeCell(list, 0);
    h.clock.Advance(1000);
    h.scheduler->Pass();
    EXPECT_EQ(TimeCell(list, 0), hidden);
    form.ShowMainWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen(); }, 10000));
    h.scheduler->Pass(); // the pass the frame arms at once; no time passes
    EXPECT_NE(TimeCell(list, 0), hidden); // fresh at once

    // After Exit, Config.xml holds the clocks' key names.
    form.ExitProgram();
    QFile saved(h.dir.path() + QStringLiteral("/Config.xml"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray document = saved.readAll();
    for (const char* key :
        { "GMT Standard Time", "Eastern Standard Time", "Tokyo Standard Time", "India Standard Time" }) {
        const QByteArray element = QByteArray("<TimeZone>") + key + "</TimeZone>";
        EXPECT_TRUE(document.contains(element)) << key;
    }
    EXPECT_TRUE(document.contains("<Caption>Mumbai</Caption>"));
}

int main(int argc, char** argv)
{
    return RunWidgetTestsOnPrivateXServer(argc, argv);
}
