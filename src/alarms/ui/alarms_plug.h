#pragma once

#include "app/command.h"
#include "app/exit_actions.h"
#include "app/first_show.h"
#include "app/tick_step.h"

#include <QString>

#include <memory>
#include <vector>

class Clock;
class PromptService;
class TAlarmCheck;
class TAlarmList;
class TAlarmsPage;
class TConfigStore;
class TShell;
class TSoundPlayer;

// Where the alarms stand in the shell's orders: the check after the work timers' rule and icons; at the first
// showing the buttons after the work list, the list after the world clocks; at exit the ringing alarms answered
// first of all.
namespace AlarmsOrder {
inline constexpr int Page = 200;
inline constexpr TTickOrder CheckAlarms { 800 };
inline constexpr TFirstShowOrder UpdateAlarmButtons { 600 };
inline constexpr TFirstShowOrder RefreshAlarmList { 800 };
inline constexpr TExitOrder AnswerRingingAlarms { 100 };
} // namespace AlarmsOrder

inline constexpr TCommand AddAlarmCommand { "AddAlarm" };

// "Add an Alarm" in the General menu and "Add new Alarm" in the tray menu.
std::vector<TMenuItem> AlarmsMenuItems();

// What the program keeps of the alarms while it runs. The ringing list and the check are made once the main
// window exists (each ringing alarm has a parentless window of its own, so dialogs modal to the main window leave
// it answerable) and die before it.
struct TAlarmsFeature
{
    TAlarmsPage* page = nullptr; // owned by the main window
    TAlarmList* list = nullptr; // a window part, null until the window exists
    TAlarmCheck* check = nullptr; // a window part, null until the window exists
};

// Makes the Alarms page over the document's Alarm and plugs in the check once a second, the ringing list and the
// "Add" commands; alarms ring through player. soundFolder: where the shipped alarm sound lies.
std::unique_ptr<TAlarmsFeature> PlugAlarms(TShell& shell, TConfigStore& store, const Clock& clock,
    PromptService& prompts, TSoundPlayer& player, const QString& soundFolder);
