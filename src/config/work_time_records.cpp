/*
 * Accessors for work sessions and projects. Each getter or setter reads or writes one named child
 * value through the base node's typed helpers. The typed views (timer kind, activity flags,
 * running) are built on the integer accessors, and the three child lists are wrapped as collection
 * records.
 */
#include "config/work_time_records.h"

double TXMLASessionType::Started() const
{
    return GetDateTime("Started");
}

void TXMLASessionType::SetStarted(double value) const
{
    SetDateTime("Started", value);
}

double TXMLASessionType::Finished() const
{
    return GetDateTime("Finished");
}

void TXMLASessionType::SetFinished(double value) const
{
    SetDateTime("Finished", value);
}

QString TXMLProjectType::Title() const
{
    return GetText("Title");
}

void TXMLProjectType::SetTitle(const QString& value) const
{
    SetText("Title", value);
}

int TXMLProjectType::Kind() const
{
    return GetInteger("Kind");
}

void TXMLProjectType::SetKind(int value) const
{
    SetInteger("Kind", value);
}

TTimerKind TXMLProjectType::TimerKind() const
{
    // Any Kind other than 0 reads as Automatic, so a stored 2 reads Automatic and SetTimerKind
    // would rewrite it as 1.
    return Kind() == 0 ? TTimerKind::Manual : TTimerKind::Automatic;
}

void TXMLProjectType::SetTimerKind(TTimerKind kind) const
{
    SetKind(kind == TTimerKind::Manual ? 0 : 1);
}

int TXMLProjectType::MouseActivity() const
{
    return GetInteger("MouseActivity");
}

void TXMLProjectType::SetMouseActivity(int value) const
{
    SetInteger("MouseActivity", value);
}

bool TXMLProjectType::MouseActivityOn() const
{
    // Any non-zero value counts as on, not only 1; the same holds for KeybActivityOn.
    return MouseActivity() != 0;
}

int TXMLProjectType::KeybActivity() const
{
    return GetInteger("KeybActivity");
}

void TXMLProjectType::SetKeybActivity(int value) const
{
    SetInteger("KeybActivity", value);
}

bool TXMLProjectType::KeybActivityOn() const
{
    return KeybActivity() != 0;
}

int TXMLProjectType::Status() const
{
    return GetInteger("Status");
}

void TXMLProjectType::SetStatus(int value) const
{
    SetInteger("Status", value);
}

bool TXMLProjectType::IsRunning() const
{
    // Any Status other than 0 means running, while SetRunning writes only 0 or 1.
    return Status() != 0;
}

void TXMLProjectType::SetRunning(bool running) const
{
    SetStatus(running ? 1 : 0);
}

int TXMLProjectType::TimeWorked() const
{
    return GetInteger("TimeWorked");
}

void TXMLProjectType::SetTimeWorked(int value) const
{
    SetInteger("TimeWorked", value);
}

int TXMLProjectType::TimeNow() const
{
    return GetInteger("TimeNow");
}

void TXMLProjectType::SetTimeNow(int value) const
{
    SetInteger("TimeNow", value);
}

// Each list view is built over whatever ChildElement returns for its name.
TXMLProgramsRunningType TXMLProjectType::ProgramsRunning() const
{
    return TXMLProgramsRunningType(ChildElement("ProgramsRunning"));
}

TXMLWorkSessionsType TXMLProjectType::WorkSessions() const
{
    return TXMLWorkSessionsType(ChildElement("WorkSessions"));
}

TXMLProgramsNotRunningType TXMLProjectType::ProgramsNotRunning() const
{
    return TXMLProgramsNotRunningType(ChildElement("ProgramsNotRunning"));
}
