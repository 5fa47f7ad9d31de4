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

int TXMLProjectType::MouseActivity() const
{
    return GetInteger("MouseActivity");
}

void TXMLProjectType::SetMouseActivity(int value) const
{
    SetInteger("MouseActivity", value);
}

int TXMLProjectType::KeybActivity() const
{
    return GetInteger("KeybActivity");
}

void TXMLProjectType::SetKeybActivity(int value) const
{
    SetInteger("KeybActivity", value);
}

int TXMLProjectType::Status() const
{
    return GetInteger("Status");
}

void TXMLProjectType::SetStatus(int value) const
{
    SetInteger("Status", value);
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
