#pragma once

#include "app/command.h"
#include "app/exit_actions.h"
#include "app/first_show.h"
#include "app/tick_step.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <vector>

class Clock;
class ProcessList;
class PromptService;
class TActivityRecorder;
class TConfigStore;
class TProcessControl;
class TShell;
class TWorkTimer;
class TWorkTimerPage;

// Where the work timers stand in the shell's orders: counting first in the tick, the rule and the icons after the
// synchronization schedule; at the first showing every timer stopped before anything periodic runs, the list
// filled after; at exit the running timers stopped after the ringing alarms are answered.
namespace WorkTimerOrder {
inline constexpr int Page = 100;
inline constexpr TTickOrder CountWorkTime { 100 };
inline constexpr TTickOrder CheckAutoTimers { 600 };
inline constexpr TTickOrder RefreshWorkIcons { 700 };
inline constexpr TFirstShowOrder StopAllProjects { 300 };
inline constexpr TFirstShowOrder FillWorkList { 500 };
inline constexpr TExitOrder StopRunningProjects { 200 };
inline constexpr TSessionEndOrder RecordWorkSessions { 100 };
} // namespace WorkTimerOrder

inline constexpr TCommand AddWorkTimerCommand { "AddWorkTimer" };

// "Add a Work Timer" in the General menu and "Add new Work Timer" in the tray menu.
std::vector<TMenuItem> WorkTimerMenuItems();

// What the program keeps of the work timers while it runs.
struct TWorkTimerFeature
{
    std::unique_ptr<ProcessList> processList;
    std::unique_ptr<TProcessControl> processControl;
    std::unique_ptr<TWorkTimer> timer;
    TWorkTimerPage* page = nullptr; // owned by the main window
    ~TWorkTimerFeature();
};

// Makes the work timers over the document's WorkTime and plugs them in, page included. activity: the mouse and
// keyboard reports the automatic rule reads.
std::unique_ptr<TWorkTimerFeature> PlugWorkTimer(
    TShell& shell, TConfigStore& store, const Clock& clock, PromptService& prompts, TActivityRecorder& activity);

// Plugs made timers and their page (added by the caller) into the shell: steps, first-show actions, commands,
// exit and session-end actions. savedAt: when the loaded document was written.
void PlugWorkTimer(TShell& shell, TWorkTimer& timer, TWorkTimerPage& page, std::function<QDateTime()> savedAt);
