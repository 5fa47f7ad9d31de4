#include "worldtime/ui/world_time_plug.h"

#include "app/config_store.h"
#include "app/ui/main_form.h"
#include "app/ui/shell.h"
#include "worldtime/registry_time_zones.h"
#include "worldtime/tzdb_zone_source.h"
#include "worldtime/ui/add_tz_form.h"
#include "worldtime/ui/time_zones_form.h"
#include "worldtime/ui/world_time_page.h"
#include "worldtime/world_clock_list.h"

#include <QLocale>

namespace {

// The map and the editor, placed over the main window. Each is made at its first use and kept: the editor fills
// its lists from the zone table, which a start that shows no world clock never reads. Both are the main window's
// children, so that while one of them is modal it blocks the main window and nothing else: the stop watch and
// ringing alarms stay usable. (They die with this part, before the main window.)
struct TWorldTimeWindowPart final : TWindowPart
{
    TWorldTimeWindowPart(TWorldTimeFeature& feature, TMainForm& mainWindow, PromptService& promptService)
        : owner(feature)
        , window(mainWindow)
        , prompts(promptService)
    { }

    TTimeZonesForm& ZoneMap()
    {
        if (!zoneMap) {
            zoneMap = std::make_unique<TTimeZonesForm>(window, &window);
            owner.zoneMap = zoneMap.get();
        }
        return *zoneMap;
    }

    TAddTzForm& Editor()
    {
        if (!editor) {
            TWorldTimePage& page = *owner.page;
            editor = std::make_unique<TAddTzForm>(
                *owner.zones, ZoneMap(), prompts, window, [&page] { page.FillWorldClockList(); }, &window);
            owner.editor = editor.get();
        }
        return *editor;
    }

    ~TWorldTimeWindowPart() override
    {
        owner.showZoneMap = nullptr;
        owner.editor = nullptr;
        owner.zoneMap = nullptr;
    }

    TWorldTimeFeature& owner;
    TMainForm& window;
    PromptService& prompts;
    std::unique_ptr<TTimeZonesForm> zoneMap;
    std::unique_ptr<TAddTzForm> editor; // refers to the map, so dies before it
};

} // namespace

TWorldTimeFeature::~TWorldTimeFeature() = default;

std::vector<TMenuItem> AddWorldClockMenuItems()
{
    return {
        { AddWorldClockCommand, TMenuPlace::General, 130, QStringLiteral("Add a World Clock"),
            QStringLiteral("AddWorldClockItem") },
        { AddWorldClockCommand, TMenuPlace::Tray, 230, QStringLiteral("Add new World Clock"),
            QStringLiteral("TrayAddWorldClockItem") },
    };
}

std::vector<TMenuItem> TimeZonesMenuItems()
{
    return { { TimeZonesCommand, TMenuPlace::Extras, 200, QStringLiteral("Time &Zones"),
        QStringLiteral("TimeZonesItem") } };
}

std::unique_ptr<TWorldTimeFeature> PlugWorldTime(
    TShell& shell, TConfigStore& store, const Clock& clock, PromptService& prompts)
{
    auto feature = std::make_unique<TWorldTimeFeature>();
    feature->zones
        = std::make_unique<TRegistryTimeZones>(std::make_unique<const TTzdbZoneSource>(clock, DefaultZoneinfoDir()));
    feature->clocks = std::make_unique<TWorldClockList>(
        *feature->zones, [&store] { return store.Config().WorldTime(); }, QLocale::system());
    auto page = std::make_unique<TWorldTimePage>(*feature->clocks, clock, prompts);
    TWorldTimePage& view = *page;
    feature->page = &view;
    shell.AddPage(WorldTimeOrder::Page, std::move(page));
    shell.FirstShow().Add(WorldTimeOrder::FillWorldClockList, QStringLiteral("FillWorldClockList"),
        [&view] { view.FillWorldClockList(); });

    TWorldTimeFeature& owner = *feature;
    shell.AddWindowPart([&owner, &prompts, &store](TMainForm& window) {
        auto part = std::make_unique<TWorldTimeWindowPart>(owner, window, prompts);
        TWorldTimeWindowPart& made = *part;
        owner.page->SetActions({ [&made, &store] { made.Editor().NewClock(store.Config().WorldTime()); },
            [&made](
                const TXMLClockType& edited, const TRegistryTimeZone* zone) { made.Editor().EditClock(edited, zone); },
            [&made] { made.ZoneMap().ShowZoneMap(); } });
        owner.showZoneMap = [&made] { made.ZoneMap().ShowZoneMap(); };
        return part;
    });
    shell.AddCommand(AddWorldClockCommand, AddWorldClockMenuItems(), [&view] { view.NewClock(); });
    shell.AddCommand(TimeZonesCommand, TimeZonesMenuItems(), [&owner] {
        if (owner.showZoneMap) {
            owner.showZoneMap();
        }
    });
    return feature;
}
