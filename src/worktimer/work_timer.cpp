#include "worktimer/work_timer.h"

#include "config/config_error.h"
#include "moment/date_time.h"
#include "platform/clock.h"
#include "worktimer/activity_recency.h"
#include "worktimer/process_control.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int MaxSeconds = std::numeric_limits<int>::max();

int OneSecondMore(int seconds)
{
    return seconds < MaxSeconds ? seconds + 1 : MaxSeconds;
}

// A read of one value whose failure names the element.
template <typename Read> auto Named(const char* element, Read read)
{
    try {
        return read();
    } catch (const EConfigReadError& error) {
        throw EConfigReadError(QStringLiteral("its %1 %2").arg(QLatin1String(element), error.Message()));
    }
}

// A project's state as every step needs it. Reading all of it before anything is written is what leaves a
// project with an unreadable value exactly as it is.
struct TCounts
{
    TTimerKind kind = TTimerKind::Manual;
    bool mouse = false; // an automatic timer's activity flags; a manual one's are never read
    bool keyboard = false;
    bool running = false;
    int worked = 0;
    int total = 0;
};

TCounts ReadCounts(const TXMLProjectType& project)
{
    TCounts counts;
    counts.kind = Named("Kind", [&] { return project.TimerKind(); });
    if (counts.kind == TTimerKind::Automatic) {
        counts.mouse = Named("MouseActivity", [&] { return project.MouseActivityOn(); });
        counts.keyboard = Named("KeybActivity", [&] { return project.KeybActivityOn(); });
    }
    counts.running = Named("Status", [&] { return project.IsRunning(); });
    counts.worked = Named("TimeWorked", [&] { return project.TimeWorked(); });
    counts.total = Named("TimeNow", [&] { return project.TimeNow(); });
    return counts;
}

bool IsRunning(const TXMLProjectType& project)
{
    return Named("Status", [&] { return project.IsRunning(); });
}

TLeftAlone LeftAlone(const TXMLProjectType& project, const EConfigError& error)
{
    return TLeftAlone { project.Title(), error.Message() };
}

} // namespace

std::optional<double> UtcDayCount(const QDateTime& moment)
{
    const std::optional<TDateTime> utc = TDateTime::UtcOf(moment);
    return utc ? std::optional<double>(utc->Days()) : std::nullopt;
}

TWorkTimer::TWorkTimer(std::function<TXMLWorkTimeType()> projects, const Clock& clock, TProcessControl& processes,
    TActivityRecency& mouse, TActivityRecency& keyboard)
    : m_projects(std::move(projects))
    , m_clock(clock)
    , m_processes(processes)
    , m_mouse(mouse)
    , m_keyboard(keyboard)
{ }

std::vector<TLeftAlone> TWorkTimer::CountWorkTime()
{
    std::vector<TLeftAlone> leftAlone;
    for (const TXMLProjectType& project : Projects()) {
        bool running = false;
        try {
            running = IsRunning(project);
            if (!running) {
                continue;
            }
            const TCounts counts = ReadCounts(project);
            project.SetTimeWorked(OneSecondMore(counts.worked));
            project.SetTimeNow(OneSecondMore(counts.total));
        } catch (const EConfigError& error) {
            if (running) {
                leftAlone.push_back(LeftAlone(project, error)); // running, and not counted
            }
        }
    }
    Q_EMIT Counted();
    return leftAlone;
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

bool TWorkTimer::RuleHolds(const TXMLProjectType& project, bool mouse, bool keyboard, std::uint32_t now)
{
    // The activity is asked first: it costs nothing, and when it fails no process list is needed.
    if ((mouse && !m_mouse.IsRecent(now)) || (keyboard && !m_keyboard.IsRecent(now))) {
        return false;
    }
    return AnyProgramRunning(false, project.ProgramsRunning())
        && !AnyProgramRunning(false, project.ProgramsNotRunning());
}

std::vector<TLeftAlone> TWorkTimer::CheckAutoTimers()
{
    const std::uint32_t now = m_clock.TickCount();
    m_mouse.Observe(now);
    m_keyboard.Observe(now);
    bool changed = false;
    std::vector<TLeftAlone> leftAlone;
    for (const TXMLProjectType& project : Projects()) {
        try {
            if (Named("Kind", [&] { return project.TimerKind(); }) == TTimerKind::Manual) {
                continue;
            }
            const TCounts counts = ReadCounts(project);
            const bool running = RuleHolds(project, counts.mouse, counts.keyboard, now);
            if (counts.running && !running) {
                AddSession(project, m_clock.LocalNow(), counts.worked);
            }
            if (running != counts.running) {
                project.SetRunning(running);
                changed = true;
            }
            if (!running && counts.worked != 0) {
                project.SetTimeWorked(0); // after the stop, which recorded the count
            }
        } catch (const EConfigError& error) {
            leftAlone.push_back(LeftAlone(project, error));
        }
    }
    if (changed) {
        Q_EMIT StatusChanged();
    }
    return leftAlone;
}

void TWorkTimer::AddSession(const TXMLProjectType& project, double finished, int seconds) const
{
    const TXMLASessionType session = project.WorkSessions().Add();
    session.SetStarted(finished - seconds / static_cast<double>(SecondsPerDay));
    session.SetFinished(finished);
}

void TWorkTimer::SetProjectRunning(const TXMLProjectType& project, bool running) const
{
    if (project.IsRunning() && !running) {
        AddSession(project, m_clock.LocalNow(), project.TimeWorked());
    }
    project.SetRunning(running);
}

bool TWorkTimer::StartStop(const TXMLProjectType& project) const
{
    try {
        const TCounts counts = ReadCounts(project);
        if (counts.kind != TTimerKind::Manual) {
            return false;
        }
        if (counts.running) {
            AddSession(project, m_clock.LocalNow(), counts.worked);
        } else {
            project.SetTimeWorked(0);
        }
        project.SetRunning(!counts.running);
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
            if (!IsRunning(project)) {
                continue;
            }
            const TCounts counts = ReadCounts(project);
            if (counts.worked > 0) {
                AddSession(project, saved, counts.worked);
                project.SetTimeWorked(0);
            }
            project.SetRunning(false);
        } catch (const EConfigError&) {
            continue; // left as it is: the counts cannot tell what the session was
        }
    }
}

void TWorkTimer::StopRunningProjects() const
{
    for (const TXMLProjectType& project : Projects()) {
        try {
            if (!IsRunning(project)) {
                continue;
            }
            const TCounts counts = ReadCounts(project);
            AddSession(project, m_clock.LocalNow(), counts.worked);
            project.SetRunning(false);
            if (counts.kind == TTimerKind::Automatic) {
                project.SetTimeWorked(0);
            }
        } catch (const EConfigError&) {
            continue; // left as it is, running
        }
    }
}

void TWorkTimer::RecordWorkSessions() const
{
    const double now = m_clock.LocalNow();
    for (const TXMLProjectType& project : Projects()) {
        try {
            if (!IsRunning(project)) {
                continue;
            }
            const TCounts counts = ReadCounts(project);
            AddSession(project, now, counts.worked);
            project.SetTimeWorked(0);
        } catch (const EConfigError&) {
            continue;
        }
    }
}
