#include "config/work_time_records.h"

double TXMLASessionType::Started() const
{
    return GetDateTime(QStringLiteral("Started"));
}

void TXMLASessionType::SetStarted(double value) const
{
    SetDateTime(QStringLiteral("Started"), value);
}

double TXMLASessionType::Finished() const
{
    return GetDateTime(QStringLiteral("Finished"));
}

void TXMLASessionType::SetFinished(double value) const
{
    SetDateTime(QStringLiteral("Finished"), value);
}

QString TXMLProjectType::Title() const
{
    return GetText(QStringLiteral("Title"));
}

void TXMLProjectType::SetTitle(const QString& value) const
{
    SetText(QStringLiteral("Title"), value);
}

int TXMLProjectType::Kind() const
{
    return GetInteger(QStringLiteral("Kind"));
}

void TXMLProjectType::SetKind(int value) const
{
    SetInteger(QStringLiteral("Kind"), value);
}

int TXMLProjectType::MouseActivity() const
{
    return GetInteger(QStringLiteral("MouseActivity"));
}

void TXMLProjectType::SetMouseActivity(int value) const
{
    SetInteger(QStringLiteral("MouseActivity"), value);
}

int TXMLProjectType::KeybActivity() const
{
    return GetInteger(QStringLiteral("KeybActivity"));
}

void TXMLProjectType::SetKeybActivity(int value) const
{
    SetInteger(QStringLiteral("KeybActivity"), value);
}

int TXMLProjectType::Status() const
{
    return GetInteger(QStringLiteral("Status"));
}

void TXMLProjectType::SetStatus(int value) const
{
    SetInteger(QStringLiteral("Status"), value);
}

int TXMLProjectType::TimeWorked() const
{
    return GetInteger(QStringLiteral("TimeWorked"));
}

void TXMLProjectType::SetTimeWorked(int value) const
{
    SetInteger(QStringLiteral("TimeWorked"), value);
}

int TXMLProjectType::TimeNow() const
{
    return GetInteger(QStringLiteral("TimeNow"));
}

void TXMLProjectType::SetTimeNow(int value) const
{
    SetInteger(QStringLiteral("TimeNow"), value);
}

TXMLProgramsRunningType TXMLProjectType::ProgramsRunning() const
{
    return TXMLProgramsRunningType(ChildElement(QStringLiteral("ProgramsRunning")));
}

TXMLWorkSessionsType TXMLProjectType::WorkSessions() const
{
    return TXMLWorkSessionsType(ChildElement(QStringLiteral("WorkSessions")));
}

TXMLProgramsNotRunningType TXMLProjectType::ProgramsNotRunning() const
{
    return TXMLProgramsNotRunningType(ChildElement(QStringLiteral("ProgramsNotRunning")));
}
