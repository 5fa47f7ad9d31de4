#pragma once

#include "app/command.h"

#include <functional>
#include <memory>
#include <vector>

class Clock;
class TShell;
class TStopwatch;
class TStopwatchForm;

inline constexpr TCommand StopWatchCommand { "StopWatch" };

// "Stop Watch" in the Extras menu, first.
std::vector<TMenuItem> StopwatchMenuItems();

// What the program keeps of the stop watch while it runs; its window is made when first opened, once the main
// window exists, and dies before the main window.
struct TStopwatchFeature
{
    std::unique_ptr<TStopwatch> stopwatch;
    TStopwatchForm* form = nullptr; // a window part, null until first opened
    std::function<void()> showForm; // "Stop Watch", once the main window exists
    ~TStopwatchFeature();
};

// Makes the stop watch and plugs in its command; its window is a top-level one of its own, so hiding the main
// window to the tray leaves it where it is.
std::unique_ptr<TStopwatchFeature> PlugStopwatch(TShell& shell, const Clock& clock);
