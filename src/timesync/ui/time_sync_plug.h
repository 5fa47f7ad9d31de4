#pragma once

#include "app/tick_step.h"

#include <memory>

class Clock;
class DesktopLauncher;
class TConfigStore;
class TShell;
class TTimeSync;

// Where time synchronization stands in the shell's orders: its schedule right after the autosave.
namespace TimeSyncOrder {
inline constexpr int Page = 500;
inline constexpr TTickOrder CheckSyncSchedule { 500 };
} // namespace TimeSyncOrder

// What the program keeps of time synchronization while it runs: the controller with its worker thread.
struct TTimeSyncFeature
{
    std::unique_ptr<TTimeSync> sync;
    ~TTimeSyncFeature();
};

// Makes the controller over the document's TimeSync (SNTP through the system's socket, zone and clock setter),
// records each synchronization's time in the document, and plugs in its schedule and the Time Sync page.
// launcher: opens the desktop's date-and-time and network settings from the page's links.
std::unique_ptr<TTimeSyncFeature> PlugTimeSync(
    TShell& shell, TConfigStore& store, const Clock& clock, DesktopLauncher& launcher);
