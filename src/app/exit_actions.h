#pragma once

#include "app/ordered_actions.h"

// What features do when the program exits, before the document is saved, in this order. They run only once the
// window has been shown for the first time (before that no feature has started anything).
enum class TExitOrder
{
    AnswerRingingAlarms = 1,
    StopRunningProjects,
    EndSounds,
    StorePlacement,
};

class TExitActions : public TOrderedActions<TExitOrder>
{ };

// What features do when the desktop session ends, before the document is saved. The logout may still be
// cancelled, so nothing here may end what the user started.
enum class TSessionEndOrder
{
    RecordWorkSessions = 1,
    StorePlacement,
};

class TSessionEndActions : public TOrderedActions<TSessionEndOrder>
{ };
