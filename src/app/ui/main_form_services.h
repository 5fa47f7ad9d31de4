#pragma once

#include "app/command.h"

#include <functional>
#include <vector>

class ActivityMonitor;
class AutoStarter;
class Clock;
class DesktopLauncher;
class PointerButtons;
class PromptService;
class TConfigStore;
class TFirstShowActions;
class TFormPos;
class TMainTick;
class TScheduler;
class TSettingsActions;
class TrayHost;

// What the frame itself works with; all of it outlives the window. Features reach the frame only through its
// seams: their pages (handed to the constructor), their steps of the main tick, their first-show actions and
// PlugCommand.
struct TMainFormServices
{
    const Clock& clock;
    TScheduler& scheduler;
    TConfigStore& store;
    PromptService& prompts;
    ActivityMonitor& activity;
    TMainTick& mainTick; // the frame adds its autosave and status-text steps and runs it once a second
    TFirstShowActions& firstShow; // the frame adds its own steps and runs them at the first showing
    // What features do when the settings are put into effect; ApplySettings runs it first, inside its guard.
    const TSettingsActions* featureSettings = nullptr;
    // The items the features declare in the menus and the tray menu, placed among the frame's own.
    std::vector<TMenuItem> menuItems = {};
    // The frame's own platform helpers; a missing one turns its part off (autostart, web links, snapping,
    // placement).
    AutoStarter* autoStarter = nullptr;
    DesktopLauncher* launcher = nullptr;
    PointerButtons* pointer = nullptr;
    const TFormPos* formPos = nullptr;
    // Whether the desktop shows tray icons; without one, hiding would strand the program, so it minimizes instead.
    // Empty: there is a tray.
    std::function<bool()> trayAvailable = {};
    // Where tray icons can only be status notifier items (Wayland): their host. Neither Qt nor trayAvailable is asked
    // about the tray before it is present. Null: the tray is asked about at once.
    TrayHost* trayHost = nullptr;
    // Windows can be placed by the program (not so on Wayland): placement restores the place, snapping works.
    bool globalPositions = true;
};
