#pragma once

#include "config/work_time_records.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ActivityMonitor;
class Clock;
class TActivityRecency;
class TProcessControl;

// A moment as UTC days since 30 December 1899; nothing for an invalid one.
std::optional<double> UtcDayCount(const QDateTime& moment);

// A timer that a step left as it is: its title, and the value that could not be read ("its TimeNow '12x' is not
// a valid integer value").
struct TLeftAlone
{
    QString title;
    QString reason;
};

// The counting of the work timers (the projects of the document): the steps of the main tick, the automatic rule,
// and the one place where a timer starts and stops. Every step reads all that it needs of a project before it
// writes anything: a project whose Kind, Status, TimeWorked or TimeNow (an automatic one's MouseActivity or
// KeybActivity too) cannot be read is left exactly as it is, and the other projects go on. The steps that can tell
// the user return such projects as "'Title' (its Element '...' is not a valid ...)". The steps of the tick keep what
// they read of each project (whether it runs, its kind, its rule) and read it again only when something other than
// their own writing changed under the document's WorkTime element; the counts of a timer they change are read afresh.
class TWorkTimer : public QObject
{
    Q_OBJECT

public:
    // input: hooked while an automatic timer that reads the document asks for mouse or keyboard input, unhooked
    // when none is left (checked whenever the steps read the projects again); none: input is never watched here.
    TWorkTimer(std::function<TXMLWorkTimeType()> projects, const Clock& clock, TProcessControl& processes,
        TActivityRecency& mouse, TActivityRecency& keyboard, ActivityMonitor* input = nullptr);

    TXMLWorkTimeType Projects() const { return m_projects(); }

    // One second more for every running timer, up to 2147483647; then Counted. Returns the running timers it
    // could not count.
    std::vector<TLeftAlone> CountWorkTime();
    // Starts and stops every automatic timer by its rule; stopped timers' session counts become 0. Returns the
    // timers it left as they are: automatic ones, and those whose kind cannot be read.
    std::vector<TLeftAlone> CheckAutoTimers();

    // Starts or stops a timer; a running timer that stops records its work session, ending now and starting
    // TimeWorked seconds earlier. May throw EConfigError, having changed nothing. For the editor, which rewrites
    // the project afterwards.
    void SetProjectRunning(const TXMLProjectType& project, bool running) const;
    // The Start/Stop button on a manual timer; a started one begins a new session count. False for an automatic
    // timer or when one of its counts cannot be read (nothing changed).
    bool StartStop(const TXMLProjectType& project) const;

    // At start-up: every timer stopped. One that ran when the document was last saved records its work session
    // as that save knew it, ending at savedUtc (UTC days; the loaded file's time) but never after now. One whose
    // counts cannot be read stays as it is, running or not.
    void StopAllProjects(std::optional<double> savedUtc) const;
    // At exit: every running timer stops as its Stop or rule would, recording its work session.
    void StopRunningProjects() const;
    // At the end of the desktop session, which may still be cancelled: every running timer records its work
    // session so far and runs on with a session count of 0.
    void RecordWorkSessions() const;

Q_SIGNALS:
    // CountWorkTime ran: what the panel shows may have changed.
    void Counted();
    // A timer started or stopped outside the page's own buttons.
    void StatusChanged();

private:
    // What the steps of the tick know of a project.
    struct TKnownProject
    {
        TXMLProjectType project;
        std::optional<bool> running {}; // none when its Status cannot be read
        std::optional<TTimerKind> kind {};
        std::optional<QString> damage {}; // why the rule leaves it alone: its Kind, or an automatic one's counts
        bool mouse = false; // an automatic timer's activity flags
        bool keyboard = false;
        bool countZero = false; // its TimeWorked holds 0
        std::optional<QStringList> programs {}; // each list read at the rule's first need of it
        std::optional<QStringList> notPrograms {};
    };

    // The projects as the steps know them, read again when the WorkTime element changed since they were read.
    std::vector<TKnownProject>& KnownProjects();
    // After a step's own writes, which leave what it knows true.
    void KeepKnownProjects();
    // Hooks or unhooks the input monitor for what the known projects ask.
    void WatchInput();

    // The rule of an automatic timer at this moment: a program of its running list runs, none of its not-running
    // list does, and the input its flags ask for was used within the last 15 s.
    bool RuleHolds(TKnownProject& known, std::uint32_t now);
    bool AnyProgramRunning(const QStringList& names) const;
    // Starts or stops an automatic timer by the rule's answer, from a fresh reading of its counts.
    bool FollowRule(TKnownProject& known, bool running);
    void AddSession(const TXMLProjectType& project, double finished, int seconds) const;

    std::function<TXMLWorkTimeType()> m_projects;
    const Clock& m_clock;
    TProcessControl& m_processes;
    TActivityRecency& m_mouse;
    TActivityRecency& m_keyboard;
    ActivityMonitor* const m_input;
    bool m_inputHooked = false;
    std::vector<TKnownProject> m_known;
    TXMLWorkTimeType m_knownFrom; // the collection m_known was read from, at m_knownRevision
    std::uint64_t m_knownRevision = 0;
    std::optional<std::uint64_t> m_knownStamp; // the document change stamp at m_knownRevision
};
