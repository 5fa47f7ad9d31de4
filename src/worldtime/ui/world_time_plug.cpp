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

// The map and the editor, placed over the main window. Its children, so that while one of them is modal it blocks
// the main window and nothing else: the stop watch and ringing alarms stay usable.
struct TWorldTimeWindowPart final : TWindowPart
{
    TWorldTimeWindowPart(
        TMainForm& window, const TRegistryTimeZones& zones, PromptService& prompts, TWorldTimePage& page)
        : zoneMap(window, &window)
        , editor(
              zones, zoneMap, prompts, window, [&page] { page.FillWorldClockList(); }, &window)
    { }

    TTimeZonesForm zoneMap;
    TAddTzForm editor;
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
    feature->zones = std::make_unique<TRegistryTimeZones>(TTzdbZoneSource(clock, DefaultZoneinfoDir()));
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
        auto part = std::make_unique<TWorldTimeWindowPart>(window, *owner.zones, prompts, *owner.page);
        owner.zoneMap = &part->zoneMap;
        owner.editor = &part->editor;
        TAddTzForm& editor = part->editor;
        TTimeZonesForm& zoneMap = part->zoneMap;
        owner.page->SetActions({ [&editor, &store] { editor.NewClock(store.Config().WorldTime()); },
            [&editor](const TXMLClockType& edited, const TRegistryTimeZone* zone) { editor.EditClock(edited, zone); },
            [&zoneMap] { zoneMap.ShowZoneMap(); } });
        return part;
    });
    shell.AddCommand(AddWorldClockCommand, AddWorldClockMenuItems(), [&view] { view.NewClock(); });
    shell.AddCommand(TimeZonesCommand, TimeZonesMenuItems(), [&owner] {
        if (owner.zoneMap) {
            owner.zoneMap->ShowZoneMap();
        }
    });
    return feature;
}
