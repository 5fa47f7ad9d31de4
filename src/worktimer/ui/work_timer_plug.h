#pragma once

#include <QDateTime>

#include <functional>

class TFirstShowActions;
class TMainForm;
class TMainTick;
class TWorkTimer;
class TWorkTimerPage;

// Plugs the work timers into the main window: counting first in the tick, the rule and the icons after the
// synchronization schedule; at the first showing every timer stopped (recording what the last save held running)
// and the list filled; "Add a Work Timer" and "Add new Work Timer"; at exit every running timer stopped, at the end
// of the desktop session its work session recorded. savedAt: when the loaded document was written.
void PlugWorkTimer(TMainForm& form, TMainTick& tick, TFirstShowActions& firstShow, TWorkTimer& timer,
    TWorkTimerPage& page, std::function<QDateTime()> savedAt);
