#include "worktimer/work_timer.h"

#include "config/config_error.h"
#include "platform/clock.h"
#include "worktimer/activity_recency.h"
#include "worktimer/process_control.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double SecondsPerDay = 86400;
constexpr int MaxSeconds = std::numeric_limits<int>::max();

int OneSecondMore(int seconds)
{
    return seconds < MaxSeconds ? seconds + 1 : MaxSeconds;
}

} // namespace

TTimerKind TimerKind(const TXMLProjectType& project)
{
    return project.Kind() == 0 ? TTimerKind::Manual : TTimerKind::Automatic;
}

std::optional<double> UtcDayCount(const QDateTime& moment)
{
    constexpr double UnixEpochDays = 25569; // 1 January 1970
    if (!moment.isValid()) {
        return std::nullopt;
    }
    return UnixEpochDays + static_cast<double>(moment.toMSecsSinceEpoch()) / 86400000.0;
}

TWorkTimer::TWorkTimer(std::function<TXMLWorkTimeType()> projects, const Clock& clock, TProcessControl& processes,
    TActivityRecency& mouse, TActivityRecency& keyboard)
    : m_projects(std::move(projects))
    , m_clock(clock)
    , m_processes(processes)
    , m_mouse(mouse)
    , m_keyboard(keyboard)
{ }

void TWorkTimer::CountWorkTime()
{
    for (const TXMLProjectType& project : Projects()) {
        try {
            if (project.Status() == 0) {
                continue;
            }
            const int worked = project.TimeWorked();
            const int total = project.TimeNow();
            project.SetTimeWorked(OneSecondMore(worked));
            project.SetTimeNow(OneSecondMore(total));
        } catch (const EConfigError&) {
            continue; // a damaged project costs only itself
        }
    }
    Q_EMIT Counted();
}

bool TWorkTimer::AnyProgramRunning(bool start, const TXMLNameList& names)
{
    for (const QString& name : names) {
        if (m_processes.IsProcessRunning(name)) {
            return true;
        }
    }
    return start;
}

bool TWorkTimer::RuleHolds(const TXMLProjectType& project, std::uint32_t now)
{
    // The activity is asked first: it costs nothing, and when it fails no process list is needed.
    if (project.MouseActivity() != 0 && !m_mouse.IsRecent(now)) {
        return false;
    }
    if (project.KeybActivity() != 0 && !m_keyboard.IsRecent(now)) {
        return false;
    }
    return AnyProgramRunning(false, project.ProgramsRunning())
        && !AnyProgramRunning(false, project.ProgramsNotRunning());
}

void TWorkTimer::CheckAutoTimers()
{
    const std::uint32_t now = m_clock.TickCount();
    m_mouse.Observe(now);
    m_keyboard.Observe(now);
    bool changed = false;
    for (const TXMLProjectType& project : Projects()) {
        try {
            if (TimerKind(project) == TTimerKind::Manual) {
                continue;
            }
            const bool wasRunning = project.Status() != 0;
            const bool running = RuleHolds(project, now);
            SetProjectRunning(project, running);
            if (!running) {
                project.SetTimeWorked(0); // after the stop, which recorded the count
            }
            changed = changed || running != wasRunning;
        } catch (const EConfigError&) {
            continue;
        }
    }
    if (changed) {
        Q_EMIT StatusChanged();
    }
}

void TWorkTimer::AddSession(const TXMLProjectType& project, double finished, int seconds) const
{
    const TXMLASessionType session = project.WorkSessions().Add();
    session.SetStarted(finished - seconds / SecondsPerDay);
    session.SetFinished(finished);
}

void TWorkTimer::SetProjectRunning(const TXMLProjectType& project, bool running) const
{
    if (project.Status() != 0 && !running) {
        AddSession(project, m_clock.LocalNow(), project.TimeWorked());
    }
    project.SetStatus(running ? 1 : 0);
}

bool TWorkTimer::StartStop(const TXMLProjectType& project) const
{
    try {
        if (TimerKind(project) != TTimerKind::Manual) {
            return false;
        }
        const bool running = project.Status() == 0;
        project.TimeWorked(); // a count that cannot be read stops nothing half way
        SetProjectRunning(project, running);
        if (running) {
            project.SetTimeWorked(0);
        }
        return true;
    } catch (const EConfigError&) {
        return false;
    }
}

void TWorkTimer::StopAllProjects(std::optional<double> savedUtc) const
{
    const double localNow = m_clock.LocalNow();
    // The save's moment in local days: now less the time since the save, never in the future.
    const double saved = savedUtc ? localNow - std::max(0.0, m_clock.UtcNow() - *savedUtc) : localNow;
    for (const TXMLProjectType& project : Projects()) {
        try {
            if (project.Status() != 0) {
                if (const int worked = project.TimeWorked(); worked > 0) {
                    AddSession(project, saved, worked);
                    project.SetTimeWorked(0);
                }
            }
        } catch (const EConfigError&) {
            // Only stopped: the counts cannot tell what the session was.
        }
        project.SetStatus(0);
    }
}

void TWorkTimer::StopRunningProjects() const
{
    for (const TXMLProjectType& project : Projects()) {
        try {
            if (project.Status() == 0) {
                continue;
            }
            const TTimerKind kind = TimerKind(project);
            SetProjectRunning(project, false);
            if (kind == TTimerKind::Automatic) {
                project.SetTimeWorked(0);
            }
        } catch (const EConfigError&) {
            continue; // left running: the next start records it from the saved counts
        }
    }
}

void TWorkTimer::RecordWorkSessions() const
{
    const double now = m_clock.LocalNow();
    for (const TXMLProjectType& project : Projects()) {
        try {
            if (project.Status() == 0) {
                continue;
            }
            AddSession(project, now, project.TimeWorked());
            project.SetTimeWorked(0);
        } catch (const EConfigError&) {
            continue;
        }
    }
}
