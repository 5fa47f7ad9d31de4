#pragma once

#include "app/ordered_actions.h"

// Where an action stands in the work done when the main window is first shown, in this order. The frame's own
// steps are among them: the periodic tasks start at RegisterTasks.
enum class TFirstShowOrder
{
    HideTabs = 1,
    SelectInitialPage,
    StopAllProjects,
    RegisterTasks,
    FillWorkList,
    UpdateAlarmButtons,
    FillWorldClockList,
    RefreshAlarmList,
};

// The one-time work of the first showing.
class TFirstShowActions : public TOrderedActions<TFirstShowOrder>
{ };
