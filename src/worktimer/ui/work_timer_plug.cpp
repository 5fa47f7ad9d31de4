#include "worktimer/ui/work_timer_plug.h"

#include "app/first_show.h"
#include "app/main_tick.h"
#include "app/ui/main_form.h"
#include "config/config_error.h"
#include "worktimer/ui/work_timer_page.h"
#include "worktimer/work_timer.h"

namespace {

// Timers that a step left as they are fail the step, after it has handled the others: the tick's guard logs it
// and shows it in the status bar once, until the step succeeds again.
void Report(const std::vector<TLeftAlone>& timers, const QString& outcome)
{
    if (timers.empty()) {
        return;
    }
    QString text = QStringLiteral("The work timer '%1' is %2: %3").arg(timers[0].title, outcome, timers[0].reason);
    if (timers.size() == 2) {
        text += QStringLiteral(" (and one more timer)");
    } else if (timers.size() > 2) {
        text += QStringLiteral(" (and %1 more timers)").arg(timers.size() - 1);
    }
    throw EConfigReadError(text);
}

} // namespace

void PlugWorkTimer(TMainForm& form, TMainTick& tick, TFirstShowActions& firstShow, TWorkTimer& timer,
    TWorkTimerPage& page, std::function<QDateTime()> savedAt)
{
    tick.Add(TTickOrder::CountWorkTime, MakeTickStep(QStringLiteral("CountWorkTime"), [&timer] {
        Report(timer.CountWorkTime(), QStringLiteral("not counted"));
    }));
    tick.Add(TTickOrder::CheckAutoTimers, MakeTickStep(QStringLiteral("CheckAutoTimers"), [&timer] {
        Report(timer.CheckAutoTimers(), QStringLiteral("not started or stopped by its rule"));
    }));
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
