/*
 * Keeps the document's work timers counting, runs the automatic start-and-stop rule and records
 * work sessions when timers stop. Each step reads a project's values before it writes any, and an
 * EConfigError from a read leaves that project untouched and becomes a TLeftAlone entry, with
 * Named putting the element's name before the message. The tick steps share m_known, which
 * KnownProjects rebuilds only when the change stamp and the WorkTime section's revision show a
 * write the steps did not make. After their own writes the steps call KeepKnownProjects, so those
 * writes do not force a rebuild. WatchInput hooks or unhooks the input monitor after each rebuild.
 */
#include "worktimer/work_timer.h"

#include "config/config_error.h"
#include "moment/date_time.h"
#include "platform/activity_monitor.h"
#include "platform/clock.h"
#include "worktimer/activity_recency.h"
#include "worktimer/process_control.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int MaxSeconds = std::numeric_limits<int>::max();

// Saturates instead of overflowing: 2147483647 stays 2147483647.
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
    // Kind is read first because the activity flags are read only for an automatic timer, so an
    // unreadable flag on a manual timer never fails the read.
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

QStringList ProgramNames(const TXMLNameList& names)
{
    QStringList list;
    for (const QString& name : names) {
        list.append(name);
    }
    return list;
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
    TActivityRecency& mouse, TActivityRecency& keyboard, ActivityMonitor* input)
    : m_projects(std::move(projects))
    , m_clock(clock)
    , m_processes(processes)
    , m_mouse(mouse)
    , m_keyboard(keyboard)
    , m_input(input)
{ }

std::vector<TWorkTimer::TKnownProject>& TWorkTimer::KnownProjects()
{
    if (m_knownStamp == TXMLNode::ChangeStamp()) {
        return m_known; // no document has changed at all
    }
    const TXMLWorkTimeType projects = Projects();
    // The stamp moved, but the same WorkTime collection at the same revision means the writes were
    // elsewhere, so only the new stamp is adopted.
    if (projects == m_knownFrom && projects.SectionRevision() == m_knownRevision) {
        m_knownStamp = TXMLNode::ChangeStamp();
        return m_known;
    }
    // A rebuild also drops the cached program lists, so the rule reads them again at its next
    // need.
    m_known.clear();
    for (const TXMLProjectType& project : projects) {
        TKnownProject& known = m_known.emplace_back(TKnownProject { project });
        try {
            // Status is read apart from Kind, so a running timer with a damaged Kind is still
            // tried by CountWorkTime, and reported there.
            known.running = IsRunning(project);
        } catch (const EConfigError&) {
            // Neither counted nor stopped; the rule reports it below when it is automatic.
        }
        try {
            known.kind = Named("Kind", [&] { return project.TimerKind(); });
            if (*known.kind == TTimerKind::Automatic) {
                const TCounts counts = ReadCounts(project);
                known.mouse = counts.mouse;
                known.keyboard = counts.keyboard;
                known.countZero = counts.worked == 0;
            }
        } catch (const EConfigError& error) {
            // Any damage, an unreadable Kind on a manual timer included, makes CheckAutoTimers
            // report the project on each call until the projects are read again.
            known.damage = error.Message();
        }
    }
    m_knownFrom = projects;
    // Without this, the stamp moved by that reading would force another rebuild at the next step.
    KeepKnownProjects(); // reading has added any child a project lacked
    WatchInput();
    return m_known;
}

void TWorkTimer::WatchInput()
{
    if (!m_input) {
        return;
    }
    // Wanted only while an automatic, undamaged timer has a mouse or keyboard flag. The monitor is
    // called only when that answer changes, so repeated rebuilds do not hook it twice.
    const bool wanted = std::any_of(m_known.begin(), m_known.end(), [](const TKnownProject& known) {
        return known.kind == TTimerKind::Automatic && !known.damage && (known.mouse || known.keyboard);
    });
    if (wanted == m_inputHooked) {
        return;
    }
    m_inputHooked = wanted;
    if (wanted) {
        m_input->SetHook();
    } else {
        m_input->UnsetHook();
    }
}

void TWorkTimer::KeepKnownProjects()
{
    // Otherwise the writes since the last keep are taken as the step's own, and the section's
    // current revision becomes the one the cache matches.
    if (m_knownStamp == TXMLNode::ChangeStamp()) {
        return; // nothing was written since
    }
    m_knownRevision = m_knownFrom.SectionRevision();
    m_knownStamp = TXMLNode::ChangeStamp();
}

std::vector<TLeftAlone> TWorkTimer::CountWorkTime()
{
    std::vector<TLeftAlone> leftAlone;
    for (const TKnownProject& known : KnownProjects()) {
        // A Status that could not be read counts as stopped: such a timer is neither counted nor
        // reported here.
        if (!known.running.value_or(false)) {
            continue;
        }
        try {
            // The counts are read afresh, so the value is increased from what the document holds
            // now, not from the cache; both are read before either is written.
            const TCounts counts = ReadCounts(known.project);
            known.project.SetTimeWorked(OneSecondMore(counts.worked));
            known.project.SetTimeNow(OneSecondMore(counts.total));
        } catch (const EConfigError& error) {
            leftAlone.push_back(LeftAlone(known.project, error)); // running, and not counted
        }
    }
    KeepKnownProjects(); // before anyone hears of the counting and reads the document
    Q_EMIT Counted();
    return leftAlone;
}

bool TWorkTimer::AnyProgramRunning(const QStringList& names) const
{
    return std::any_of(
        names.cbegin(), names.cend(), [this](const QString& name) { return m_processes.IsProcessRunning(name); });
}

// With the mouse flag on and no recent mouse use the answer is false at once. An empty running
// list never holds, since no program of it can run.
bool TWorkTimer::RuleHolds(TKnownProject& known, std::uint32_t now)
{
    // The activity is asked first: it costs nothing, and when it fails no process list is needed.
    if ((known.mouse && !m_mouse.IsRecent(now)) || (known.keyboard && !m_keyboard.IsRecent(now))) {
        return false;
    }
    // Each list is read once per rebuild of m_known and then kept in the known project.
    if (!known.programs) {
        known.programs = ProgramNames(known.project.ProgramsRunning());
    }
    if (!AnyProgramRunning(*known.programs)) {
        return false;
    }
    if (!known.notPrograms) {
        known.notPrograms = ProgramNames(known.project.ProgramsNotRunning());
    }
    return !AnyProgramRunning(*known.notPrograms);
}

bool TWorkTimer::FollowRule(TKnownProject& known, bool running)
{
    const TCounts counts = ReadCounts(known.project);
    if (counts.running && !running) {
        AddSession(known.project, m_clock.LocalNow(), counts.worked);
    }
    const bool changed = running != counts.running;
    if (changed) {
        known.project.SetRunning(running);
    }
    // A running timer at 300 seconds whose rule fails gets a 300-second session ending now, Status
    // off and TimeWorked 0. A stopped timer with a leftover count only has its count set to 0.
    if (!running && counts.worked != 0) {
        known.project.SetTimeWorked(0); // after the stop, which recorded the count
    }
    // The cache now matches what was written, so later ticks skip this timer until the rule's
    // answer changes.
    known.running = running;
    known.countZero = !running;
    return changed;
}

std::vector<TLeftAlone> TWorkTimer::CheckAutoTimers()
{
    // Both recencies are observed once, before the loop, so every timer's rule is judged at the
    // same tick count.
    const std::uint32_t now = m_clock.TickCount();
    m_mouse.Observe(now);
    m_keyboard.Observe(now);
    bool changed = false;
    std::vector<TLeftAlone> leftAlone;
    for (TKnownProject& known : KnownProjects()) {
        if (known.damage) {
            leftAlone.push_back(TLeftAlone { known.project.Title(), *known.damage });
            continue;
        }
        if (known.kind != TTimerKind::Automatic) {
            continue;
        }
        const bool running = RuleHolds(known, now);
        // A stopped timer whose count is not 0, say 5 after an edit, is not skipped: FollowRule
        // then sets its count to 0.
        if (running == known.running && (running || known.countZero)) {
            continue; // nothing to write
        }
        try {
            // FollowRule stands first in the or, so it is called for each timer even after an
            // earlier one has changed.
            changed = FollowRule(known, running) || changed;
        } catch (const EConfigError& error) {
            leftAlone.push_back(LeftAlone(known.project, error));
        }
    }
    KeepKnownProjects(); // before anyone hears of the change and reads the document
    if (changed) {
        Q_EMIT StatusChanged();
    }
    return leftAlone;
}

void TWorkTimer::AddSession(const TXMLProjectType& project, double finished, int seconds) const
{
    const TXMLASessionType session = project.WorkSessions().Add();
    // The start is the finish less the seconds, as a fraction of a day: 3600 seconds start
    // 3600/SecondsPerDay days before finished.
    session.SetStarted(finished - seconds / static_cast<double>(SecondsPerDay));
    session.SetFinished(finished);
}

void TWorkTimer::SetProjectRunning(const TXMLProjectType& project, bool running) const
{
    // These reads go straight to the project, so a read failure throws before anything is written.
    // Stopping a timer that is not running adds no session.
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
            // Starting sets the count to 0, so a new session begins at 0. Stopping keeps the
            // count, so the stopped timer still holds the length of the session just ended.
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
            // A timer with nothing counted stops without a session.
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
            // Unlike the start-up stop, a session is recorded even when the count is 0. Only an
            // automatic timer's count is reset, as FollowRule does; a manual one keeps it, as
            // StartStop does.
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
            // Status is not written: the timer keeps running from a count of 0.
            AddSession(project, now, counts.worked);
            project.SetTimeWorked(0);
        } catch (const EConfigError&) {
            continue;
        }
    }
}
