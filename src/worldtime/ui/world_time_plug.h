#pragma once

#include "app/command.h"
#include "app/first_show.h"

#include <functional>
#include <memory>
#include <vector>

class Clock;
class PromptService;
class TAddTzForm;
class TConfigStore;
class TRegistryTimeZones;
class TShell;
class TTimeZonesForm;
class TWorldClockList;
class TWorldTimePage;

// Where the world clocks stand in the shell's orders: at the first showing the list filled between the alarm
// buttons and the alarm list. The clocks are redrawn by the page's own task, not by the main tick.
namespace WorldTimeOrder {
inline constexpr int Page = 300;
inline constexpr TFirstShowOrder FillWorldClockList { 700 };
} // namespace WorldTimeOrder

inline constexpr TCommand AddWorldClockCommand { "AddWorldClock" };
inline constexpr TCommand TimeZonesCommand { "TimeZones" };

// "Add a World Clock" in the General menu and "Add new World Clock" in the tray menu.
std::vector<TMenuItem> AddWorldClockMenuItems();
// "Time Zones" in the Extras menu, after the stop watch.
std::vector<TMenuItem> TimeZonesMenuItems();

// What the program keeps of the world clocks while it runs. The zone table is read from the system's tz database
// when first asked (the page's first showing with a clock, the editor). The editor and the map are made at their
// first use once the main window exists, are only shown and hidden after that, and die before it.
struct TWorldTimeFeature
{
    std::unique_ptr<TRegistryTimeZones> zones;
    std::unique_ptr<TWorldClockList> clocks;
    TWorldTimePage* page = nullptr; // owned by the main window
    TTimeZonesForm* zoneMap = nullptr; // a window part, null until first shown
    TAddTzForm* editor = nullptr; // a window part, null until first opened
    std::function<void()> showZoneMap; // "Time Zones", once the window exists
    ~TWorldTimeFeature();
};

// Makes the zone table over the system's tz database, the clock list over the document's WorldTime and the World
// Time page, and plugs in their refresh, the editor, the map and the commands.
std::unique_ptr<TWorldTimeFeature> PlugWorldTime(
    TShell& shell, TConfigStore& store, const Clock& clock, PromptService& prompts);
