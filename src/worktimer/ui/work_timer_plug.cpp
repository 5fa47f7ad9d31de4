/*
 * Builds the work-timer feature and plugs it into the shell. The first PlugWorkTimer makes the
 * process list, the process control over it, the timer and the page. It gives the page to the
 * shell and hands over to the second overload, which registers the tick steps, the first-show
 * actions, the add command and the exit and session-end actions. Every registered lambda holds the
 * timer or the page by reference, so both must live as long as the shell may call them. Report
 * turns what a step left alone into a thrown EConfigReadError.
 */
#include "worktimer/ui/work_timer_plug.h"

#include "app/config_store.h"
#include "app/ui/shell.h"
#include "config/config_error.h"
#include "platform/process_list.h"
#include "worktimer/activity_recency.h"
#include "worktimer/process_control.h"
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
    // With three timers left alone the text is "The work timer 'A' is not counted: <A's reason>
    // (and 2 more timers)"; only the first timer's title and reason are named.
    QString text = QStringLiteral("The work timer '%1' is %2: %3").arg(timers[0].title, outcome, timers[0].reason);
    if (timers.size() == 2) {
        text += QStringLiteral(" (and one more timer)");
    } else if (timers.size() > 2) {
        text += QStringLiteral(" (and %1 more timers)").arg(timers.size() - 1);
    }
    throw EConfigReadError(text);
}

} // namespace

TWorkTimerFeature::~TWorkTimerFeature() = default;

std::vector<TMenuItem> WorkTimerMenuItems()
{
    return {
        { AddWorkTimerCommand, TMenuPlace::General, 110, QStringLiteral("Add a Work Timer"),
            QStringLiteral("AddWorkTimerItem") },
        { AddWorkTimerCommand, TMenuPlace::Tray, 210, QStringLiteral("Add new Work Timer"),
            QStringLiteral("TrayAddWorkTimerItem") },
    };
}

std::unique_ptr<TWorkTimerFeature> PlugWorkTimer(
    TShell& shell, TConfigStore& store, const Clock& clock, PromptService& prompts, TActivityRecorder& activity)
{
    // Made in the order of the struct's fields: the control refers to the list and the timer to
    // the control, and the fields are destroyed in the reverse order.
    auto feature = std::make_unique<TWorkTimerFeature>();
    feature->processList = CreateProcessList();
    feature->processControl = std::make_unique<TProcessControl>(*feature->processList, clock);
    // The store is asked again at each call, so the timer works on whatever document the store
    // holds at that moment.
    feature->timer = std::make_unique<TWorkTimer>([&store] { return store.Config().WorkTime(); }, clock,
        *feature->processControl, activity.MouseRecency(), activity.KeyboardRecency(), &activity);
    // Asked only when the editor is first made: the answer may take a connection to the display or the bus.
    auto page = std::make_unique<TWorkTimerPage>(
        *feature->timer, *feature->processControl, prompts, [&store] { return store.Config().AppDB(); }, activity);
    // Taken before the move, after which page is empty; from here the shell holds the page.
    feature->page = page.get();
    shell.AddPage(WorkTimerOrder::Page, std::move(page));
    // The file time is asked only when the first-show action runs, not while plugging.
    PlugWorkTimer(shell, *feature->timer, *feature->page, [&store] { return store.LoadedFileTime(); });
    return feature;
}

void PlugWorkTimer(TShell& shell, TWorkTimer& timer, TWorkTimerPage& page, std::function<QDateTime()> savedAt)
{
    TMainTick& tick = shell.Tick();
    // Counting runs at 100, before the rule at 600 and the icons at 700, so the icons show what
    // both steps wrote in the same tick.
    tick.Add(WorkTimerOrder::CountWorkTime, MakeTickStep(QStringLiteral("CountWorkTime"), [&timer] {
        Report(timer.CountWorkTime(), QStringLiteral("not counted"));
    }));
    tick.Add(WorkTimerOrder::CheckAutoTimers, MakeTickStep(QStringLiteral("CheckAutoTimers"), [&timer] {
        Report(timer.CheckAutoTimers(), QStringLiteral("not started or stopped by its rule"));
    }));
    tick.Add(WorkTimerOrder::RefreshWorkIcons,
        MakeTickStep(QStringLiteral("RefreshWorkIcons"), [&page] { page.RefreshWorkIcons(); }));
    // Runs at 300, before FillWorkList at 500, so the list is built from stopped timers. An
    // invalid file time gives no UTC day, and the sessions then end now.
    shell.FirstShow().Add(WorkTimerOrder::StopAllProjects, QStringLiteral("StopAllProjects"),
        [&timer, savedAt = std::move(savedAt)] { timer.StopAllProjects(UtcDayCount(savedAt())); });
    shell.FirstShow().Add(
        WorkTimerOrder::FillWorkList, QStringLiteral("FillWorkList"), [&page] { page.FillWorkList(); });
    // Both menu items carry the same command, so one handler serves the General and the tray menu.
    shell.AddCommand(AddWorkTimerCommand, WorkTimerMenuItems(), [&page] { page.NewWorkTimer(); });
    shell.ExitActions().Add(WorkTimerOrder::StopRunningProjects, QStringLiteral("StopRunningProjects"),
        [&timer] { timer.StopRunningProjects(); });
    shell.SessionEndActions().Add(WorkTimerOrder::RecordWorkSessions, QStringLiteral("RecordWorkSessions"),
        [&timer] { timer.RecordWorkSessions(); });
}
