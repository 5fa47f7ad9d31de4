#include "worktimer/ui/work_timer_plug.h"

#include "app/first_show.h"
#include "app/main_tick.h"
#include "app/ui/main_form.h"
#include "worktimer/ui/work_timer_page.h"
#include "worktimer/work_timer.h"

void PlugWorkTimer(TMainForm& form, TMainTick& tick, TFirstShowActions& firstShow, TWorkTimer& timer,
    TWorkTimerPage& page, std::function<QDateTime()> savedAt)
{
    tick.Add(
        TTickOrder::CountWorkTime, MakeTickStep(QStringLiteral("CountWorkTime"), [&timer] { timer.CountWorkTime(); }));
    tick.Add(TTickOrder::CheckAutoTimers,
        MakeTickStep(QStringLiteral("CheckAutoTimers"), [&timer] { timer.CheckAutoTimers(); }));
    tick.Add(TTickOrder::RefreshWorkIcons,
        MakeTickStep(QStringLiteral("RefreshWorkIcons"), [&page] { page.RefreshWorkIcons(); }));
    firstShow.Add(TFirstShowOrder::StopAllProjects, QStringLiteral("StopAllProjects"),
        [&timer, savedAt = std::move(savedAt)] { timer.StopAllProjects(UtcDayCount(savedAt())); });
    firstShow.Add(TFirstShowOrder::FillWorkList, QStringLiteral("FillWorkList"), [&page] { page.FillWorkList(); });
    form.PlugCommand(TCommand::AddWorkTimer, [&page] { page.NewWorkTimer(); });
    form.ExitActions().Add(TExitOrder::StopRunningProjects, QStringLiteral("StopRunningProjects"),
        [&timer] { timer.StopRunningProjects(); });
    form.SessionEndActions().Add(TSessionEndOrder::RecordWorkSessions, QStringLiteral("RecordWorkSessions"),
        [&timer] { timer.RecordWorkSessions(); });
}
