#include "config/alarm_records.h"

int TXMLDaysType::Sunday() const
{
    return GetInteger(QStringLiteral("Sunday"));
}

void TXMLDaysType::SetSunday(int value) const
{
    SetInteger(QStringLiteral("Sunday"), value);
}

int TXMLDaysType::Monday() const
{
    return GetInteger(QStringLiteral("Monday"));
}

void TXMLDaysType::SetMonday(int value) const
{
    SetInteger(QStringLiteral("Monday"), value);
}

int TXMLDaysType::Tuesday() const
{
    return GetInteger(QStringLiteral("Tuesday"));
}

void TXMLDaysType::SetTuesday(int value) const
{
    SetInteger(QStringLiteral("Tuesday"), value);
}

int TXMLDaysType::Wednesday() const
{
    return GetInteger(QStringLiteral("Wednesday"));
}

void TXMLDaysType::SetWednesday(int value) const
{
    SetInteger(QStringLiteral("Wednesday"), value);
}

int TXMLDaysType::Thursday() const
{
    return GetInteger(QStringLiteral("Thursday"));
}

void TXMLDaysType::SetThursday(int value) const
{
    SetInteger(QStringLiteral("Thursday"), value);
}

int TXMLDaysType::Friday() const
{
    return GetInteger(QStringLiteral("Friday"));
}

void TXMLDaysType::SetFriday(int value) const
{
    SetInteger(QStringLiteral("Friday"), value);
}

int TXMLDaysType::Saturday() const
{
    return GetInteger(QStringLiteral("Saturday"));
}

void TXMLDaysType::SetSaturday(int value) const
{
    SetInteger(QStringLiteral("Saturday"), value);
}

int TXMLOccurenceType::Kind() const
{
    return GetInteger(QStringLiteral("Kind"));
}

void TXMLOccurenceType::SetKind(int value) const
{
    SetInteger(QStringLiteral("Kind"), value);
}

TXMLDaysType TXMLOccurenceType::Days() const
{
    return TXMLDaysType(ChildElement(QStringLiteral("Days")));
}

QString TXMLAlarmInfoType::Title() const
{
    return GetText(QStringLiteral("Title"));
}

void TXMLAlarmInfoType::SetTitle(const QString& value) const
{
    SetText(QStringLiteral("Title"), value);
}

double TXMLAlarmInfoType::Time() const
{
    return GetDateTime(QStringLiteral("Time"));
}

void TXMLAlarmInfoType::SetTime(double value) const
{
    SetDateTime(QStringLiteral("Time"), value);
}

QString TXMLAlarmInfoType::Sound() const
{
    return GetText(QStringLiteral("Sound"));
}

void TXMLAlarmInfoType::SetSound(const QString& value) const
{
    SetText(QStringLiteral("Sound"), value);
}

TXMLOccurenceType TXMLAlarmInfoType::Occurence() const
{
    return TXMLOccurenceType(ChildElement(QStringLiteral("Occurence")));
}
